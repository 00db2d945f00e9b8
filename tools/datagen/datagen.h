// Writes the show's default data into <folder>/Data/: the song, the pictures and the models, the same
// bytes on every run.
//
// Files the user has replaced are kept: Data/.datagen records what the generator last wrote (a
// checksum per file), and a file whose bytes no longer match its record, or that exists without a
// record, is left alone. Deleting a file brings the generated one back on the next run. The record is
// written last, so its time stamp says when the data were last made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct cDataFile {
  std::string path;  // relative to the output folder, "Data/..."
  std::vector<std::uint8_t> bytes;
};

// Every file of the show's Data/ folder, made in memory.
std::vector<cDataFile> makeDataFiles();

struct cWriteReport {
  std::vector<std::string> written;
  std::vector<std::string> kept;  // replaced by the user, left alone
};

// Writes the files under `folder`, creating Data/ if needed. Throws std::runtime_error naming the
// file when one cannot be written.
cWriteReport writeDataFiles(const std::filesystem::path& folder, const std::vector<cDataFile>& files);

// The name of the record file inside Data/.
inline constexpr const char* dataRecordName = ".datagen";
