// The plasma cube on the framebuffer: the band picture upright in the middle half of a black
// screen, and the cube adding 5% of its colours wherever it lies over it.
#include "plasma_cube.h"
#include "scene_gl_test.h"

#include <cmath>

namespace {

const tRgb top{40, 90, 140}, bottom{100, 50, 20};

class PlasmaCubeFrames : public cSceneGlTest {
 protected:
  // 64 x 32: the upper half one colour, the lower half another.
  void writeBand() {
    tBytes pixels;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) {
        for (int c : (y < 16 ? top : bottom)) pixels.push_back(static_cast<std::uint8_t>(c));
      }
    }
    writePicture("grusbild.bmp", 64, 32, pixels);
  }
  // The second of two frames: the first sets the black clear colour.
  void drawFrames(cPlasmaCube& cube, double t) {
    for (int i = 0; i < 2; ++i) {
      beginFrame();
      cube.draw(t);
    }
  }
};

TEST_F(PlasmaCubeFrames, InitSaysWhichPictureItLoaded) {
  writeBand();
  cPlasmaCube cube;
  cCoutCapture output;
  EXPECT_TRUE(cube.init());
  EXPECT_EQ(output.text(), "Loading: Data/grusbild.bmp\nwidth: 64 height: 32\nloading Data/grusbild.bmp ok\n");
}

TEST_F(PlasmaCubeFrames, TheBandFillsTheMiddleHalfUprightOnBlack) {
  writeBand();
  cPlasmaCube cube;
  ASSERT_TRUE(cube.init());
  drawFrames(cube, 0.0);
  // At t = 0 the cube spans about x = 230 to 605 and y = 95 to 470: the left columns show the
  // band and the black around it alone.
  for (int x : {2, 60, 180}) {
    EXPECT_EQ(at(x, 5), (tRgb{0, 0, 0})) << x;
    EXPECT_EQ(at(x, 146), (tRgb{0, 0, 0})) << x;
    EXPECT_NE(at(x, 153), (tRgb{0, 0, 0})) << x;
    EXPECT_EQ(at(x, 160), top) << x;
    EXPECT_EQ(at(x, 290), top) << x;
    EXPECT_EQ(at(x, 310), bottom) << x;
    EXPECT_EQ(at(x, 440), bottom) << x;
    EXPECT_NE(at(x, 446), (tRgb{0, 0, 0})) << x;
    EXPECT_EQ(at(x, 453), (tRgb{0, 0, 0})) << x;
    EXPECT_EQ(at(x, 595), (tRgb{0, 0, 0})) << x;
  }
}

// A ray through the cube's middle crosses exactly two faces whatever the rotation; each adds 5%
// of its clamped colour: blue, the same for every corner, adds 2 x 0.05 x blue(T) x 255.
TEST_F(PlasmaCubeFrames, TheLatticeAddsFaintlyOverTheBand) {
  writeBand();
  cPlasmaCube cube;
  ASSERT_TRUE(cube.init());
  for (double t : {0.0, 0.3 * M_PI, 2.2, 17.0}) {
    drawFrames(cube, t);
    const double blue = std::min(1.0, 0.5 * (std::sin(5 * static_cast<float>(t)) + 1) + 0.5);
    const int added = static_cast<int>(std::lround(2 * 0.05 * blue * 255));
    for (const auto& [y, band] : {std::pair{280, top}, std::pair{320, bottom}}) {
      const tRgb p = at(400, y);
      EXPECT_NEAR(p[2], band[2] + added, 2) << "t " << t << " y " << y;
      for (int c : {0, 1}) {
        EXPECT_GE(p[c], band[c]) << "t " << t;
        EXPECT_LE(p[c], band[c] + 26 + 2) << "t " << t;
      }
    }
  }
}

TEST_F(PlasmaCubeFrames, AMissingPictureDrawsAWhiteBand) {
  cPlasmaCube cube;
  {
    cCoutCapture output;
    EXPECT_FALSE(cube.init());
    EXPECT_EQ(output.text().find("loading "), std::string::npos) << output.text();
  }
  drawFrames(cube, 0.0);
  EXPECT_EQ(at(60, 300), (tRgb{255, 255, 255}));
  EXPECT_EQ(at(60, 100), (tRgb{0, 0, 0}));
}

TEST_F(PlasmaCubeFrames, LeavesBlendingOnDepthTestOffAndTheCubesFrame) {
  cPlasmaCube cube;
  for (double t : {0.0, 1.8, 5.3}) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_FOG);
    beginFrame();
    cube.draw(t);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_DST_ALPHA);
    EXPECT_EQ(floats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{0, 0, 0, 0}));
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 1);
    const auto left = modelview();
    glLoadIdentity();
    glTranslatef(0, 0, -2);
    glRotatef(50 * static_cast<float>(t), 0, 1, 1);
    glTranslatef(0, 0, 0.6f);
    EXPECT_EQ(left, modelview()) << t;
  }
}

}  // namespace
