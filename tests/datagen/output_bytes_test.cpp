// The generator writes the same bytes on every run: the files made in this process equal the files
// the datagen program wrote in its own run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "datagen.h"

namespace {

TEST(Output, SameBytesOnEveryRun) {
  const std::vector<cDataFile> files = makeDataFiles();
  ASSERT_EQ(files.size(), 16u);
  for (const cDataFile& file : files) {
    SCOPED_TRACE(file.path);
    std::ifstream in(std::filesystem::path(DATAGEN_OUTPUT) / file.path, std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(written == file.bytes);
  }
}

}  // namespace
