// The backdrop without a GL context: the wave heights and their fade, and a frame's camera and the
// two grids that follow the heights of its time.
#include "backdrop.h"
#include "call_text.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

double fullWave(double T, double x, double z) { return (std::sin(T + 3 * x) + std::cos(4 * z + T)) / 5; }

TEST(BackdropHeight, FullUntil133ThenFadesToFlatAt138) {
  const struct {
    float T;
    double share;  // of the full wave
  } table[] = {{0, 1}, {62.5f, 1}, {133, 1}, {134, 0.8}, {135.5f, 0.5}, {136.75f, 0.25}, {138, 0}, {138.5f, 0}, {200, 0}};
  const float points[][2] = {{0, 0}, {0.3f, -1.1f}, {-2.5f, 2.9f}, {1.7f, 0.45f}};
  for (const auto& row : table) {
    backdropTime = row.T;
    for (const auto& p : points) {
      EXPECT_NEAR(backdropHeight(p[0], p[1]), row.share * fullWave(row.T, p[0], p[1]), 2e-7)
          << "T " << row.T << " at (" << p[0] << ", " << p[1] << ")";
    }
  }
  backdropTime = 0;
  EXPECT_FLOAT_EQ(backdropHeight(0, 0), 0.2f);
  // Amplitude at most 0.4.
  float highest = 0;
  for (float x = -3; x <= 3; x += 0.05f) {
    for (float z = -3; z <= 3; z += 0.05f) highest = std::max(highest, std::abs(backdropHeight(x, z)));
  }
  EXPECT_LE(highest, 0.4f);
  EXPECT_GT(highest, 0.39f);
}

class BackdropCalls : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(dir.path()); }
  void TearDown() override { std::filesystem::current_path(saved); }
  cScratchDir dir;
  std::filesystem::path saved = std::filesystem::current_path();
};

TEST_F(BackdropCalls, AFrameRidesTheWavesAndDrawsTheSolidThenItsGrid) {
  using std::numbers::pi;
  const struct {
    double t;
    double cameraY;  // -height(sin t, cos t) - 0.1; the camera's x and z are -sin t and -cos t
  } table[] = {
      {0, -std::cos(4.0) / 5 - 0.1},
      {pi / 2, -fullWave(pi / 2, 1, 0) - 0.1},
      {135.5, -0.5 * fullWave(135.5, std::sin(135.5), std::cos(135.5)) - 0.1},
      {139, -0.1},
  };
  cBackdrop backdrop;
  recordCalls([&] { backdrop.init(); });
  for (const auto& row : table) {
    const std::vector<cGlCall> calls = recordCalls([&] { backdrop.draw(row.t); });
    EXPECT_EQ(backdropTime, static_cast<float>(row.t));
    const std::vector<std::string> state = stateCalls(calls);
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(state[0], "LoadIdentity()");
    const auto popped = std::find(state.begin(), state.end(), "PopMatrix()");  // the picture's end
    ASSERT_NE(popped, state.end());
    std::vector<std::string> want = {
        "ClearColor(0, 0, 0, 1)",        "Enable(" + num(GL_DEPTH_TEST) + ")", "Disable(" + num(GL_BLEND) + ")",
        "Disable(" + num(GL_FOG) + ")", "LineWidth(4)",                        "Color3f(1, 1, 1)",
        "Translatef(" + num(static_cast<float>(-std::sin(row.t))) + ", " + num(static_cast<float>(row.cameraY)) + ", " +
            num(static_cast<float>(-std::cos(row.t))) + ")",
        "Translatef(0, 0.001, 0)",       "Color3f(0, 0, 0)",
    };
    EXPECT_EQ(std::vector<std::string>(popped + 1, state.end()), want) << "t = " << row.t;

    // The picture's quad, then 40 x 40 white fans and 40 x 40 black outlines at the frame's heights.
    const std::vector<cPrimitive> cells = primitives(calls);
    ASSERT_EQ(cells.size(), 1u + 2 * 1600u);
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const bool solid = i <= 1600;
      EXPECT_EQ(cells[i].mode, static_cast<GLenum>(solid ? GL_TRIANGLE_FAN : GL_LINE_LOOP));
      for (const cGlCall& v : cells[i].vertices) {
        EXPECT_FLOAT_EQ(v.colour[0], solid ? 1.0f : 0.0f);
        EXPECT_NEAR(v.args[1], (row.t >= 138 ? 0 : row.t > 133 ? (138 - row.t) / 5 : 1) * fullWave(row.t, v.args[0], v.args[2]),
                    1e-6);
      }
    }
  }
}

}  // namespace
