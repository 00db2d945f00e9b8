// The box trails on the off-screen framebuffer: the fills blend as 0.6 fill + dst * dst and the
// outlines are opaque, whatever blend function the frame had before the scene.
#include "box_trails.h"
#include "gl_test.h"

#include <cmath>

namespace {

class BoxTrailsOnScreen : public cGlTest {
 protected:
  // One frame over a background of `background`, with only the first head on screen, at the centre.
  void drawFrameOver(const std::array<int, 3>& background, GLenum srcBefore, GLenum dstBefore) {
    glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glBlendFunc(srcBefore, dstBefore);
    cBoxTrails trails;
    trails.init();
    trails.head1 = {0, 0, -2};
    trails.head2 = {100, 0, -2};
    for (int i = 0; i <= 8; ++i) trails.trail1[i] = trails.trail2[i] = {100, 0, -2};
    trails.draw(41.358);
  }
  std::array<int, 3> at(int x, int y) const {
    const auto p = framebuffer.pixel(x, y);
    return {p.r, p.g, p.b};
  }
};

TEST_F(BoxTrailsOnScreen, FillsBlendAsDestinationSquaredWhateverCameBefore) {
  const std::array<int, 3> background{230, 200, 150};
  // The head's fill is black, and two of its faces cover the centre: the background squared, twice.
  std::array<int, 3> want{};
  for (int c = 0; c < 3; ++c) want[c] = static_cast<int>(std::lround(std::pow(background[c] / 255.0, 4) * 255));

  const struct {
    const char* before;
    GLenum src, dst;
  } cases[] = {
      {"the scroller's function", GL_SRC_ALPHA, GL_DST_COLOR},
      {"the flash's function", GL_SRC_ALPHA, GL_DST_ALPHA},
      {"GL's default", GL_ONE, GL_ZERO},
  };
  for (const auto& c : cases) {
    drawFrameOver(background, c.src, c.dst);
    const auto centre = at(400, 300);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k], want[k], 3) << c.before << ", channel " << k;
    // The outline: the near face's top edge, 3 pixels wide, opaque white.
    int white = 0;
    for (int y = 274; y <= 286; ++y) white += at(400, y) == std::array<int, 3>{255, 255, 255};
    EXPECT_GE(white, 3) << c.before;
    EXPECT_EQ(at(100, 100), background) << c.before;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

}  // namespace
