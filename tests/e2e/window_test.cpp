// The window module in this process, against the dummy Xorg: GL state, projection, and a fullscreen
// toggle that keeps the GL objects made before it.
#include "window.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class WindowOnXorg : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok()) << server.error();
    setenv("DISPLAY", server.display().c_str(), 1);
  }
  void TearDown() override { destroyWindow(); }

  cXServer server{cXServer::eKind::xorgDummy};
};

// Where the projection puts a point of the modelview space, in normalised device coordinates.
struct cNdc {
  double x, y;
};
cNdc project(double x, double y, double z) {
  GLdouble p[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  const double cx = p[0] * x + p[4] * y + p[8] * z + p[12];
  const double cy = p[1] * x + p[5] * y + p[9] * z + p[13];
  const double cw = p[3] * x + p[7] * y + p[11] * z + p[15];
  return {cx / cw, cy / cw};
}

TEST_F(WindowOnXorg, StartStateAndProjectionFillTheScreenWithTheCentreRectangle) {
  ASSERT_TRUE(createWindow("Brokvarns designdemo", 800, 600, 24, true));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 800);
  EXPECT_EQ(viewport[3], 600);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.5f);
  EXPECT_FLOAT_EQ(clear[3], 1.0f);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  GLint value = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LEQUAL);
  glGetIntegerv(GL_MATRIX_MODE, &value);
  EXPECT_EQ(value, GL_MODELVIEW);
  GLint alphaBits = -1;
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  EXPECT_EQ(alphaBits, 0) << "the flash relies on a window without alpha planes";

  // The rectangle (+-0.64, +-0.48) at z = -0.75 just covers the screen: its corners lie on or a
  // hair outside the edges (tan 32.5 degrees * 0.75 is 0.4778).
  for (const double sign : {1.0, -1.0}) {
    const cNdc corner = project(sign * 0.64, sign * 0.48, -0.75);
    EXPECT_GE(sign * corner.x, 1.0);
    EXPECT_LT(sign * corner.x, 1.01);
    EXPECT_GE(sign * corner.y, 1.0);
    EXPECT_LT(sign * corner.y, 1.01);
  }
}

TEST_F(WindowOnXorg, AZeroHeightCountsAsOne) {
  ASSERT_TRUE(createWindow("Brokvarns designdemo", 800, 600, 24, false));
  resizeViewport(800, 0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[3], 1);
  GLdouble p[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  EXPECT_NEAR(p[5] / p[0], 800.0, 1e-3) << "aspect = width / 1";
}

TEST_F(WindowOnXorg, TogglingKeepsTexturesAndDisplayLists) {
  ASSERT_TRUE(createWindow("Brokvarns designdemo", 800, 600, 24, true));
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const unsigned char red[3] = {255, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, red);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3f(0.0f, 1.0f, 0.0f);
  glEndList();

  for (bool fullscreen : {false, true, false}) {
    destroyWindow(eWindowRelease::keepContext);
    ASSERT_TRUE(createWindow("Brokvarns designdemo", 800, 600, 24, fullscreen));
    EXPECT_TRUE(glIsTexture(texture)) << "fullscreen " << fullscreen;
    EXPECT_TRUE(glIsList(list)) << "fullscreen " << fullscreen;
    glBindTexture(GL_TEXTURE_2D, texture);
    unsigned char texel[3] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(texel[0], 255);
    EXPECT_EQ(texel[1], 0);
    // The new window starts from the grey clear colour again.
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.5f);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowOnXorg, DestroyingTwiceIsHarmlessAndRestoresTheMode) {
  ASSERT_TRUE(createWindow("Brokvarns designdemo", 800, 600, 24, true));
  EXPECT_EQ(server.currentMode(), std::make_pair(800, 600));
  destroyWindow();
  destroyWindow();
  EXPECT_EQ(server.currentMode(), std::make_pair(1024, 768));
}

// The test servers draw with llvmpipe, whose GLX offers none of the swap-control extensions: the
// request is skipped there, for both kinds of start. Where one is offered, the interval reads back.
TEST_F(WindowOnXorg, SwapIntervalIsAskedForOnlyWhereGlxOffersIt) {
  for (bool fullscreen : {true, false}) {
    ASSERT_TRUE(createWindow("Brokvarns designdemo", 800, 600, 24, fullscreen));
    Display* display = glXGetCurrentDisplay();
    ASSERT_NE(display, nullptr);
    const std::string extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    const bool offered = extensions.find("_swap_control") != std::string::npos;
    EXPECT_EQ(swapControl() != eSwapControl::none, offered) << extensions;
    if (swapControl() == eSwapControl::ext) {
      unsigned interval = 0;
      glXQueryDrawable(display, glXGetCurrentDrawable(), GLX_SWAP_INTERVAL_EXT, &interval);
      EXPECT_EQ(interval, 1u);
    }
    destroyWindow();
  }
}

TEST(WindowModeChoice, OfTwo800x600ModesTheLaterOneIsUsed) {
  cXServer server(cXServer::eKind::xorgDummy, true);
  ASSERT_TRUE(server.ok()) << server.error();
  setenv("DISPLAY", server.display().c_str(), 1);
  std::vector<int> clocks;  // of the 800x600 modes, in list order
  for (const auto& mode : server.modeLines()) {
    if (mode.width == 800 && mode.height == 600) clocks.push_back(mode.dotClock);
  }
  ASSERT_EQ(clocks.size(), 2u);
  ASSERT_NE(clocks[0], clocks[1]);
  const int desktopClock = server.currentDotClock();

  ASSERT_TRUE(createWindow("Brokvarns designdemo", 800, 600, 24, true));
  EXPECT_EQ(server.currentMode(), std::make_pair(800, 600));
  EXPECT_EQ(server.currentDotClock(), clocks[1]);
  destroyWindow();
  EXPECT_EQ(server.currentDotClock(), desktopClock) << "the desktop mode is back";
}

}  // namespace
