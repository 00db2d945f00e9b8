// The generated pictures, read by ImageMagick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "pictures.h"
#include "run_command.h"

namespace {

const std::filesystem::path dataFolder = std::filesystem::path(DATAGEN_OUTPUT) / "Data";

struct cExpectedPicture {
  const char* file;
  int width, height;
};

// Every picture the show reads, at the size made for its quad: 1024 x 512 for 4:3 screens, 4096 x 512
// for the four-screen strips, 8192 x 1024 for the eight-screen credits (a texel or more for every
// screen pixel), 2048 x 512 for the two-screen end of the greetings, 1024 x 256 for the band over the
// middle half of the screen, 256 x 256 for the model textures.
constexpr cExpectedPicture pictures[] = {
    {"introbild1.bmp", 1024, 512},          {"introbild2.bmp", 1024, 512},
    {"welubyou.bmp", 1024, 512},            {"grusbild.bmp", 1024, 256},
    {"demologo.bmp", 4096, 512},            {"scroller_credits.bmp", 8192, 1024},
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
    // Mesa's software renderers take textures of up to 8192 texels a side.
    EXPECT_TRUE(powerOfTwo(width) && width >= 64 && width <= 8192);
    EXPECT_TRUE(powerOfTwo(height) && height >= 64 && height <= 8192);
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

// The sunset is shown behind the wave surface and the street, whose 3D horizons lie between screen
// lines 300 and 340: the sun and the skyline must stand above line 300 to be seen.
TEST(Pictures, SunsetsSunAndSkylineStandAboveTheSceneHorizon) {
  const cRgbImage sunset = drawSunset();
  const auto row = [&](double screenLine) { return static_cast<int>(screenLine * sunset.height / screenHeight); };

  // The sun's pale top at the centre column, far enough above line 300 to show as a disc.
  const int centre = sunset.width / 2;
  int sunTop = -1;
  for (int y = 0; y < sunset.height && sunTop < 0; ++y) {
    const std::uint8_t* p = sunset.at(centre, y);
    if (p[0] > 240 && p[1] > 215) sunTop = y;
  }
  ASSERT_GE(sunTop, 0) << "no sun at the centre column";
  EXPECT_LT(sunTop, row(300 - 80));

  // Just above the scenes' horizon the picture is already skyline and ground: dark across the width.
  int dark = 0;
  for (int x = 0; x < sunset.width; ++x) {
    const std::uint8_t* p = sunset.at(x, row(295));
    if (std::max({p[0], p[1], p[2]}) < 115) ++dark;
  }
  EXPECT_GE(dark, sunset.width * 9 / 10);
}

}  // namespace
