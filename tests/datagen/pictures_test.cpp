// The generated pictures, read by ImageMagick.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "run_command.h"

namespace {

const std::filesystem::path dataFolder = std::filesystem::path(DATAGEN_OUTPUT) / "Data";

struct cExpectedPicture {
  const char* file;
  int width, height;
};

// Every picture the show reads, at the size made for its quad: 1024 x 512 for 4:3 screens, 4096 x 512
// for the four- and eight-screen strips, 2048 x 512 for the two-screen end of the greetings, 1024 x 256
// for the band over the middle half of the screen, 256 x 256 for the model textures.
constexpr cExpectedPicture pictures[] = {
    {"introbild1.bmp", 1024, 512},          {"introbild2.bmp", 1024, 512},
    {"welubyou.bmp", 1024, 512},            {"grusbild.bmp", 1024, 256},
    {"demologo.bmp", 4096, 512},            {"scroller_credits.bmp", 4096, 512},
    {"scroller_greets_left.bmp", 4096, 512}, {"scroller_greets_right.bmp", 2048, 512},
    {"se.bmp", 1024, 512},                  {"TempBild.bmp", 1024, 512},
    {"backdrop1.bmp", 1024, 512},           {"klotfigur.bmp", 256, 256},
    {"segment.bmp", 256, 256},
};

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST(Pictures, ImageMagickReadsEachAsUncompressed24BitAtItsSize) {
  for (const cExpectedPicture& p : pictures) {
    SCOPED_TRACE(p.file);
    const cCommandResult r =
        runCommand("identify -format '%m %w %h %z %[channels] %C %r' " + shellQuote((dataFolder / p.file).string()));
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream fields(r.output);
    std::string format, channels, compression, storageClass;
    int width = 0, height = 0, depth = 0;
    fields >> format >> width >> height >> depth >> channels >> compression >> storageClass;
    EXPECT_EQ(format, "BMP3");
    EXPECT_EQ(width, p.width);
    EXPECT_EQ(height, p.height);
    EXPECT_EQ(depth, 8);  // per channel: three 8-bit channels and no alpha make 24 bits a pixel
    EXPECT_EQ(channels, "srgb");
    EXPECT_EQ(compression, "None");
    EXPECT_EQ(storageClass, "DirectClass");  // no palette
    EXPECT_TRUE(powerOfTwo(width) && width >= 64 && width <= 4096);
    EXPECT_TRUE(powerOfTwo(height) && height >= 64 && height <= 4096);
  }
}

TEST(Pictures, EachHasSomethingDrawnOnIt) {
  // A drawing that failed in cairo leaves a flat picture.
  for (const cExpectedPicture& p : pictures) {
    SCOPED_TRACE(p.file);
    const cCommandResult r =
        runCommand("identify -format '%[fx:standard_deviation]' " + shellQuote((dataFolder / p.file).string()));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(std::stod(r.output), 0.05);
  }
}

TEST(Pictures, EveryBmpWrittenIsOneOfTheShows) {
  std::set<std::string> expected;
  for (const cExpectedPicture& p : pictures) expected.insert(p.file);
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
    if (entry.path().extension() == ".bmp") written.insert(entry.path().filename().string());
  EXPECT_EQ(written, expected);
}

}  // namespace
