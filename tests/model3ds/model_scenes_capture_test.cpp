// The model scenes on screen, through the capture tool at orders 9 to 12: generated models in front
// of a plain background picture, so that pure white is the figure's fill and the background's own
// colour is easy to count. Screen positions follow the window's projection: the figure copies sit at
// x = 0.4, depth 0.8 and heights 0 and +-0.34, which is pixel column 634 and rows 300, 101 and 499.
#include "scene_frames.h"
#include "suite_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

namespace {

const tRgb background{30, 40, 110};
const tRgb white{255, 255, 255};
constexpr int copyColumn = 634;
constexpr int copyRows[3] = {101, 300, 499};  // top to bottom
const double slidTime = 5 * 3.14159265358979323846;  // sin(t / 10) = 1

class ModelScenesOnScreen : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setup.run([]() -> std::string {
      namespace fs = std::filesystem;
      scratch = std::make_unique<cScratchDir>();
      if (!generateData(scratch->file("generated"))) return "the data generator failed";
      std::string error;
      for (const char* variant : {"full", "nosegment"}) {
        fs::create_directories(scratch->file(std::string(variant) + "/Data"));
        if (!magickWriteBmp(scratch->file(std::string(variant) + "/Data/se.bmp"), 64, 64, solid(64), "BMP3", error))
          return error;
        fs::copy_file(scratch->file("generated/Data/klotfigur.3ds"),
                      scratch->file(std::string(variant) + "/Data/klotfigur.3ds"));
      }
      fs::copy_file(scratch->file("generated/Data/segment.3ds"), scratch->file("full/Data/segment.3ds"));

      full = runCapture(scratch->file("full"), "0 9 still.png 0.45 10 turned.png");
      const cCaptureRun boxesOnly =
          runCapture(scratch->file("nosegment"), "0 11 boxes.png " + std::to_string(slidTime) + " 12 slid.png");
      if (full.status != 0) return "the capture tool failed with the whole models:\n" + full.out;
      if (boxesOnly.status != 0) return "the capture tool failed without the segment:\n" + boxesOnly.out;
      still = readFrame(scratch->file("full/still.png"));
      turned = readFrame(scratch->file("full/turned.png"));
      boxes = readFrame(scratch->file("nosegment/boxes.png"));
      slid = readFrame(scratch->file("nosegment/slid.png"));
      return "";
    });
  }
  static void TearDownTestSuite() { scratch.reset(); }

  void SetUp() override {
    ASSERT_TRUE(setup.ok()) << setup.error();
    for (const cFrame* frame : {&still, &turned, &boxes, &slid}) {
      ASSERT_EQ(frame->width, 800);
      ASSERT_EQ(frame->height, 600);
    }
  }

  static tBytes solid(int side) {
    tBytes out;
    for (int i = 0; i < side * side; ++i) out.insert(out.end(), background.begin(), background.end());
    return out;
  }

  static inline cSuiteSetup setup;
  static inline std::unique_ptr<cScratchDir> scratch;
  static inline cCaptureRun full;
  static inline cFrame still, turned, boxes, slid;
};

template <class Test>
int countIn(const cFrame& frame, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x)
      if (test(frame.at(x, y))) ++n;
  return n;
}

// The widest run from the first to the last white pixel of a row, over the rows near a copy.
int whiteSpan(const cFrame& frame, int row) {
  int widest = 0;
  for (int y = std::max(0, row - 70); y < std::min(frame.height, row + 70); ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < frame.width; ++x) {
      if (frame.at(x, y) != white) continue;
      if (first < 0) first = x;
      last = x;
    }
    widest = std::max(widest, last - first);
  }
  return widest;
}

bool isBackground(const tRgb& p) { return p == background; }
bool isDark(const tRgb& p) { return std::max({p[0], p[1], p[2]}) < 60; }
// A faint white blended over the background: lighter in every channel, but not white.
bool isLightened(const tRgb& p) {
  return p != white && p[0] >= background[0] + 15 && p[1] >= background[1] + 15 && p[2] >= background[2] + 15;
}

TEST_F(ModelScenesOnScreen, TheChunkHandlersRegisterBeforeAnythingElseIsPrinted) {
  std::istringstream lines(full.out);
  std::string line;
  for (const char* id : {"4d4d", "2", "3d3d", "3d3e", "4000", "4100", "4110", "4120", "afff", "a000", "4140", "a300", "a200"}) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, std::string("Registering hander for chunk id: 0x") + id);
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "konstruktor f\xf6r cRaster2s anropad");
  EXPECT_NE(full.out.find("Data/klotfigur.3ds exists, Starting to load\nMainChunk\n"), std::string::npos);
  EXPECT_NE(full.out.find("Data/segment.3ds exists, Starting to load\nMainChunk\n"), std::string::npos);
}

TEST_F(ModelScenesOnScreen, TheBackgroundPictureFillsWhatTheModelsLeave) {
  EXPECT_EQ(still.at(10, 10), background);
  EXPECT_GT(countIn(still, 0, 0, 800, 600, isBackground), 800 * 600 * 3 / 10);
}

TEST_F(ModelScenesOnScreen, ThreeWhiteFiguresWithBlackOutlines) {
  for (int row : copyRows) {
    SCOPED_TRACE(row);
    const int x0 = copyColumn - 20, y0 = row - 20, x1 = copyColumn + 20, y1 = row + 20;
    EXPECT_GT(countIn(still, x0, y0, x1, y1, [](const tRgb& p) { return p == white; }), 100);
    EXPECT_GT(countIn(still, x0, y0, x1, y1, [](const tRgb& p) { return p == tRgb{0, 0, 0}; }), 100);
    EXPECT_EQ(countIn(still, x0, y0, x1, y1, isBackground), 0);
  }
  // Nothing of the figures reaches the left part of the screen.
  EXPECT_EQ(countIn(still, 0, 0, 450, 600, [](const tRgb& p) { return p == white; }), 0);
}

TEST_F(ModelScenesOnScreen, AtTimeZeroTheThreeFiguresFaceTheSameWay) {
  // Facing the viewer, a figure is as wide as its outstretched hands; turned, it narrows.
  const int top = whiteSpan(still, copyRows[0]);
  const int middle = whiteSpan(still, copyRows[1]);
  const int bottom = whiteSpan(still, copyRows[2]);
  EXPECT_GT(middle, 110);  // a 100-unit figure spans about 136 pixels hand to hand
  // Where a hand's black outline and its white fill meet, the depth test decides the outermost white
  // pixels, a few per side: with a 24-bit depth buffer the copies differ by up to 7 pixels.
  EXPECT_NEAR(top, middle, 8) << "bottom " << bottom;
  EXPECT_NEAR(bottom, middle, 8) << "top " << top;
  // At t = 0.45 the middle copy (time t) has swung about 90 degrees, the others (0.5 t, t / 1.5) less.
  EXPECT_LT(whiteSpan(turned, copyRows[1]), middle * 4 / 5);
}

TEST_F(ModelScenesOnScreen, TheChainOfSegmentsAndTheRowOfBoxes) {
  // Left of the figures: the chain's dark outlines, and lighter pixels where faint white faces and
  // boxes are blended in.
  EXPECT_GT(countIn(still, 0, 150, 450, 600, isDark), 10000);
  EXPECT_GT(countIn(still, 0, 0, 450, 600, isLightened), 5000);
  // Without the segment model only the boxes remain. The row slides with sin(t / 10) along a track
  // that stays put (each box sits on the curve at its own parameter), so what moves on screen is
  // where one box ends and the next begins.
  EXPECT_EQ(countIn(boxes, 0, 0, 450, 600, isDark), 0);
  EXPECT_GT(countIn(boxes, 0, 0, 450, 600, isLightened), 5000);
  int moved = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 450; ++x)
      if (isLightened(boxes.at(x, y)) != isLightened(slid.at(x, y))) ++moved;
  EXPECT_GT(moved, 300);
}

}  // namespace
