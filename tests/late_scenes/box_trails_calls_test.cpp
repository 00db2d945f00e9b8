// The box trails without a GL context: the simulation step by step (the edge cases as a table), the
// switches by time, and what a frame sends to GL: the pairs far box first, outline then fill, the
// tints of the three variants and the blend function the scene sets itself.
#include "box_trails.h"
#include "call_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// As the show has it before orders 6 to 8: constructed, then initialised (its list is name 1).
cBoxTrails initialised() {
  cBoxTrails b;
  recordCalls([&] { b.init(); });
  return b;
}

void expectAt(const cVector3d& v, double x, double y, double z, const std::string& what) {
  EXPECT_DOUBLE_EQ(v.x, x) << what;
  EXPECT_DOUBLE_EQ(v.y, y) << what;
  EXPECT_DOUBLE_EQ(v.z, z) << what;
}

TEST(BoxTrails, ConstructedAndInitialised) {
  cBoxTrails b;
  expectAt(b.head1, 0, 0, -2, "head1");
  expectAt(b.head2, 0, 0, -2, "head2");
  expectAt(b.target1, 2, 0, -2, "target1");
  expectAt(b.target2, 2, 0, -2, "target2");
  for (int i = 0; i <= 8; ++i) {
    expectAt(b.trail1[i], 0, 0, -2, "trail1 " + std::to_string(i));
    expectAt(b.trail2[i], 0, 0, -2, "trail2 " + std::to_string(i));
  }
  expectAt(b.trail1[9], 0, 0, 0, "trail1 9");
  expectAt(b.trail2[9], 0, 0, 0, "trail2 9");
  EXPECT_EQ(b.drawMode, 0);

  const std::vector<cGlCall> calls = recordCalls([&] { b.init(); });
  const std::vector<std::string> want = {"GenLists(1)", "NewList(1, " + num(GL_COMPILE) + ")", "PushMatrix()",
                                         "PopMatrix()", "EndList()", "LineWidth(3)", "PointSize(3)"};
  EXPECT_EQ(stateCalls(calls), want);
  // One cube of edge 0.16, centred on the origin.
  const std::vector<cPrimitive> cube = primitives(calls);
  ASSERT_EQ(cube.size(), 1u);
  EXPECT_EQ(cube[0].mode, static_cast<GLenum>(GL_QUADS));
  ASSERT_EQ(cube[0].vertices.size(), 24u);
  for (const cGlCall& v : cube[0].vertices) {
    for (double c : v.args) EXPECT_FLOAT_EQ(std::abs(c), 0.08f);
  }
  EXPECT_EQ(b.depth2, -1.0f);
  EXPECT_EQ(b.depth1, -3.0f);
  EXPECT_TRUE(b.depth2Rising);
  EXPECT_FALSE(b.depth1Rising);
  EXPECT_EQ(b.polygonMode, GL_LINE);
}

using tReading = std::function<double(const cBoxTrails&)>;

struct cAfterUpdate {
  int update;  // how many updates have run
  const char* what;
  tReading read;
  double want;
  double tolerance;  // single-precision steps drift from the decimal values
};

// The state after n updates at t = 0 (no switch), from the initialised scene.
TEST(BoxTrails, UpdateSequence) {
  const cAfterUpdate table[] = {
      // The heads ease 1% of the way to the constructed targets, the followers 10% to what they follow.
      {1, "head1.x", [](auto& b) { return b.head1.x; }, 0.02, 1e-9},
      {1, "head2.x", [](auto& b) { return b.head2.x; }, 0.02, 1e-9},
      {1, "head1.z", [](auto& b) { return b.head1.z; }, -2, 0},
      {1, "trail1[0].x", [](auto& b) { return b.trail1[0].x; }, 0.002, 1e-10},
      {1, "trail2[0].x", [](auto& b) { return b.trail2[0].x; }, 0.002, 1e-10},
      {1, "trail1[1].x", [](auto& b) { return b.trail1[1].x; }, 0.0002, 1e-11},
      // Targets from the oscillators before their step: base -1.2, no mirror offset yet.
      {1, "target1.x", [](auto& b) { return b.target1.x; }, -1.2, 1e-12},
      {1, "target1.y", [](auto& b) { return b.target1.y; }, 0, 0},
      {1, "target1.z", [](auto& b) { return b.target1.z; }, -3, 0},
      {1, "target2.x", [](auto& b) { return b.target2.x; }, -1.2, 1e-12},
      {1, "target2.z", [](auto& b) { return b.target2.z; }, -1, 0},
      {1, "depth2", [](auto& b) { return b.depth2; }, -1.02, 1e-6},
      {1, "depth1 (only turns)", [](auto& b) { return b.depth1; }, -3, 0},
      {2, "depth1", [](auto& b) { return b.depth1; }, -2.98, 1e-6},
      {2, "depth2", [](auto& b) { return b.depth2; }, -1.04, 1e-6},
      {2, "head1.x", [](auto& b) { return b.head1.x; }, 0.02 + 0.01 * (-1.2 - 0.02), 1e-9},
      {2, "head1.z", [](auto& b) { return b.head1.z; }, -2.01, 1e-9},
      {2, "head2.z", [](auto& b) { return b.head2.z; }, -1.99, 1e-9},
      // base = 0^2 - sin 0.02 + sin 0.001 + 0.01 - 1.2
      {2, "target1.x", [](auto& b) { return b.target1.x; }, -std::sin(0.02) + std::sin(0.001) + 0.01 - 1.2, 1e-6},
      // wobbleA climbs to just below 1, steps past it, and turns with a step down in one update.
      {50, "wobbleA", [](auto& b) { return b.wobbleA; }, 1.0, 1e-6},
      {51, "wobbleA", [](auto& b) { return b.wobbleA; }, 1.02, 1e-6},
      {52, "wobbleA", [](auto& b) { return b.wobbleA; }, 1.0, 1e-6},
      {53, "wobbleA", [](auto& b) { return b.wobbleA; }, 0.98, 1e-6},
      {100, "wobbleB", [](auto& b) { return b.wobbleB; }, 1.0, 1e-6},
      {101, "wobbleB", [](auto& b) { return b.wobbleB; }, 1.01, 1e-6},
      {102, "wobbleB", [](auto& b) { return b.wobbleB; }, 1.0, 1e-6},
      // At the bottom the turn takes no step: the value holds for one update.
      {101, "depth2", [](auto& b) { return b.depth2; }, -3.02, 5e-6},
      {102, "depth2", [](auto& b) { return b.depth2; }, -3.02, 5e-6},
      {103, "depth2", [](auto& b) { return b.depth2; }, -3.0, 5e-6},
      {101, "depth1", [](auto& b) { return b.depth1; }, -1.0, 5e-6},
      {102, "depth1", [](auto& b) { return b.depth1; }, -0.98, 5e-6},
      {103, "depth1", [](auto& b) { return b.depth1; }, -1.0, 5e-6},
      // The saw passes 2 after 2000 steps of 0.001 and drops to 0 in the next update.
      {2000, "saw", [](auto& b) { return b.saw; }, 2.0, 1e-4},
      {2001, "saw", [](auto& b) { return b.saw; }, 0, 0},
      {2002, "saw", [](auto& b) { return b.saw; }, 0.001, 1e-9},
  };
  std::map<int, cBoxTrails> after;
  cBoxTrails b = initialised();
  for (int n = 1; n <= 2002; ++n) {
    b.update(0);
    after.emplace(n, b);
  }
  for (const cAfterUpdate& row : table) {
    EXPECT_NEAR(row.read(after.at(row.update)), row.want, row.tolerance) << row.what << " after " << row.update;
  }
  // Which side of the bound decides the turns.
  EXPECT_LT(after.at(50).wobbleA, 1.0f);
  EXPECT_LT(after.at(101).depth1, -1.0f);
  EXPECT_GE(after.at(2000).saw, 2.0f);
  EXPECT_LT(after.at(1999).saw, 2.0f);
  EXPECT_TRUE(after.at(2002).sawRising);
}

TEST(BoxTrails, OscillatorsStayTriangles) {
  cBoxTrails b = initialised();
  float previous = b.wobbleB;
  int turns = 0;
  for (int n = 1; n <= 1000; ++n) {
    const bool wasRising = b.wobbleBRising;
    b.update(0);
    if (b.wobbleBRising != wasRising) ++turns;
    // Every update moves it by one step, except the turn at the bottom.
    const float step = std::abs(b.wobbleB - previous);
    if (!(b.wobbleBRising && !wasRising)) {
      EXPECT_NEAR(step, 0.01f, 1e-5) << "update " << n;
    }
    EXPECT_LE(std::abs(b.wobbleB), 1.01f + 1e-5f);
    previous = b.wobbleB;
  }
  EXPECT_EQ(turns, 5);  // up to 1, down to -1 and back, over 1000 steps of 0.01
}

TEST(BoxTrails, TimeDrivenValuesOfAnUpdate) {
  const struct {
    double t, spin, pulse, swayPhase, sway;
  } table[] = {
      {3.0, 300, 15, 2.4, std::sin(2.4)},
      {7.25, 725, 36.25, 5.8, std::sin(5.8)},
      {41.358, 4135.8, 206.79, 33.0864, std::sin(33.0864)},
  };
  for (const auto& row : table) {
    cBoxTrails b = initialised();
    b.update(row.t);
    EXPECT_FLOAT_EQ(b.spin, static_cast<float>(row.spin)) << row.t;
    EXPECT_FLOAT_EQ(b.pulse, static_cast<float>(row.pulse)) << row.t;
    EXPECT_FLOAT_EQ(b.swayPhase, static_cast<float>(row.swayPhase)) << row.t;
    EXPECT_NEAR(b.sway, row.sway, 1e-5) << row.t;
  }
}

// Every update sets the outline mode; the drawing variant only moves on.
TEST(BoxTrails, SwitchesByTime) {
  const struct {
    double t;
    int polygonMode, drawMode;
  } sequence[] = {
      {50, GL_LINE, 0},   {100, GL_LINE, 0},   {100.5, GL_POINT, 0}, {106, GL_POINT, 0},
      {110, GL_POINT, 1}, {114, GL_LINE, 1},   {118, GL_LINE, 1},    {122, GL_LINE, 1},
      {125, GL_LINE, 2},  {130, GL_LINE, 2},   {135, GL_LINE, 2},
  };
  cBoxTrails b = initialised();
  for (const auto& step : sequence) {
    b.update(step.t);
    EXPECT_EQ(b.polygonMode, step.polygonMode) << "update at " << step.t;
    EXPECT_EQ(b.drawMode, step.drawMode) << "update at " << step.t;
  }
}

// The calls of one box draw: outline, then fill.
std::vector<std::string> boxCalls(const std::string& outlineMode, const std::string& place,
                                  const std::string& fill, bool opaqueOutline) {
  std::vector<std::string> out = {"PolygonMode(" + num(GL_FRONT_AND_BACK) + ", " + outlineMode + ")",
                                  "Color4f(1, 1, 1, 0.6)", "PushMatrix()"};
  const std::vector<std::string> placing = {"Translatef(" + place + ")", "Rotatef(30, 1, 0, 0)",
                                            "Rotatef(30, 0, 0, 1)", "Rotatef(30, 0, 1, 0)"};
  out.insert(out.end(), placing.begin(), placing.end());
  if (opaqueOutline) out.push_back("Disable(" + num(GL_BLEND) + ")");
  out.push_back("CallList(1)");
  if (opaqueOutline) out.push_back("Enable(" + num(GL_BLEND) + ")");
  out.push_back("PopMatrix()");
  out.push_back("PolygonMode(" + num(GL_FRONT_AND_BACK) + ", " + num(GL_FILL) + ")");
  out.push_back("Color4f(" + fill + ")");
  out.push_back("PushMatrix()");
  out.insert(out.end(), placing.begin(), placing.end());
  out.push_back("CallList(1)");
  out.push_back("PopMatrix()");
  return out;
}

TEST(BoxTrails, AFrameSetsItsBlendFunctionAndDrawsOutlineThenFill) {
  const std::string prologue[] = {"Disable(" + num(GL_DEPTH_TEST) + ")",
                                  "BlendFunc(" + num(GL_SRC_ALPHA) + ", " + num(GL_DST_COLOR) + ")"};
  const std::string textureOff = "Disable(" + num(GL_TEXTURE_2D) + ")";
  const struct {
    int drawMode;
    int polygonMode;
    const char* headFill;
    bool opaqueOutlines;  // blending off around each outline
    bool blendOffAround;  // blending off before the first box, on after the last
  } variants[] = {
      {0, GL_LINE, "0, 0, 0, 0.6", true, false},
      {1, GL_POINT, "0, 1, 0, 0.6", true, false},
      {2, GL_LINE, "0, 0, 0, 0.6", false, true},
  };
  for (const auto& v : variants) {
    cBoxTrails b = initialised();
    b.drawMode = v.drawMode;
    b.polygonMode = v.polygonMode;
    b.spin = 30;
    b.head1 = {0.25, -0.5, -2.5};  // farther than head2: drawn first
    const std::vector<std::string> calls = stateCalls(recordCalls([&] { b.draw(50); }));

    std::vector<std::string> want(std::begin(prologue), std::end(prologue));
    if (v.blendOffAround) want.push_back("Disable(" + num(GL_BLEND) + ")");
    const std::vector<std::string> head1 = boxCalls(num(v.polygonMode), "0.25, -0.5, -2.5", v.headFill, v.opaqueOutlines);
    want.insert(want.end(), head1.begin(), head1.end());
    ASSERT_GE(calls.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + want.size()), want) << "variant " << v.drawMode;

    const std::size_t perBox = head1.size();
    const std::size_t extra = v.blendOffAround ? 2 : 0;
    EXPECT_EQ(calls.size(), 2 + 20 * perBox + extra + 1) << "20 boxes, variant " << v.drawMode;
    EXPECT_EQ(calls.back(), textureOff);
    if (v.blendOffAround) {
      EXPECT_EQ(calls[calls.size() - 2], "Enable(" + num(GL_BLEND) + ")");
    }
  }

  // Any other variant draws nothing but still steps the state.
  cBoxTrails b = initialised();
  b.drawMode = 3;
  const std::vector<std::string> none = stateCalls(recordCalls([&] { b.draw(50); }));
  EXPECT_EQ(none, (std::vector<std::string>{prologue[0], prologue[1], textureOff}));
  EXPECT_FLOAT_EQ(b.spin, 5000.0f);
}

TEST(BoxTrails, TheFrameAfterAnUpdateShowsItsOutlineMode) {
  cBoxTrails b = initialised();
  const auto firstOutlineMode = [&](double t) {
    return callsNamed(recordCalls([&] { b.draw(t); }), "PolygonMode").at(0).args[1];
  };
  EXPECT_EQ(firstOutlineMode(100.4), GL_LINE);
  EXPECT_EQ(firstOutlineMode(100.5), GL_POINT);  // the update at 100.4 switched to points
  EXPECT_EQ(firstOutlineMode(114.0), GL_POINT);
  EXPECT_EQ(firstOutlineMode(114.1), GL_LINE);
}

// The scene with the first snake at x = 0.5 and the second at x = -0.5, every box at depth -2, and
// box y = 0.1 * (element + 2): element -1 is the head, 0 to 8 the followers.
cBoxTrails laidOut() {
  cBoxTrails b = initialised();
  b.head1 = {0.5, 0.1, -2};
  b.head2 = {-0.5, 0.1, -2};
  for (int i = 0; i <= 8; ++i) {
    b.trail1[i] = {0.5, 0.1 * (i + 2), -2};
    b.trail2[i] = {-0.5, 0.1 * (i + 2), -2};
  }
  return b;
}

// Snake (1 or 2) of each box drawn, in order, from the x of its fill's translation.
std::vector<int> snakeOrder(const std::vector<cGlCall>& calls) {
  std::vector<int> out;
  const std::vector<cGlCall> moves = callsNamed(calls, "Translatef");
  for (std::size_t i = 1; i < moves.size(); i += 2) out.push_back(moves[i].args[0] > 0 ? 1 : 2);
  return out;
}

TEST(BoxTrails, FartherBoxOfEachPairFirst) {
  const struct {
    const char* name;
    int pair;  // 0 the heads, 1 the followers 0, 2 + i - 1 the followers i
    double z1, z2;
    int first;
  } cases[] = {
      {"heads level", 0, -2, -2, 1},
      {"first head nearer", 0, -1.5, -2, 2},
      {"second head nearer", 0, -2, -1.5, 1},
      {"followers 0 level", 1, -2, -2, 1},
      {"first follower 0 nearer", 1, -1.5, -2, 2},
      {"followers 4 level", 5, -2, -2, 2},
      {"first follower 4 nearer", 5, -1.5, -2, 2},
      {"second follower 4 nearer", 5, -2, -1.5, 1},
  };
  for (const auto& c : cases) {
    cBoxTrails b = laidOut();
    cVector3d& p1 = c.pair == 0 ? b.head1 : b.trail1[c.pair - 1];
    cVector3d& p2 = c.pair == 0 ? b.head2 : b.trail2[c.pair - 1];
    p1.z = c.z1;
    p2.z = c.z2;
    const std::vector<int> order = snakeOrder(recordCalls([&] { b.draw(50); }));
    ASSERT_EQ(order.size(), 20u) << c.name;
    EXPECT_EQ(order[2 * c.pair], c.first) << c.name;
    EXPECT_EQ(order[2 * c.pair + 1], 3 - c.first) << c.name;
  }
}

// The fills of one frame: snake and element -> colour.
std::map<std::pair<int, int>, std::array<double, 4>> fills(const std::vector<cGlCall>& calls) {
  std::map<std::pair<int, int>, std::array<double, 4>> out;
  std::array<double, 4> colour{};
  int box = 0;
  for (const cGlCall& call : calls) {
    if (call.name == "Color4f") colour = {call.args[0], call.args[1], call.args[2], call.args[3]};
    if (call.name != "Translatef" || box++ % 2 == 0) continue;  // outlines come first
    const int element = static_cast<int>(std::lround(call.args[1] * 10)) - 2;
    out[{call.args[0] > 0 ? 1 : 2, element}] = colour;
  }
  return out;
}

TEST(BoxTrails, FillTintsByVariant) {
  // Levels of the snake's channel for the head (element -1) and the followers 0 to 8.
  const std::vector<float> plain = {0, 0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
  // Variant 1 at pulse 0: full heads, sin(9) / 5, then sin(i) / 2, negative ones left to GL's clamp.
  const std::vector<float> pulsing = {1,           0.0824237f,  0.4207355f, 0.4546487f, 0.0705600f,
                                      -0.3784012f, -0.4794621f, -0.1397077f, 0.3284933f, 0.4946791f};
  const struct {
    int drawMode;
    const std::vector<float>& levels;
  } variants[] = {{0, plain}, {1, pulsing}, {2, plain}};
  for (const auto& v : variants) {
    cBoxTrails b = laidOut();
    b.drawMode = v.drawMode;
    const auto seen = fills(recordCalls([&] { b.draw(50); }));
    ASSERT_EQ(seen.size(), 20u) << "variant " << v.drawMode;
    for (int element = -1; element <= 8; ++element) {
      const float level = v.levels[element + 1];
      const std::array<double, 4> green = seen.at({1, element}), red = seen.at({2, element});
      const std::string what = "variant " + std::to_string(v.drawMode) + " element " + std::to_string(element);
      EXPECT_NEAR(green[0], 0, 1e-7) << what;
      EXPECT_NEAR(green[1], level, 1e-6) << what;
      EXPECT_NEAR(green[2], 0, 1e-7) << what;
      EXPECT_NEAR(red[0], level, 1e-6) << what;
      EXPECT_NEAR(red[1], 0, 1e-7) << what;
      EXPECT_FLOAT_EQ(green[3], 0.6f) << what;
      EXPECT_FLOAT_EQ(red[3], 0.6f) << what;
    }
  }
  // The tints travel along the snake: one unit of pulse moves each follower's level to the one behind.
  cBoxTrails b = laidOut();
  b.drawMode = 1;
  b.pulse = 1;
  const auto moved = fills(recordCalls([&] { b.draw(50); }));
  for (int i = 1; i <= 7; ++i) EXPECT_NEAR(moved.at({1, i})[1], pulsing[i + 2], 1e-6) << i;
}

TEST(BoxTrails, ElementNineNeverMovesAndTwentyBoxesADraw) {
  cBoxTrails b = initialised();
  for (int frame = 0; frame < 600; ++frame) {
    const std::vector<cGlCall> calls = recordCalls([&] { b.draw(41.358 + frame / 60.0); });
    EXPECT_EQ(callsNamed(calls, "CallList").size(), 40u) << frame;
  }
  expectAt(b.trail1[9], 0, 0, 0, "trail1 9");
  expectAt(b.trail2[9], 0, 0, 0, "trail2 9");
  // The snakes did move: the heads left their start and the followers string out behind them.
  EXPECT_GT((b.head1 - cVector3d{0, 0, -2}).length(), 0.3);
  EXPECT_GT((b.trail1[8] - b.head1).length(), 0.05);
}

}  // namespace
