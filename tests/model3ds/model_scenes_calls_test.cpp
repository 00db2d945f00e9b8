// The two model scenes as the GL calls their draw steps send, recorded: copies, loop counts, the
// swing at t = 0, and nothing from a model before init. No files: the models are missing here.
#include "figure_scene.h"
#include "gl_call_log.h"
#include "image_fixtures.h"
#include "segment_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

class ModelScenesCalls : public testing::Test {
 protected:
  void SetUp() override {
    glCalls().clear();
    setNextListName(5);
  }
  // Scenes print their raster lines; keep them out of the test's output.
  cCoutCapture quiet;
};

std::string rotation(double degrees, const char* axis) {
  std::ostringstream out;
  out << "rotate " << static_cast<float>(degrees) << ' ' << axis;
  return out.str();
}

TEST_F(ModelScenesCalls, BeforeInitNeitherSceneCallsAList) {
  cFigureScene figure;
  cSegmentScene segment;
  figure.draw(1.0);
  EXPECT_TRUE(glCallsOf("calllist").empty());
  EXPECT_EQ(glCallsOf("rotate").size(), 3u);
  glCalls().clear();
  segment.draw(1.0);
  EXPECT_TRUE(glCallsOf("calllist").empty());
  // The boxes do not need the model.
  EXPECT_EQ(glCallsOf("begin quads").size(), 400u);
}

TEST_F(ModelScenesCalls, TheFigureScenesThreeCopiesSwingFromTheSameFacingAtTimeZero) {
  cFigureScene figure;
  figure.init();
  glCalls().clear();
  figure.draw(0.0);
  EXPECT_EQ(glCallsOf("calllist"), std::vector<std::string>(3, "calllist 5"));
  EXPECT_EQ(glCallsOf("translate"),
            (std::vector<std::string>{"translate 0.4 0 -0.8", "translate 0.4 0.34 -0.8", "translate 0.4 -0.34 -0.8"}));
  EXPECT_EQ(glCallsOf("rotate"), std::vector<std::string>(3, rotation(0, "0 1 0")));

  glCalls().clear();
  figure.draw(3.0);
  EXPECT_EQ(glCallsOf("rotate"), (std::vector<std::string>{rotation(figureSwing(3.0), "0 1 0"),
                                                           rotation(figureSwing(1.5), "0 1 0"),
                                                           rotation(figureSwing(2.0), "0 1 0")}));
}

TEST_F(ModelScenesCalls, TheSwingStaysWithinAbout303Degrees) {
  EXPECT_EQ(figureSwing(0.0), 0.0);
  double widest = 0;
  for (double u = 0; u < 7; u += 0.001) widest = std::max(widest, std::abs(figureSwing(u)));
  EXPECT_GT(widest, 300.0);
  EXPECT_LT(widest, 304.0);
}

TEST_F(ModelScenesCalls, TwentySegmentsAndFourHundredBoxesAlongTheCurve) {
  const std::vector<double> segments = segmentPositions();
  ASSERT_EQ(segments.size(), 20u);
  EXPECT_EQ(segments.front(), 0.0);
  EXPECT_NEAR(segments.back(), 0.95, 1e-12);
  const std::vector<double> boxes = boxPositions();
  ASSERT_EQ(boxes.size(), 400u);
  EXPECT_EQ(boxes.front(), -3.0);
  EXPECT_NEAR(boxes.back(), 2.985, 1e-9);

  cSegmentScene segment;
  segment.init();
  glCalls().clear();
  segment.draw(0.0);
  EXPECT_EQ(glCallsOf("calllist"), std::vector<std::string>(20, "calllist 5"));
  EXPECT_EQ(glCallsOf("begin quads").size(), 400u);
  // Each copy and box is tilted by the slope where it sits; at x = 0 that is atan(20/30).
  const std::vector<std::string> rotations = glCallsOf("rotate");
  ASSERT_EQ(rotations.size(), 1u + 20u + 400u);
  EXPECT_EQ(rotations[0], "rotate 90 0.5 1 0");
  // At x = 0 the slope is 20/30: atan(2/3) in degrees, converted with 3.14159.
  EXPECT_NEAR(curveTilt(segment.path, 0.0), 33.6901, 1e-5);
  EXPECT_EQ(rotations[1], rotation(curveTilt(segment.path, 0.0), "1 0 0"));
}

TEST_F(ModelScenesCalls, TheBoxRowSlidesWithSinOfATenthOfTheTime) {
  // The scene's two translations, one per segment, then one per box.
  const auto firstBox = [](double t) {
    cSegmentScene segment;
    glCalls().clear();
    segment.draw(t);
    const std::vector<std::string> translations = glCallsOf("translate");
    EXPECT_EQ(translations.size(), 2u + 20u + 400u);
    return translations.at(2 + 20);
  };
  const auto translation = [](double y, double z) {
    std::ostringstream out;
    out << "translate 0 " << static_cast<float>(y) << ' ' << static_cast<float>(z);
    return out.str();
  };
  // At t = 0 the row starts at x = -3; at t = 5 pi it has slid by sin(pi / 2) = 1.
  EXPECT_EQ(firstBox(0.0), translation(std::sin(20 * -3.0) / 30, 3.0));
  const double t = 5 * 3.14159265358979323846;
  const double w = std::sin(t / 10);
  EXPECT_EQ(firstBox(t), translation(std::sin(20 * (-3 + w)) / 30, 3 - w));
}

}  // namespace
