// What the surface drawers send to GL, as recorded at the API boundary.
#include "gl_recorder.h"
#include "surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// flat and ridge raise this and grid() sets it back to 0, so after grid() returns it holds the
// count for that one drawing.
int heightCalls = 0;
int radiusCalls = 0;

float flat(float, float) {
  ++heightCalls;
  return 0.0f;
}
// Weighs x ten times as heavily as z, so a height tells which corner it was asked for: (-3, -2)
// gives -32 and (-1, 0) gives -10.
float ridge(float x, float z) {
  ++heightCalls;
  return x * 10.0f + z;
}
float unitRadius(float, float) {
  ++radiusCalls;
  return 1.0f;
}

struct cCells {
  int primitives = 0;
  // Stays true when nothing was drawn, so the empty cases pass this check too and rely on the
  // primitive count.
  bool fourCornersEach = true;
  std::vector<cGlCall> calls;
};

cCells cells() {
  cCells out;
  out.calls = recordedCalls();
  int corners = 0;
  for (const auto& call : out.calls) {
    if (call.name == "begin") {
      ++out.primitives;
      corners = 0;
    } else if (call.name == "vertex") {
      ++corners;
    } else if (call.name == "end") {
      // The count restarts at each begin and is judged at each end; a single primitive with 3 or 5
      // vertices turns the flag off for good.
      out.fourCornersEach = out.fourCornersEach && corners == 4;
    }
  }
  return out;
}

// Clears the shared log and counter before drawing, since both outlive a call and the table test
// draws many grids in a row.
cCells grid(float width, float depth, float columns, float rows, tHeightFunction h = flat) {
  recordedCalls().clear();
  heightCalls = 0;
  drawHeightGrid(width, depth, columns, rows, h, GL_TRIANGLE_FAN);
  return cells();
}

cCells revolved(float length, float rings, float sectors) {
  recordedCalls().clear();
  radiusCalls = 0;
  drawRevolvedSurface(length, rings, sectors, unitRadius, GL_LINE_LOOP);
  return cells();
}

}  // namespace

// A side may get one cell more than asked for. Width 10 in 20 columns steps by exactly 0.5 and
// gives 21, while width 6 in 40 columns steps by 0.15, which float cannot hold exactly, and gives
// 40. A negative or NaN width draws nothing.
TEST(HeightGrid, CellCountsFollowTheFloatAccumulation) {
  const struct {
    float width, depth, columns, rows;
    int primitives;
  } cases[] = {
      {6, 6, 40, 40, 40 * 40},   // the backdrop
      {10, 10, 20, 20, 21 * 21},
      {3, 3, 20, 20, 21 * 21},   // the street's ground
      {-6, 6, 40, 40, 0},
      {6, -6, 40, 40, 0},
      {NAN, 6, 40, 40, 0},
  };
  for (const auto& c : cases) {
    const cCells got = grid(c.width, c.depth, c.columns, c.rows);
    EXPECT_EQ(got.primitives, c.primitives) << c.width << " x " << c.depth << " in " << c.columns << " x " << c.rows;
    EXPECT_TRUE(got.fourCornersEach);
    EXPECT_EQ(heightCalls, 4 * c.primitives) << "one height per corner";
  }
}

// The grid is centred, so 6 by 4 starts at (-3, -2), and 3 columns by 2 rows make cells of 2 by 2.
// Each cell takes its share of the texture, here 1/3 by 1/2.
TEST(HeightGrid, FirstCellStartsAtTheEdgeWithItsHeightAndTexture) {
  const cCells got = grid(6, 4, 3, 2, ridge);
  ASSERT_GE(got.calls.size(), 10u);
  EXPECT_EQ(got.calls[0], (cGlCall{"begin", {static_cast<float>(GL_TRIANGLE_FAN), 0, 0}}));
  // Call 0 is the begin; calls 1 to 8 are the four corners, each a tex followed by its vertex.
  const std::vector<cGlCall> corners(got.calls.begin() + 1, got.calls.begin() + 9);
  const float third = 1.0f / 3.0f;
  const std::vector<cGlCall> expected = {
      {"tex", {0, 0, 0}},         {"vertex", {-3, -32, -2}},
      {"tex", {third, 0, 0}},     {"vertex", {-1, -12, -2}},
      {"tex", {third, 0.5f, 0}},  {"vertex", {-1, -10, 0}},
      {"tex", {0, 0.5f, 0}},      {"vertex", {-3, -30, 0}},
  };
  EXPECT_EQ(corners, expected);
}

TEST(RevolvedSurface, CellCountsFollowTheFloatAccumulation) {
  const cCells tunnel = revolved(5, 50, 40);
  // The 50 rings come out as 51, while the 2 rings of the next test stay 2. That makes 2040 cells
  // and 16320 radius calls.
  EXPECT_EQ(tunnel.primitives, 40 * 51);
  EXPECT_TRUE(tunnel.fourCornersEach);
  EXPECT_EQ(radiusCalls, 2 * 4 * 40 * 51) << "two radius calls per corner";
  EXPECT_EQ(revolved(0, 50, 40).primitives, 0);
  EXPECT_EQ(radiusCalls, 0);
}

TEST(RevolvedSurface, CornersCarryTheWholeTextureAndLieOnTheRadius) {
  const cCells got = revolved(1, 2, 4);
  ASSERT_EQ(got.primitives, 4 * 2);
  int corner = 0;
  const std::array<std::array<float, 2>, 4> textures = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (std::size_t i = 0; i < got.calls.size(); ++i) {
    const cGlCall& call = got.calls[i];
    if (call.name == "tex") {
      EXPECT_EQ(call.v[0], textures[corner % 4][0]);
      EXPECT_EQ(call.v[1], textures[corner % 4][1]);
    } else if (call.name == "vertex") {
      EXPECT_NEAR(std::hypot(call.v[0], call.v[2]), 1.0, 1e-6);
      // Advances on the vertex, not on the tex before it, so both calls of a corner use the same
      // index.
      ++corner;
    }
  }
  // The second corner of the first cell is a quarter turn from +x towards +z.
  EXPECT_NEAR(got.calls[4].v[0], 0.0f, 1e-5);
  // Index 4 is the second vertex, after begin, tex, vertex and tex.
  EXPECT_NEAR(got.calls[4].v[2], 1.0f, 1e-6);
}

TEST(Interpolate, MovesTheFractionTOfTheWay) {
  const cVector3d moved = interpolate(cVector3d(), cVector3d(), cVector3d(100, 0, 0), 0.01f);
  // The fraction is widened to double before multiplying. 0.01f is slightly below 0.01, so the
  // product stays just under 1, whereas a float product would round to 1.
  EXPECT_EQ(moved.x, 100.0 * static_cast<double>(0.01f));
  EXPECT_LT(moved.x, 1.0);
  EXPECT_EQ(moved.y, 0.0);
  EXPECT_EQ(moved.z, 0.0);
  // The step comes from the last two vectors and is added to the first: 1 + 10 * 0.5 = 6.
  // Measuring it from the first vector would give 5.5.
  const cVector3d eased = interpolate(cVector3d(1, 1, 1), cVector3d(0, 0, 0), cVector3d(10, -10, 0), 0.5f);
  EXPECT_EQ(eased.x, 6.0);
  EXPECT_EQ(eased.y, -4.0);
  EXPECT_EQ(eased.z, 1.0);
}
