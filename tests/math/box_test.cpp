// What the box drawers send to GL, as recorded at the API boundary.
#include "box.h"
#include "gl_recorder.h"

#include <gtest/gtest.h>

namespace {

using cCall = cGlCall;

// Empties the shared log, runs one drawer and returns a copy of what it logged, so a later
// recording cannot change an earlier result.
std::vector<cCall> record(void (*draw)(double), double edge) {
  recordedCalls().clear();
  draw(edge);
  return recordedCalls();
}

// The 24 corners as multiples of h, each with its normal and texture coordinate (none for the
// first face).
struct cCorner {
  int face;
  std::array<float, 3> normal;
  std::array<float, 2> tex;
  std::array<float, 3> pos;
};
// Four rows in a row make one face, in the order the corners are sent, so both the row order and
// the grouping matter to the comparison.
const cCorner corners[24] = {
    {0, {}, {}, {-1, -1, 1}},         {0, {}, {}, {1, -1, 1}},          {0, {}, {}, {1, 1, 1}},
    {0, {}, {}, {-1, 1, 1}},          {1, {0, 0, -1}, {1, 0}, {-1, -1, -1}}, {1, {0, 0, -1}, {1, 1}, {-1, 1, -1}},
    {1, {0, 0, -1}, {0, 1}, {1, 1, -1}},   {1, {0, 0, -1}, {0, 0}, {1, -1, -1}},  {2, {0, 1, 0}, {0, 1}, {-1, 1, -1}},
    {2, {0, 1, 0}, {0, 0}, {-1, 1, 1}},    {2, {0, 1, 0}, {1, 0}, {1, 1, 1}},     {2, {0, 1, 0}, {1, 1}, {1, 1, -1}},
    {3, {0, -1, 0}, {1, 1}, {-1, -1, -1}}, {3, {0, -1, 0}, {0, 1}, {1, -1, -1}},  {3, {0, -1, 0}, {0, 0}, {1, -1, 1}},
    {3, {0, -1, 0}, {1, 0}, {-1, -1, 1}},  {4, {1, 0, 0}, {1, 0}, {1, -1, -1}},   {4, {1, 0, 0}, {1, 1}, {1, 1, -1}},
    {4, {1, 0, 0}, {0, 1}, {1, 1, 1}},     {4, {1, 0, 0}, {0, 0}, {1, -1, 1}},    {5, {-1, 0, 0}, {0, 0}, {-1, -1, -1}},
    {5, {-1, 0, 0}, {1, 0}, {-1, -1, 1}},  {5, {-1, 0, 0}, {1, 1}, {-1, 1, 1}},   {5, {-1, 0, 0}, {0, 1}, {-1, 1, -1}},
};

// One begin/end pair encloses all 24 corners, whichever primitive is asked for. With five normals
// and 20 texture coordinates that makes 53 calls.
std::vector<cCall> expected(GLenum primitive, float h) {
  std::vector<cCall> out = {{"push"}, {"begin", {static_cast<float>(primitive), 0, 0}}};
  for (int i = 0; i < 24; ++i) {
    const cCorner& c = corners[i];
    // The normal goes out once, ahead of its face's first corner: row 4 opens face 1, and at h =
    // 0.5 its vertex is (-0.5, -0.5, -0.5).
    if (c.face > 0 && i % 4 == 0) out.push_back({"normal", c.normal});
    if (c.face > 0) out.push_back({"tex", {c.tex[0], c.tex[1], 0}});
    out.push_back({"vertex", {c.pos[0] * h, c.pos[1] * h, c.pos[2] * h}});
  }
  out.push_back({"end"});
  out.push_back({"pop"});
  return out;
}

}  // namespace

TEST(Box, SendsTheFixedSequenceOfCornersNormalsAndTextureCoordinates) {
  const struct {
    double edge;
    // Half the edge. Calls are compared exactly, so 0.1 is halved in double before narrowing to
    // float. A negative edge still draws: -2 gives h = -1, which mirrors the corners but leaves
    // the normals as they are.
    float h;
  } cases[] = {{1.0, 0.5f}, {0.1, static_cast<float>(0.1 * 0.5)}, {-2.0, -1.0f}, {3.0, 1.5f}};
  for (const auto& c : cases) {
    EXPECT_EQ(record(drawBox, c.edge), expected(GL_QUADS, c.h)) << "edge " << c.edge;
    EXPECT_EQ(record(drawBoxOutline, c.edge), expected(GL_LINE_LOOP, c.h)) << "edge " << c.edge;
  }
}

// Not even the push and pop are sent. Negative zero compares equal to zero, so it counts as empty
// too.
TEST(Box, ZeroEdgeMakesNoCallAtAll) {
  EXPECT_TRUE(record(drawBox, 0.0).empty());
  EXPECT_TRUE(record(drawBoxOutline, -0.0).empty());
}

TEST(Box, FacesWindCounterClockwiseSeenFromOutside) {
  const auto sent = record(drawBox, 1.0);
  std::vector<std::array<float, 3>> v;
  for (const auto& call : sent) {
    if (call.name == "vertex") v.push_back(call.v);
  }
  // Stops here on a wrong count, because the loop below indexes up to v[22].
  ASSERT_EQ(v.size(), 24u);
  for (int f = 0; f < 6; ++f) {
    const auto& a = v[4 * f];
    const auto& b = v[4 * f + 1];
    const auto& c = v[4 * f + 2];
    const std::array<float, 3> e1 = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const std::array<float, 3> e2 = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Cross product of two edges from corner a; it points to the side from which a, b, c run
    // counter-clockwise. Face 0 gives (1, 0, 0) x (1, 1, 0) = (0, 0, 1).
    const std::array<float, 3> n = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                    e1[0] * e2[1] - e1[1] * e2[0]};
    // a and c are opposite corners, so their midpoint is the face's centre. The box surrounds the
    // origin, so a positive dot product means outward: 0.5 for face 0.
    const std::array<float, 3> centre = {(a[0] + c[0]) / 2, (a[1] + c[1]) / 2, (a[2] + c[2]) / 2};
    EXPECT_GT(n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2], 0.0f) << "face " << f;
  }
}
