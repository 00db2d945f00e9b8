// The cube scenes on the framebuffer: untextured white boxes that add a tenth of white per face
// drawn, so a box seen through shows about 51 and overlapping boxes brighten further.
#include "cube_field.h"
#include "cube_field2.h"
#include "scene_gl_test.h"

#include <functional>
#include <map>

namespace {

// Pairs a label for failure messages with a draw call, so that one loop can put both scene classes
// through the same checks.
struct cScene {
  const char* name;
  std::function<void(double)> draw;
};

cCubeField first;
cCubeField2 second;
const cScene scenes[] = {{"cCubeField", [](double t) { first.draw(t); }},
                         {"cCubeField2", [](double t) { second.draw(t); }}};

class CubeFieldFrames : public cSceneGlTest {};

TEST_F(CubeFieldFrames, BoxesAddWhiteAndBrightenWhereTheyOverlap) {
  for (const cScene& scene : scenes) {
    for (double t : {0.0, 9.3}) {
      glClearColor(0, 0, 0, 0);
      beginFrame();
      scene.draw(t);
      // The sums expected below need a destination alpha that reads as 1, as GL gives for a
      // framebuffer without alpha bits: the blend weights what is already there by GL_DST_ALPHA.
      const tBytes once = framebuffer.readRgb();
      // The same boxes again on top: every pixel's brightness doubles until it saturates.
      glLoadIdentity();
      scene.draw(t);
      const tBytes twice = framebuffer.readRgb();

      std::map<int, int> faces;  // faces crossed -> pixels
      int notDoubled = 0;
      for (std::size_t i = 0; i < once.size(); i += 3) {
        EXPECT_TRUE(once[i] == once[i + 1] && once[i] == once[i + 2]) << "not grey at pixel " << i / 3;
        // One face adds 0.1 * 255 = 25.5, so 51 gives n = 2 and 77 gives n = 3. Each blend may
        // round, hence a tolerance that grows with n. Saturated pixels all land in n = 10, however
        // many more faces they cross.
        const int n = static_cast<int>(std::lround(once[i] / 25.5));
        if (std::abs(once[i] - n * 25.5) > n + 1) ADD_FAILURE() << "not a sum of tenths: " << int(once[i]);
        ++faces[n];
        // Red stands for all three channels, found equal above. 51 must become 102, and 153 must
        // stop at 255. Misses are counted, so a broken scene gives one failure here and not one
        // per pixel.
        if (std::abs(twice[i] - std::min(255, 2 * once[i])) > 2 && once[i] < 255) ++notDoubled;
      }
      EXPECT_EQ(notDoubled, 0) << scene.name << " at " << t;
      EXPECT_GT(faces[0], 0) << scene.name << ": somewhere no box";
      EXPECT_GT(faces[2], 1000) << scene.name << ": a box seen through, front and back";
      int overlapping = 0;
      // A line of sight enters and leaves a box through two faces, so four or more take at least
      // two boxes.
      for (const auto& [n, pixels] : faces) overlapping += n >= 4 ? pixels : 0;
      EXPECT_GT(overlapping, 1000) << scene.name << ": boxes over boxes";
    }
  }
}

TEST_F(CubeFieldFrames, TheBoxesAddToWhatIsBelowThemEvenInFrontOfDepth) {
  // Depth test off: boxes show through a depth buffer cleared to the nearest value.
  for (const cScene& scene : scenes) {
    glClearColor(0.2f, 0.4f, 0.6f, 0);
    glClearDepth(0.0);
    glEnable(GL_DEPTH_TEST);
    beginFrame();
    // The clear depth is GL state that outlasts the frame; left at 0, later clears in this context
    // would also start at the nearest depth.
    glClearDepth(1.0);
    const tBytes before = framebuffer.readRgb();
    scene.draw(0.0);
    const tBytes after = framebuffer.readRgb();
    int brighter = 0;
    for (std::size_t i = 0; i < after.size(); i += 3) {
      const int added = after[i] - before[i];
      EXPECT_GE(added, 0);
      // Red starts lowest, at 51, and has the most room, so its gain is the measure for the
      // others. Five faces add about 127 to red, while blue, starting at 153, stops after 102.
      EXPECT_NEAR(after[i + 1] - before[i + 1], std::min(added, 255 - before[i + 1]), 1);
      EXPECT_NEAR(after[i + 2] - before[i + 2], std::min(added, 255 - before[i + 2]), 1);
      brighter += added > 0;
    }
    EXPECT_GT(brighter, 10000) << scene.name;
  }
}

TEST_F(CubeFieldFrames, LeaveBlendingOnDepthTestOffAndTheMatrixAsItWas) {
  for (const cScene& scene : scenes) {
    // Depth test, blending and blend function start out opposite to what is checked below, so the
    // checks pass only if draw sets them itself. The matrix is not the identity, so a draw that
    // merely reset it would be caught too.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glLoadIdentity();
    glTranslatef(0.25f, -0.5f, 0.125f);
    const auto matrix = modelview();
    scene.draw(3.0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << scene.name;
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << scene.name;
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_DST_ALPHA);
    EXPECT_EQ(colour(), (std::array<GLfloat, 4>{1, 1, 1, 0.1f})) << scene.name;
    EXPECT_EQ(modelview(), matrix) << scene.name;
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 1);
  }
}

}  // namespace
