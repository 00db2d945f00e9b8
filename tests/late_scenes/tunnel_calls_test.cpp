// The tunnel without a GL context: the two radius functions, the tube recorded once, and a frame's
// fog, transformations and wire-frame, with the viewer inside the tube.
#include "call_text.h"
#include "image_fixtures.h"
#include "tunnel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using std::numbers::pi;

// A radius maximum (minimum) lies where theta / 19.1 is pi/2 (3 pi/2) plus whole turns.
TEST(TunnelRadius, ThreeLobesBetweenATenthAndThreeTenths) {
  const struct {
    double theta, radius;
  } table[] = {
      {0, 0.2},
      {19.1 * pi / 2, 0.3},
      {19.1 * 3 * pi / 2, 0.1},
      {19.1 * 5 * pi / 2, 0.3},
      {19.1 * 7 * pi / 2, 0.1},
      {19.1 * 9 * pi / 2, 0.3},
      {19.1 * 11 * pi / 2, 0.1},
  };
  for (const auto& row : table) {
    EXPECT_NEAR(tunnelRadius(0, static_cast<float>(row.theta)), row.radius, 1e-6) << row.theta;
    EXPECT_EQ(tunnelRadius(4.9f, static_cast<float>(row.theta)), tunnelRadius(0, static_cast<float>(row.theta)));
  }

  int maxima = 0, minima = 0;
  float lowest = 1, highest = 0;
  for (int step = 1; step < 36000; ++step) {
    const float before = tunnelRadius(0, (step - 1) / 100.0f), r = tunnelRadius(0, step / 100.0f),
                after = tunnelRadius(0, (step + 1) / 100.0f);
    if (r > before && r >= after) ++maxima;
    if (r < before && r <= after) ++minima;
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(maxima, 3);
  EXPECT_EQ(minima, 3);
  EXPECT_NEAR(lowest, 0.1f, 1e-6);
  EXPECT_NEAR(highest, 0.3f, 1e-6);
  // Almost exactly three periods a turn: the seam at 360 degrees is a hair below the start.
  EXPECT_NEAR(tunnelRadius(0, 360), 0.2f, 2e-4);
  EXPECT_LT(tunnelRadius(0, 360), 0.2f);
}

TEST(WireRadius, IsTheTunnelRadiusTurnedByFortySinT) {
  const struct {
    double time, shift;  // degrees
  } table[] = {{0, 0}, {pi / 2, 40}, {pi / 6, 20}, {3 * pi / 2, -40}, {117.381, 40 * std::sin(117.381)}};
  for (const auto& row : table) {
    tunnelTime = row.time;
    for (float theta = 0; theta < 360; theta += 7.5f) {
      EXPECT_NEAR(wireRadius(0, theta), tunnelRadius(0, static_cast<float>(theta - row.shift)), 5e-7)
          << "t " << row.time << " theta " << theta;
      EXPECT_EQ(wireRadius(3, theta), wireRadius(0, theta));
    }
  }
  tunnelTime = 0;
  for (float theta = 0; theta < 360; theta += 1) EXPECT_EQ(wireRadius(0, theta), tunnelRadius(0, theta));
}

class TunnelCalls : public testing::Test {
 protected:
  // No Data/: the picture stays empty (white), which changes nothing here.
  void SetUp() override { std::filesystem::current_path(dir.path()); }
  void TearDown() override { std::filesystem::current_path(saved); }
  cScratchDir dir;
  std::filesystem::path saved = std::filesystem::current_path();
};

TEST_F(TunnelCalls, RecordsTheWhiteTubeOnceAndCallsItEveryFrame) {
  cTunnel tunnel;
  const std::vector<cGlCall> init = recordCalls([&] { tunnel.init(); });
  EXPECT_EQ(stateCalls(init),
            (std::vector<std::string>{"GenLists(1)", "NewList(1, " + num(GL_COMPILE) + ")", "Color3f(1, 1, 1)",
                                      "EndList()"}));
  const std::vector<cPrimitive> tube = primitives(init);
  ASSERT_EQ(tube.size(), 40u * 51u);
  for (const cPrimitive& cell : tube) {
    EXPECT_EQ(cell.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    EXPECT_EQ(cell.vertices.size(), 4u);
  }
  // The first corner: angle 0, radius 0.2, at the start of the axis.
  EXPECT_NEAR(tube[0].vertices[0].args[0], 0.2, 1e-7);
  EXPECT_EQ(tube[0].vertices[0].args[1], 0.0);

  for (double t : {117.381, 118.0, 130.5}) {
    const std::vector<cGlCall> frame = recordCalls([&] { tunnel.draw(t); });
    EXPECT_EQ(callsNamed(frame, "CallList").size(), 1u);
    EXPECT_EQ(callsNamed(frame, "CallList")[0].args[0], 1.0);
    EXPECT_TRUE(callsNamed(frame, "NewList").empty());
    EXPECT_TRUE(callsNamed(frame, "GenLists").empty());
  }
}

TEST_F(TunnelCalls, AFrameFogsTurnsAndMovesTheViewerAndDrawsTheWireFrame) {
  const struct {
    double t;
    const char* move;  // the translation along the axis: cos(t/3) - sin(t) - 2
    double turn;       // the wire-frame's angle: 40 sin t
  } table[] = {
      {0, "0, -1, 0", 0},
      {pi / 2, "0, -2.13397, 0", 40},
      {3 * pi / 2, "0, -1, 0", -40},
      {3 * pi, "0, -3, 0", 40 * std::sin(3 * pi)},
  };
  cTunnel tunnel;
  recordCalls([&] { tunnel.init(); });
  for (const auto& row : table) {
    const std::vector<cGlCall> calls = recordCalls([&] { tunnel.draw(row.t); });
    EXPECT_EQ(tunnelTime, row.t);
    const std::vector<std::string> state = stateCalls(calls);
    // The picture comes first and is the only thing pushed and popped.
    const auto popped = std::find(state.begin(), state.end(), "PopMatrix()");
    ASSERT_NE(popped, state.end());
    EXPECT_EQ(std::count(state.begin(), state.end(), "PushMatrix()"), 1);
    const std::vector<std::string> want = {
        "ClearColor(1, 1, 1, 1)",
        "Enable(" + num(GL_FOG) + ")",
        "Fogi(" + num(GL_FOG_MODE) + ", " + num(GL_LINEAR) + ")",
        "Fogfv(" + num(GL_FOG_COLOR) + ", 1, 1, 1, 1)",
        "Fogf(" + num(GL_FOG_DENSITY) + ", 0.1)",
        "Hint(" + num(GL_FOG_HINT) + ", " + num(GL_DONT_CARE) + ")",
        "Fogf(" + num(GL_FOG_START) + ", 0.01)",
        "Fogf(" + num(GL_FOG_END) + ", 1)",
        "Rotatef(-90, 1, 0, 0)",
        "Translatef(" + std::string(row.move) + ")",
        "LineWidth(4)",
        "CallList(1)",
        "Color3f(0, 0, 0)",
        "Scalef(0.93, 0.93, 0.93)",
        "Rotatef(" + num(static_cast<float>(row.turn)) + ", 0, 1, 0)",
    };
    EXPECT_EQ(std::vector<std::string>(popped + 1, state.end()), want) << "t = " << row.t;

    const std::vector<cPrimitive> wire = primitives(calls);
    ASSERT_EQ(wire.size(), 1u + 40u * 51u) << "the picture's quad and the wire-frame's cells";
    for (std::size_t i = 1; i < wire.size(); ++i) EXPECT_EQ(wire[i].mode, static_cast<GLenum>(GL_LINE_LOOP));
  }
}

// The wire-frame in eye space: around the line of sight, within the tube's radius, from just behind
// the viewer to 4.7 units ahead.
TEST_F(TunnelCalls, TheViewerIsInsideTheTube) {
  cTunnel tunnel;
  recordCalls([&] { tunnel.init(); });
  for (double t : {0.0, 1.0, 2.5, 117.381}) {
    const std::vector<cPrimitive> wire = primitives(recordCalls([&] { tunnel.draw(t); }));
    const double d = std::cos(t / 3) - std::sin(t) - 2;
    double nearest = -INFINITY, farthest = INFINITY;  // largest and smallest eye z
    for (std::size_t i = 1; i < wire.size(); ++i) {
      for (const cGlCall& v : wire[i].vertices) {
        EXPECT_LE(std::hypot(v.eye[0], v.eye[1]), 0.3 * 0.93 + 1e-6);
        nearest = std::max(nearest, v.eye[2]);
        farthest = std::min(farthest, v.eye[2]);
      }
    }
    // The axis runs from 0 to 5.1 (51 rings of 0.1), scaled by 0.93, with the viewer at -d on it.
    EXPECT_NEAR(nearest, -d, 1e-5) << t;
    EXPECT_NEAR(farthest, -d - 0.93 * 5.1, 1e-4) << t;
    EXPECT_GT(nearest, 0) << "the tube starts behind the viewer";
    EXPECT_LT(farthest, 0) << "and goes on ahead";
  }
}

}  // namespace
