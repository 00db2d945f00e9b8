/*
 * Makes all the data in memory, then brings the folder into line with it. Three checksums settle
 * what happens to an existing file: the recorded one, that of the bytes on disk and that of the
 * new bytes. The first two decide whether the file is still the generator's own, and the third
 * whether it needs writing. The new record is collected during the loop and replaces the old one
 * after it.
 */
#include "datagen.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "bmp_writer.h"
#include "model3ds_writer.h"
#include "models.h"
#include "pictures.h"
#include "song.h"
#include "xm_writer.h"

namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: enough to notice that a file was changed, not a defence against anyone.
std::uint64_t checksum(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    // Unsigned overflow wraps modulo 2^64, which the hash relies on.
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(std::uint64_t v) {
  // Sixteen digits and the NUL. The zero padding fixes the width, so checksums can be compared as
  // text with those in the record.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, not an exception.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes through a temporary file and a rename, so an interrupted run leaves no half-written file.
void writeFile(const fs::path& path, const void* data, std::size_t size) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::error_code error;
  // The block above has closed the stream by now. The temporary file lies beside its target, so
  // the rename stays within one folder.
  fs::rename(temporary, path, error);
  if (error) throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
}

// path -> checksum, from the record of the previous run.
std::map<std::string, std::string> readRecord(const fs::path& file) {
  // A missing record reads as an empty map, so on a first run files already in place count as the
  // user's. Fields are split at white space, so recorded paths must not contain any.
  std::map<std::string, std::string> record;
  std::ifstream in(file);
  std::string sum, path;
  while (in >> sum >> path) record[path] = sum;
  return record;
}

}  // namespace

std::vector<cDataFile> makeDataFiles() {
  std::vector<cDataFile> files;
  files.push_back({"Data/mus.xm", encodeXm(composeSong())});
  for (const cPictureFile& picture : drawPictures()) files.push_back({picture.path, encodeBmp(picture.image)});
  files.push_back({"Data/klotfigur.3ds", encode3ds(makeFigureModel())});
  files.push_back({"Data/segment.3ds", encode3ds(makeSegmentModel())});
  return files;
}

cWriteReport writeDataFiles(const fs::path& folder, const std::vector<cDataFile>& files) {
  const fs::path data = folder / "Data";
  std::error_code error;
  fs::create_directories(data, error);
  if (error) throw std::runtime_error("cannot create " + data.string() + ": " + error.message());

  const fs::path recordFile = data / dataRecordName;
  const std::map<std::string, std::string> previous = readRecord(recordFile);
  std::ostringstream record;
  cWriteReport report;
  for (const cDataFile& file : files) {
    const fs::path target = folder / file.path;
    const std::string sum = hex(checksum(file.bytes));
    if (fs::exists(target)) {
      const auto known = previous.find(file.path);
      const std::string current = hex(checksum(readFile(target)));
      if (known == previous.end() || known->second != current) {
        report.kept.push_back(file.path);
        continue;  // not ours any more: left out of the record, so later runs keep it too
      }
      // A file that already holds the new bytes is not touched and keeps its time stamp, but it
      // still enters the record and the written list.
      if (current != sum) writeFile(target, file.bytes.data(), file.bytes.size());
    } else {
      writeFile(target, file.bytes.data(), file.bytes.size());
    }
    // On every path to this line the target holds the new bytes, so their sum is the right one to
    // record.
    record << sum << ' ' << file.path << '\n';
    report.written.push_back(file.path);
  }
  const std::string text = record.str();
  // Rewritten even when no data file changed.
  writeFile(recordFile, text.data(), text.size());
  return report;
}
