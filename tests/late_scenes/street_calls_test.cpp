// The street without a GL context: its lines, the houses from libc's rand(), the ground recorded
// once, the camera from the first drawn frame, and the rise and fall of the houses.
#include "call_text.h"
#include "image_fixtures.h"
#include "street.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class StreetCalls : public testing::Test {
 protected:
  // No Data/: the picture stays empty (white).
  void SetUp() override { std::filesystem::current_path(dir.path()); }
  void TearDown() override { std::filesystem::current_path(saved); }

  // Initialised with glibc's unseeded sequence (seed 1), as the program runs it.
  std::unique_ptr<cStreet> initialised(std::string* output = nullptr) {
    auto street = std::make_unique<cStreet>();
    std::srand(1);
    cCoutCapture out;
    recordCalls([&] { street->init(); });
    if (output != nullptr) *output = out.text();
    return street;
  }

  cScratchDir dir;
  std::filesystem::path saved = std::filesystem::current_path();
};

TEST_F(StreetCalls, InitSaysWhatItDoesAroundThePicturesLines) {
  std::string output;
  initialised(&output);
  EXPECT_EQ(output,
            "initing cp-streeet\n"
            "Loading: Data/backdrop1.bmp\n"
            "Error! not a bitmap \n"
            "  Snidar lite cp-hus\n"
            "  Bygger lite cp-mark\n");
}

// The first houses of each pass for this libc's rand() (glibc, never seeded): rand() is called six
// times a house, for offsetX, baseSize, fullHeight, axisZ, axisX and drop in that order; slots 0 and
// 1 of every row first, then slots 2 and 3.
TEST_F(StreetCalls, HousesFromLibcRand) {
#ifndef __GLIBC__
  GTEST_SKIP() << "the table is glibc's sequence";
#endif
  const struct {
    int row, slot;
    cHouse house;  // offsetX, distance, baseSize, fullHeight, axisX, axisZ, drop
  } table[] = {
      // rand() 1 to 6: 1804289383 846930886 1681692777 1714636915 1957747793 424238335
      {0, 0, {0.123f, 0, -0.035f, -0.104f, -5.86f, 3.7f, 0.235f}},
      {0, 1, {0.126f, 0, -0.041f, 0.008f, -1.24f, -2.42f, 0.127f}},
      {1, 0, {0.144776016f, 0.02f, -0.008f, -0.048f, -4.8f, -4.52f, 0.126f}},
      {1, 1, {0.12677601f, 0.02f, 0.015f, 0.16f, -5.34f, -1.36f, 0.129f}},
      {99, 1, {0.0835256428f, 1.98f, 0.02f, 0.164f, -0.1f, 5.6f, 0.09f}},
      // rand() 1201 on: 1881049613 1105629391 2086963638 1403938270 1384079421 2115227667
      {0, 2, {-0.063f, 0, -0.04f, 0.088f, 5.58f, 4.6f, 0.267f}},
      {0, 3, {-0.079f, 0, -0.02f, -0.08f, -3.9f, -4.86f, 0.199f}},
      {1, 2, {-0.0592239909f, 0.02f, -0.037f, 0.024f, -5.38f, 2.28f, 0.132f}},
      {99, 3, {-0.154474348f, 1.98f, 0.041f, -0.1f, 4.34f, 2.22f, 0.244f}},
  };
  const auto street = initialised();
  for (const auto& row : table) {
    const cHouse& h = street->houses[row.row][row.slot];
    const std::string where = "row " + std::to_string(row.row) + " slot " + std::to_string(row.slot);
    EXPECT_FLOAT_EQ(h.offsetX, row.house.offsetX) << where;
    EXPECT_FLOAT_EQ(h.distance, row.house.distance) << where;
    EXPECT_FLOAT_EQ(h.baseSize, row.house.baseSize) << where;
    EXPECT_FLOAT_EQ(h.fullHeight, row.house.fullHeight) << where;
    EXPECT_FLOAT_EQ(h.axisX, row.house.axisX) << where;
    EXPECT_FLOAT_EQ(h.axisZ, row.house.axisZ) << where;
    EXPECT_FLOAT_EQ(h.drop, row.house.drop) << where;
  }
  // 2400 calls and no more: the next value is the 2401st of the sequence.
  const int next = std::rand();
  std::srand(1);
  for (int i = 0; i < 2400; ++i) std::rand();
  EXPECT_EQ(next, std::rand());
}

// Whatever the generator: which side each slot stands on, and the ranges of the rest.
TEST_F(StreetCalls, HousesLineBothSidesOfTheCurve) {
  const auto street = initialised();
  for (int row = 0; row < cStreet::rows; ++row) {
    const double d = row * 0.02;
    for (int slot = 0; slot < cStreet::slots; ++slot) {
      const cHouse& h = street->houses[row][slot];
      const std::string where = "row " + std::to_string(row) + " slot " + std::to_string(slot);
      EXPECT_EQ(h.distance, static_cast<float>(d)) << where;
      const double side = h.offsetX - street->curve.f(d);
      if (slot < 2) {
        EXPECT_GE(side, 0.04 - 1e-6) << where;
        EXPECT_LE(side, 0.139 + 1e-6) << where;
      } else {
        EXPECT_GE(side, -0.149 - 1e-6) << where;
        EXPECT_LE(side, -0.05 + 1e-6) << where;
      }
      EXPECT_GE(h.baseSize, -0.048f) << where;
      EXPECT_LE(h.baseSize, 0.051f) << where;
      EXPECT_GE(h.fullHeight, slot < 2 ? -0.1921f : -0.1561f) << where;
      EXPECT_LE(h.fullHeight, slot < 2 ? 0.2041f : 0.2401f) << where;
      for (float axis : {h.axisX, h.axisZ}) {
        EXPECT_GE(axis, -5.98f) << where;
        EXPECT_LE(axis, 6.0f) << where;
      }
      EXPECT_GE(h.drop, 0.0f) << where;
      EXPECT_LE(h.drop, 0.299f) << where;
    }
  }
}

TEST_F(StreetCalls, GroundIsRecordedOnceAndCalledOneUnitDownTheStreet) {
  auto street = std::make_unique<cStreet>();
  const std::vector<cGlCall> init = recordCalls([&] { street->init(); });
  EXPECT_EQ(stateCalls(init),
            (std::vector<std::string>{"GenLists(1)", "NewList(1, " + num(GL_COMPILE) + ")", "PushMatrix()",
                                      "Color3f(1, 1, 1)", "PopMatrix()", "PushMatrix()", "Translatef(0, 0.001, 0)",
                                      "Color3f(0, 0, 0)", "PopMatrix()", "EndList()"}));
  // 3 wide in 20 columns: the float steps make 21 x 21 cells, flat.
  const std::vector<cPrimitive> cells = primitives(init);
  ASSERT_EQ(cells.size(), 2 * 21u * 21u);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].mode, static_cast<GLenum>(i < 441 ? GL_TRIANGLE_FAN : GL_LINE_LOOP));
    for (const cGlCall& v : cells[i].vertices) EXPECT_EQ(v.args[1], 0.0);
  }

  for (double t : {139.0, 140.0}) {
    const std::vector<std::string> frame = stateCalls(recordCalls([&] { street->draw(t); }));
    const auto call = std::find(frame.begin(), frame.end(), "CallList(1)");
    ASSERT_NE(call, frame.end());
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "CallList(1)"), 1);
    EXPECT_EQ(*(call - 1), "Translatef(0, 0, -1)");
    EXPECT_EQ(*(call + 1), "Translatef(0, 0, 1)");
    EXPECT_EQ(*(call - 2), "LineWidth(4)");
  }
}

// The camera's turn and travel, as sent after the picture: the first two calls of the street's own
// push.
struct cCamera {
  double angle;
  std::array<double, 3> move;
};
cCamera cameraOf(const std::vector<cGlCall>& calls) {
  const std::vector<cGlCall> turns = callsNamed(calls, "Rotatef");
  const std::vector<cGlCall> moves = callsNamed(calls, "Translatef");
  if (turns.empty() || moves.empty()) return {};
  EXPECT_EQ(turns[0].args[1], 0);
  EXPECT_EQ(turns[0].args[2], 1);
  EXPECT_EQ(turns[0].args[3], 0);
  return {turns[0].args[0], {moves[0].args[0], moves[0].args[1], moves[0].args[2]}};
}

TEST_F(StreetCalls, CameraRunsFromTheFirstDrawnFrame) {
  const double curveAt1_4 = std::sin(21.0) / 20;
  const struct {
    double s;      // scene time
    double angle;  // degrees about +y
    double tolerance;
  } table[] = {
      {0, 0, 0},         {5, 0, 0},        {16.999, 0, 0},       {17, 0, 1e-6},
      {18, 90 * std::sin(1 - 1.570795) + 90, 1e-4}, {17 + 1.570795, 90, 1e-5}, {20.14, 180, 2e-4},
      {20.1416, 180, 0}, {25, 180, 0},
  };
  for (double firstFrame : {138.16, 52.5}) {
    const auto street = initialised();
    for (const auto& row : table) {
      const cCamera camera = cameraOf(recordCalls([&] { street->draw(firstFrame + row.s); }));
      EXPECT_NEAR(camera.angle, row.angle, row.tolerance) << "scene time " << row.s;
      EXPECT_FLOAT_EQ(camera.move[0], static_cast<float>(-std::sin(15 * (row.s / 10 + 1.4)) / 20 - 0.01));
      EXPECT_FLOAT_EQ(camera.move[1], -0.01f);
      EXPECT_NEAR(camera.move[2], row.s / 10 - 0.5, 1e-6) << "scene time " << row.s;
    }
    EXPECT_EQ(street->startTime, firstFrame);
  }
  // The very first frame.
  const auto street = initialised();
  const cCamera first = cameraOf(recordCalls([&] { street->draw(138.16); }));
  EXPECT_EQ(first.angle, 0);
  EXPECT_FLOAT_EQ(first.move[0], static_cast<float>(-curveAt1_4 - 0.01));
  EXPECT_FLOAT_EQ(first.move[2], -0.5f);
}

TEST(HousePose, RowZeroRisesAfterEightThirdsAndTopplesAfterTwentyThreeThirds) {
  const struct {
    double s;
    float rise;
    bool toppling;
  } table[] = {
      {0, 0, false},       {8.0 / 3 - 0.01, 0, false}, {8.0 / 3 + 0.01, 0.03f, false}, {2.8, 0.4f, false},
      {3.01, 1, false},    {5, 1, false},              {23.0 / 3 - 0.01, 1, false},   {23.0 / 3 + 0.01, 1, true},
      {20, 1, true},
  };
  for (const auto& row : table) {
    const cHousePose pose = housePose(0, row.s);
    EXPECT_NEAR(pose.rise, row.rise, 1e-5) << "scene time " << row.s;
    EXPECT_EQ(pose.toppling, row.toppling) << "scene time " << row.s;
  }
  EXPECT_FLOAT_EQ(housePose(0, 0).e, -8);
  // A house further down rises the same way later: 0.02 along the street is 0.2 seconds.
  EXPECT_NEAR(housePose(0.5f, 5 + 2.8).rise, housePose(0, 2.8).rise, 1e-5);
}

// What one house sends: its place, the topple once past, its box scaled to the rise, the outline.
TEST_F(StreetCalls, AHouseToppleAndSinksOncePassed) {
  const auto street = initialised();
  const cHouse& h = street->houses[0][0];
  street->draw(100);  // the first frame: scene time counts from here
  const struct {
    double s;
    bool toppling;
    float rise;
  } table[] = {{0, false, 0}, {2.8, false, 0.4f}, {5, false, 1}, {8, true, 1}, {10, true, 1}};
  for (const auto& row : table) {
    const std::vector<cGlCall> calls = recordCalls([&] { street->draw(100 + row.s); });
    EXPECT_EQ(callsNamed(calls, "Begin").size(), 1u + 2 * 400u) << "the picture, then a box and an outline a house";
    // The house of row 0, slot 0 is the first one pushed after the ground.
    std::vector<std::string> text = stateCalls(calls);
    const auto ground = std::find(text.begin(), text.end(), "CallList(1)");
    ASSERT_NE(ground, text.end());
    const cHousePose pose = housePose(0, row.s);
    EXPECT_EQ(pose.toppling, row.toppling);
    EXPECT_NEAR(pose.rise, row.rise, 1e-5);
    const float e = pose.e;
    std::vector<std::string> want = {"PushMatrix()", "Translatef(" + num(-h.offsetX) + ", 0, -0)"};
    if (row.toppling) {
      want.push_back("Rotatef(" + num((e - 15) * 10) + ", " + num(h.axisX) + ", 0, " + num(h.axisZ) + ")");
      want.push_back("Translatef(0, " + num(-(e - 15) * 10 * h.drop) + ", 0)");
    }
    const std::vector<std::string> rest = {
        "Color3f(1, 1, 1)", "Scalef(" + num(h.baseSize) + ", " + num(h.fullHeight * pose.rise) + ", " + num(h.baseSize) + ")",
        "PushMatrix()",     "PopMatrix()",  // the box drawer's own
        "Color3f(0, 0, 0)", "Scalef(1.001, 1.001, 1.001)",
    };
    want.insert(want.end(), rest.begin(), rest.end());
    ASSERT_GE(text.end() - ground, static_cast<long>(want.size() + 2));
    EXPECT_EQ(std::vector<std::string>(ground + 2, ground + 2 + want.size()), want) << "scene time " << row.s;
  }
}

}  // namespace
