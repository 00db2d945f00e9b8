// The box trails, tunnel, backdrop and street in the show's own frame step, through the capture tool,
// over plain pictures: one run, frames in the show's order, since scenes leave state for the next.
#include "capture_frames.h"
#include "suite_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

namespace {

const tColour credits{40, 80, 120};
const tColour tunnelPicture{150, 40, 90};
const tColour sunset{30, 110, 70};
const tColour white{255, 255, 255};

bool grey(const tColour& c) { return std::abs(c[0] - c[1]) <= 2 && std::abs(c[1] - c[2]) <= 2; }

int count(const cFrame& frame, int x0, int y0, int x1, int y1, const std::function<bool(const tColour&)>& test) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += test(frame.at(x, y));
  }
  return n;
}
int count(const cFrame& frame, const std::function<bool(const tColour&)>& test) {
  return count(frame, 0, 0, frame.width, frame.height, test);
}

// The first row from the top of column x that is not the sunset picture.
int surfaceTop(const cFrame& frame, int x) {
  for (int y = 0; y < frame.height; ++y) {
    if (!near(frame.at(x, y), sunset, 3)) return y;
  }
  return frame.height;
}

class LateScenesOnScreen : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setup.run([]() -> std::string {
      scratch = std::make_unique<cScratchDir>();
      const std::string dir = scratch->path();
      for (const auto& [name, colour] : {std::pair{"scroller_credits.bmp", credits},
                                         std::pair{"TempBild.bmp", tunnelPicture}, std::pair{"backdrop1.bmp", sunset}}) {
        if (!writeSolidPicture(dir, name, colour)) return std::string("cannot write ") + name;
      }
      // Two seconds of the trails at 30 frames a second from the start of order 6, so that the
      // snakes string out; then the other scenes, clear of the flashes. The street starts at 139 s:
      // its scene time is t - 139.
      std::ostringstream arguments;
      for (int i = 0; i < 60; ++i) arguments << 41.4 + i / 30.0 << " 6 trails.png ";
      arguments << "118 17 tunnel.png 132 19 waves.png 139 19 flat.png "
                   "139 20 street0.png 144 20 street5.png 155 22 street16.png 165 23 street26.png";
      run = runCapture(dir, arguments.str());
      for (const char* name : {"trails", "tunnel", "waves", "flat", "street0", "street5", "street16", "street26"}) {
        frames[name] = readFrame(dir + "/" + name + ".png");
      }
      return "";
    });
  }
  static void TearDownTestSuite() { scratch.reset(); }

  void SetUp() override {
    ASSERT_TRUE(setup.ok()) << setup.error();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no GL error in any frame";
    for (const auto& [name, frame] : frames) {
      ASSERT_EQ(frame.width, 800) << name;
      ASSERT_EQ(frame.height, 600) << name;
    }
  }

  static inline cSuiteSetup setup;
  static inline std::unique_ptr<cScratchDir> scratch;
  static inline cCaptureRun run;
  static inline std::map<std::string, cFrame> frames;
};

TEST_F(LateScenesOnScreen, SnakesOverTheCreditsStrip) {
  const cFrame& frame = frames["trails"];
  EXPECT_EQ(frame.at(5, 5), credits);
  EXPECT_EQ(frame.at(795, 595), credits);
  // Outlines opaque white; blended they would be 0.6 white + the strip squared.
  EXPECT_GT(count(frame, [](const tColour& c) { return c == white; }), 300);
  // Black fills blended as 0.6 fill + dst * dst, over two faces: the strip to the fourth power.
  tColour fourth{};
  for (int c = 0; c < 3; ++c) fourth[c] = static_cast<int>(std::lround(std::pow(credits[c] / 255.0, 4) * 255));
  EXPECT_GT(count(frame, [&](const tColour& c) { return near(c, fourth, 2); }), 50);
  // Both tints: the second snake red, the first green.
  EXPECT_GT(count(frame, [](const tColour& c) { return c[0] > c[1] + 30 && c[0] > c[2] + 30; }), 50);
  EXPECT_GT(count(frame, [](const tColour& c) { return c[1] > c[0] + 30 && c[1] > c[2] + 30; }), 5);
  // Nothing drawn far from the snakes' start in the middle.
  EXPECT_EQ(count(frame, 0, 0, 800, 150, [](const tColour& c) { return c != credits; }), 0);
}

TEST_F(LateScenesOnScreen, WhiteFoggedTubeWithTheWireFrameInside) {
  const cFrame& frame = frames["tunnel"];
  // Grey only, but for the picture at the tube's far open end.
  EXPECT_EQ(count(frame, [](const tColour& c) { return !grey(c) && !near(c, tunnelPicture, 3); }), 0);
  EXPECT_GT(count(frame, [](const tColour& c) { return c == white; }), 800 * 600 / 2);
  EXPECT_GT(count(frame, 350, 250, 450, 350, [](const tColour& c) { return near(c, tunnelPicture, 3); }), 100);
  // The lines are dark near the viewer and fade to white with distance: the darkest line pixel near
  // the screen's edge against the darkest near the middle (the far part of the tube).
  const auto darkest = [&](int x0, int y0, int x1, int y1) {
    int low = 255;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (grey(frame.at(x, y))) low = std::min(low, frame.at(x, y)[0]);
      }
    }
    return low;
  };
  const int edge = std::min({darkest(0, 0, 800, 60), darkest(0, 540, 800, 600), darkest(0, 0, 60, 600)});
  const int middle = darkest(330, 230, 470, 370);
  EXPECT_LT(edge, 90);
  EXPECT_GT(middle, edge + 40);
  EXPECT_GT(count(frame, 0, 0, 800, 600, [](const tColour& c) { return c[0] < 110; }), 2000);
}

TEST_F(LateScenesOnScreen, WaveSurfaceWithItsGridFlatFrom138) {
  for (const char* name : {"waves", "flat"}) {
    const cFrame& frame = frames[name];
    // The sky, a white surface and black lines, nothing else.
    EXPECT_EQ(count(frame, [](const tColour& c) { return !near(c, sunset, 3) && c != white && c != tColour{0, 0, 0}; }), 0)
        << name;
    EXPECT_EQ(count(frame, 0, 0, 800, 40, [](const tColour& c) { return !near(c, sunset, 3); }), 0) << name;
    EXPECT_GT(count(frame, 0, 300, 800, 600, [](const tColour& c) { return c == white; }), 60000) << name;
    EXPECT_GT(count(frame, 0, 300, 800, 600, [](const tColour& c) { return c == tColour{0, 0, 0}; }), 5000) << name;
  }
  // Where the surface meets the sky, across the middle of the screen.
  const auto spread = [](const cFrame& frame) {
    int top = frame.height, bottom = 0;
    for (int x = 250; x < 550; x += 5) {
      top = std::min(top, surfaceTop(frame, x));
      bottom = std::max(bottom, surfaceTop(frame, x));
    }
    return std::pair{top, bottom};
  };
  const auto [waveTop, waveBottom] = spread(frames["waves"]);
  EXPECT_GT(waveBottom - waveTop, 40) << "rolling waves";
  const auto [flatTop, flatBottom] = spread(frames["flat"]);
  EXPECT_LE(flatBottom - flatTop, 3) << "a flat edge";
  // The camera 0.1 above the plane sees its far edge just below the middle row.
  EXPECT_GT(flatTop, 300);
  EXPECT_LT(flatTop, 330);
}

TEST_F(LateScenesOnScreen, StreetHousesRiseAheadAndTheCameraTurnsRound) {
  const auto above = [](const cFrame& frame) {
    return count(frame, 0, 0, 800, 280, [](const tColour& c) { return !near(c, sunset, 3); });
  };
  // Scene time 0: nothing has risen, the ground lies below the eye.
  const cFrame& start = frames["street0"];
  EXPECT_EQ(above(start), 0);
  EXPECT_GT(count(start, 0, 400, 800, 600, [](const tColour& c) { return c == white; }), 800 * 200 * 9 / 10);
  // Scene times 5 and 16, looking ahead: the houses 0.2 in front of the camera and nearer stand.
  EXPECT_GT(above(frames["street5"]), 20000);
  EXPECT_GT(above(frames["street16"]), 20000);
  // Scene time 26: the camera is 0.1 past the last row (at 1.98), so every house is behind it; they
  // fill the view only because it looks back.
  EXPECT_GT(above(frames["street26"]), 20000);
  for (const char* name : {"street0", "street5", "street16", "street26"}) {
    EXPECT_EQ(count(frames[name], [](const tColour& c) { return !near(c, sunset, 3) && !grey(c); }), 0) << name;
  }
}

}  // namespace
