// The flash on the off-screen framebuffer, which like the window has no alpha planes: full white at
// its moment, about 0.707 added a quarter second either side, nothing at all outside half a second.
#include "flash.h"
#include "gl_test.h"

#include <cmath>
#include <limits>

namespace {

TEST(FlashAlpha, PeaksAtTheMomentAndIsAsymmetricByAHair) {
  EXPECT_NEAR(flashAlpha(0.0), 1.0, 1e-7);
  EXPECT_NEAR(flashAlpha(0.25), 0.7071, 1e-3);
  EXPECT_NEAR(flashAlpha(-0.25), 0.7071, 1e-3);
  // 3.1415 instead of pi: the two sides differ.
  EXPECT_NE(flashAlpha(0.25), flashAlpha(-0.25));
  EXPECT_LT(flashAlpha(0.4999), 0.001);
}

class Flash : public cGlTest {
 protected:
  void clearTo(int r, int g, int b) {
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Every pixel of the frame must be this colour, give or take `slack`.
  void expectWholeFrame(int r, int g, int b, int slack) {
    const tBytes frame = framebuffer.readRgb();
    int worst = 0;
    for (std::size_t i = 0; i < frame.size(); i += 3) {
      worst = std::max({worst, std::abs(frame[i] - r), std::abs(frame[i + 1] - g), std::abs(frame[i + 2] - b)});
    }
    EXPECT_LE(worst, slack) << "centre pixel " << framebuffer.pixel(400, 300).r << "," << framebuffer.pixel(400, 300).g
                            << "," << framebuffer.pixel(400, 300).b;
  }
  using tBytes = std::vector<std::uint8_t>;
};

TEST_F(Flash, AtItsMomentTheScreenIsWhite) {
  clearTo(128, 128, 128);
  drawFlash(6.893, 6.893);
  expectWholeFrame(255, 255, 255, 0);
  EXPECT_NEAR(colour()[3], 1.0f, 1e-7);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(integer(GL_BLEND_DST), GL_DST_ALPHA);
}

TEST_F(Flash, AQuarterSecondEitherSideAddsAbout0707) {
  for (double t : {6.893 - 0.25, 6.893 + 0.25}) {
    clearTo(20, 40, 60);
    drawFlash(t, 6.893);
    // 0.707 of 255 is 180, added to what was there.
    expectWholeFrame(200, 220, 240, 2);
    EXPECT_NEAR(colour()[3], 0.7071f, 1e-3f) << t;
  }
}

TEST_F(Flash, OutsideHalfASecondItTouchesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // At exactly half a second the comparisons are strict: nothing either.
  for (auto [t, moment] : {std::pair{6.293, 6.893}, std::pair{7.493, 6.893}, std::pair{nan, 6.893},
                           std::pair{9.5, 10.0}, std::pair{10.5, 10.0}}) {
    clearTo(20, 40, 60);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glLoadIdentity();
    glTranslatef(0.5f, 0.25f, -2.0f);
    const auto matrix = modelview();

    drawFlash(t, moment);
    expectWholeFrame(20, 40, 60, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << t;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << t;
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ONE) << t;
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ZERO) << t;
    EXPECT_EQ(colour(), (std::array<GLfloat, 4>{0.1f, 0.2f, 0.3f, 0.4f})) << t;
    EXPECT_EQ(modelview(), matrix) << t;
  }
}

}  // namespace
