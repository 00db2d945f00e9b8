// Writing Data/: files the user replaced survive a new run, deleted ones come back, and untouched ones
// follow the generator.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "datagen.h"
#include "temp_folder.h"

namespace {

// The version is the last byte of both files, so the content shows which run wrote it.
std::vector<cDataFile> files(std::uint8_t version) {
  return {{"Data/a.bin", {1, 2, 3, version}}, {"Data/b.bin", {4, 5, version}}};
}

// A file that cannot be opened reads as empty.
std::vector<std::uint8_t> read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The folder must exist already, and the temporary stream is closed by
// the end of the statement, so the next call sees all the bytes.
void write(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(DataRecord, AReplacedFileIsKeptOnEveryLaterRun) {
  cTempFolder folder;
  writeDataFiles(folder.path(), files(0));
  write(folder.path() / "Data/a.bin", {9, 9});

  // One run would not be enough: a writer that recorded the kept bytes as its own would overwrite
  // them only on the second. The versions 1 and 2 give each run new content to offer.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const cWriteReport report = writeDataFiles(folder.path(), files(static_cast<std::uint8_t>(run + 1)));
    EXPECT_EQ(report.kept, std::vector<std::string>{"Data/a.bin"});
    EXPECT_EQ(read(folder.path() / "Data/a.bin"), (std::vector<std::uint8_t>{9, 9}));
  }
}

TEST(DataRecord, AFileThatWasThereBeforeTheFirstRunIsKept) {
  cTempFolder folder;
  // No run has made the folder yet, and the helper that writes the file does not create it.
  std::filesystem::create_directories(folder.path() / "Data");
  write(folder.path() / "Data/b.bin", {7});
  const cWriteReport report = writeDataFiles(folder.path(), files(0));
  EXPECT_EQ(report.kept, std::vector<std::string>{"Data/b.bin"});
  EXPECT_EQ(read(folder.path() / "Data/b.bin"), std::vector<std::uint8_t>{7});
  EXPECT_EQ(read(folder.path() / "Data/a.bin"), (std::vector<std::uint8_t>{1, 2, 3, 0}));
}

TEST(DataRecord, DeletedFilesComeBackAndUntouchedOnesAreUpdated) {
  cTempFolder folder;
  writeDataFiles(folder.path(), files(0));
  std::filesystem::remove(folder.path() / "Data/a.bin");

  // Version 1 differs from what the first run wrote, so the 1 at the end of b.bin proves an update
  // and not just a file left alone.
  const cWriteReport report = writeDataFiles(folder.path(), files(1));
  EXPECT_TRUE(report.kept.empty());
  EXPECT_EQ(read(folder.path() / "Data/a.bin"), (std::vector<std::uint8_t>{1, 2, 3, 1}));
  EXPECT_EQ(read(folder.path() / "Data/b.bin"), (std::vector<std::uint8_t>{4, 5, 1}));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Data" / dataRecordName));
}

}  // namespace
