// The capture tool as a program: the show's own start-up output, and PNG frames (read back with
// ImageMagick) of the intro pictures, a flash, the final picture and an order with no scene.
#include "image_fixtures.h"
#include "run_command.h"

#include <gtest/gtest.h>


#include <array>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using tRgb = std::array<std::uint8_t, 3>;

struct cRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Changes into `dir` first, so the relative file names in `arguments` and the show's own Data/
// paths resolve there. `arguments` goes to the shell as it stands, so a caller must quote any path
// in it. Standard error goes to a file of its own, which keeps it apart from the output the tests
// compare; as the redirection takes effect after the cd, `dir` must be absolute.
cRun runCapture(const std::string& dir, const std::string& arguments) {
  const std::string errFile = dir + "/stderr.txt";
  const cCommandResult result = runCommand("cd " + shellQuote(dir) + " && " + shellQuote(CAPTURE_PATH) + " " + arguments +
                                           " 2>" + shellQuote(errFile));
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  return {result.status, result.output, text.str()};
}

tBytes solid(int side, tRgb colour) {
  tBytes out;
  for (int i = 0; i < side * side; ++i) out.insert(out.end(), colour.begin(), colour.end());
  return out;
}

// Four quadrants, rows top first.
const tRgb topLeft{200, 0, 0}, topRight{0, 200, 0}, bottomLeft{0, 0, 200}, bottomRight{200, 200, 0};
tBytes quadrants(int side) {
  tBytes out;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // With side 64, columns and rows 0 to 31 are the left and top halves, and 32 to 63 the right
      // and bottom.
      const tRgb& c = y < side / 2 ? (x < side / 2 ? topLeft : topRight) : (x < side / 2 ? bottomLeft : bottomRight);
      out.insert(out.end(), c.begin(), c.end());
    }
  }
  return out;
}

struct cFrame {
  int width = 0;
  int height = 0;
  tBytes rgb;
  // Three bytes a pixel and no row padding: in an 800 wide frame (10, 10) starts at byte (10 * 800
  // + 10) * 3 = 24030. There is no bounds check, so the point must lie inside the frame.
  tRgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  bool all(tRgb colour) const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (at(x, y) != colour) return false;
      }
    }
    return true;
  }
};

// Uses EXPECT because gtest's ASSERT macros need a void function. A failed read is still recorded
// against the calling test.
cFrame readFrame(const std::string& path) {
  cFrame frame;
  std::string error;
  EXPECT_TRUE(magickReadRgb(path, frame.width, frame.height, frame.rgb, error)) << error;
  return frame;
}

// The show prints Latin-1, where the letter is the single byte f6; a UTF-8 literal would hold two
// bytes and not match.
const std::string constructed = "konstruktor f\xf6r cRaster2s anropad\n";
const std::string dies = "nu d\xf6r jag\n";

class CaptureTool : public testing::Test {
 protected:
  // introbild2.bmp is left out on purpose: the first test expects its error message and a white
  // frame in its place.
  void SetUp() override {
    std::filesystem::create_directories(dir.file("Data"));
    std::string error;
    ASSERT_TRUE(magickWriteBmp(dir.file("Data/introbild1.bmp"), 64, 64, quadrants(64), "BMP3", error)) << error;
    ASSERT_TRUE(magickWriteBmp(dir.file("Data/welubyou.bmp"), 32, 32, solid(32, finalColour), "BMP3", error)) << error;
  }
  cScratchDir dir;
  // Three different channel values, so a swap of red and blue would show as 90, 60, 30.
  const tRgb finalColour{30, 60, 90};
};

TEST_F(CaptureTool, RendersTheShowsFramesWithItsOwnOutput) {
  const cRun run =
      runCapture(dir.path(), "0 0 intro1.png 0 1 intro2.png 6.893 0 flash.png 30 24 final.png 0 -1 nothing.png");
  ASSERT_EQ(run.status, 0) << run.err;
  // The show's own lines: the intro pictures load first of all scenes and the final picture last;
  // every raster made says goodbye, the global ones at the very end.
  const std::string intro =
      "Loading: Data/introbild1.bmp\nwidth: 64 height: 64\nloading Data/introbild1.bmp ok\n"
      "Loading: Data/introbild2.bmp\nError! not a bitmap \n";
  const std::string final = "Loading: Data/welubyou.bmp\nwidth: 32 height: 32\nloading Data/welubyou.bmp ok\n";
  const std::size_t introAt = run.out.find(intro);
  ASSERT_NE(introAt, std::string::npos) << run.out;
  // The first load of the whole run is the intro's, so nothing was loaded ahead of it.
  EXPECT_EQ(run.out.find("Loading: "), introAt);
  const std::size_t finalAt = run.out.rfind("Loading: ");
  // `finalAt` is a valid position here, since the intro block found above already holds a
  // "Loading: ".
  EXPECT_EQ(run.out.compare(finalAt, final.size(), final), 0) << run.out.substr(finalAt);
  const auto count = [&](const std::string& line) {
    std::size_t n = 0;
    for (auto at = run.out.find(line); at != std::string::npos; at = run.out.find(line, at + 1)) ++n;
    return n;
  };
  EXPECT_GE(count(constructed), 3u);
  EXPECT_EQ(count(dies), count(constructed));
  EXPECT_EQ(run.out.substr(run.out.size() - dies.size()), dies);
  EXPECT_EQ(run.err, "");

  const cFrame intro1 = readFrame(dir.file("intro1.png"));
  // The size is asserted, not just expected, because the pixel reads below rely on it.
  ASSERT_EQ(intro1.width, 800);
  ASSERT_EQ(intro1.height, 600);
  // The four points lie 10 pixels in from the corners (789 = 799 - 10, 589 = 599 - 10), far from
  // the seams where scaling may blend colours. Together they catch a picture that is mirrored or
  // upside down.
  EXPECT_EQ(intro1.at(10, 10), topLeft);
  EXPECT_EQ(intro1.at(789, 10), topRight);
  EXPECT_EQ(intro1.at(10, 589), bottomLeft);
  EXPECT_EQ(intro1.at(789, 589), bottomRight);
  EXPECT_TRUE(readFrame(dir.file("intro2.png")).all({255, 255, 255})) << "intro picture 2 is missing: white";
  EXPECT_TRUE(readFrame(dir.file("flash.png")).all({255, 255, 255})) << "a full flash over the picture";
  EXPECT_TRUE(readFrame(dir.file("final.png")).all(finalColour));
  const cFrame nothing = readFrame(dir.file("nothing.png"));
  const tRgb grey = nothing.at(0, 0);
  // The clear colour 0.5 is 127.5 of 255, which may round either way.
  EXPECT_TRUE(grey[0] == 127 || grey[0] == 128) << int(grey[0]);
  EXPECT_TRUE(nothing.all({grey[0], grey[0], grey[0]})) << "no scene: the clear colour";
}

// Starts in one folder and names another with -C: both the picture read and the frame written must
// belong to the second.
TEST_F(CaptureTool, RunsInTheDirectoryItIsGiven) {
  cScratchDir elsewhere;
  const cRun run = runCapture(elsewhere.path(), "-C " + shellQuote(dir.path()) + " 0 0 intro1.png");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFrame(dir.file("intro1.png")).at(10, 10), topLeft);
}

TEST_F(CaptureTool, RefusesArgumentsThatMakeNoFrame) {
  // In "0 0 a.png 1" the first frame is valid, yet a.png must not appear: the whole command line
  // is checked before anything is drawn.
  for (const char* arguments : {"", "0 0", "x 0 a.png", "0 1.5 a.png", "0 0 a.png 1", "-C", "inf 0 a.png"}) {
    const cRun run = runCapture(dir.path(), arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("\n       capture [-C dir] time order file.png"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.png"))) << arguments;
  }
}

TEST_F(CaptureTool, SaysWhenItCannotWriteAFrame) {
  const cRun run = runCapture(dir.path(), "0 0 no/such/folder/a.png");
  EXPECT_EQ(run.status, 1);
  // rfind from position 0 matches only at the start. The system's reason after the colon is left
  // open.
  EXPECT_EQ(run.err.rfind("capture: cannot write no/such/folder/a.png: ", 0), 0u) << run.err;
}

}  // namespace
