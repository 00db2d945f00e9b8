// What the plasma cube sends to GL: the band first, then six faces of 11 x 11 cells that close up
// into the cube [-0.5, 0.6]^3, with the plasma's colours at the cell corners.
#include "gl_calls.h"
#include "plasma_cube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cellsPerFace = 121;

std::vector<cPrimitive> drawAt(cPlasmaCube& cube, double t) {
  return primitives(recordCalls([&] { cube.draw(t); }));
}

TEST(PlasmaCube, TheBandComesFirstThen121QuadsPerFaceAnd726PerFrame) {
  cPlasmaCube cube;
  for (double t : {0.0, 1.8, 37.25}) {
    const std::vector<cPrimitive> sent = drawAt(cube, t);
    ASSERT_EQ(sent.size(), 1u + 6 * cellsPerFace) << t;
    for (const cPrimitive& p : sent) {
      EXPECT_EQ(p.mode, static_cast<GLenum>(GL_QUADS));
      EXPECT_EQ(p.vertices.size(), 4u);
    }
    // The band: full width, middle half of the height, at the screen rectangle's depth.
    const std::array<std::array<double, 3>, 4> band = {
        {{-0.64, 0.24, -0.75}, {0.64, 0.24, -0.75}, {0.64, -0.24, -0.75}, {-0.64, -0.24, -0.75}}};
    for (int i = 0; i < 4; ++i) {
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(sent[0].vertices[i].eye[c], band[i][c], 1e-6) << t;
      EXPECT_EQ(sent[0].vertices[i].colour, (std::array<float, 4>{1, 1, 1, 1}));
    }
  }
}

// At t = 0 the cube is not turned: the frame the faces are laid out in is the eye frame moved
// back by 2. Each face lies in its plane, spans -0.5 to 0.6 in the other two axes, and runs its
// local x and y along the axes given.
TEST(PlasmaCube, TheSixFacesCloseUpIntoTheCube) {
  struct cFace {
    int normalAxis;
    double plane;
    int alongX, alongY;
  };
  const cFace faces[6] = {{2, 0.6, 0, 1}, {2, -0.5, 0, 1}, {1, 0.6, 0, 2},
                          {1, -0.5, 0, 2}, {0, -0.5, 1, 2}, {0, 0.6, 1, 2}};
  cPlasmaCube cube;
  const std::vector<cPrimitive> sent = drawAt(cube, 0.0);
  ASSERT_EQ(sent.size(), 1u + 6 * cellsPerFace);
  auto local = [](const cGlCall& vertex) {
    return std::array<double, 3>{vertex.eye[0], vertex.eye[1], vertex.eye[2] + 2.0};
  };
  for (int f = 0; f < 6; ++f) {
    const cFace& face = faces[f];
    std::array<double, 3> low{9, 9, 9}, high{-9, -9, -9};
    for (int cell = 0; cell < cellsPerFace; ++cell) {
      for (const cGlCall& vertex : sent[1 + f * cellsPerFace + cell].vertices) {
        const auto p = local(vertex);
        EXPECT_NEAR(p[face.normalAxis], face.plane, 1e-5) << "face " << f + 1 << " cell " << cell;
        for (int c = 0; c < 3; ++c) {
          low[c] = std::min(low[c], p[c]);
          high[c] = std::max(high[c], p[c]);
        }
      }
    }
    for (int axis : {face.alongX, face.alongY}) {
      EXPECT_NEAR(low[axis], -0.5, 1e-5) << "face " << f + 1 << " axis " << axis;
      EXPECT_NEAR(high[axis], 0.6, 1e-5) << "face " << f + 1 << " axis " << axis;
    }
    const auto& first = sent[1 + f * cellsPerFace].vertices;
    const auto origin = local(first[0]), right = local(first[1]), up = local(first[3]);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(right[c] - origin[c], c == face.alongX ? 0.1 : 0.0, 1e-5) << "face " << f + 1;
      EXPECT_NEAR(up[c] - origin[c], c == face.alongY ? 0.1 : 0.0, 1e-5) << "face " << f + 1;
    }
  }
}

TEST(PlasmaCube, CornerColoursAtTimeZero) {
  cPlasmaCube cube;
  const std::vector<cPrimitive> sent = drawAt(cube, 0.0);
  ASSERT_EQ(sent.size(), 1u + 6 * cellsPerFace);
  for (int f = 0; f < 6; ++f) {
    // Every face starts at face position (-0.5, -0.5).
    const std::array<float, 4> corner = sent[1 + f * cellsPerFace].vertices[0].colour;
    EXPECT_NEAR(corner[0], 1.039, 5e-4) << "face " << f + 1;
    EXPECT_NEAR(corner[1], 1.592, 5e-4) << "face " << f + 1;
    EXPECT_EQ(corner[3], 0.05f);
    for (int cell = 0; cell < cellsPerFace; ++cell) {
      const auto& quad = sent[1 + f * cellsPerFace + cell].vertices;
      for (const cGlCall& vertex : quad) EXPECT_FLOAT_EQ(vertex.colour[2], 1.0f);
      // Cells go up a column, then on to the next; a corner shared with the next cell up or to the
      // right has the same colour there.
      if (cell % 11 != 10) {
        EXPECT_EQ(quad[3].colour, sent[1 + f * cellsPerFace + cell + 1].vertices[0].colour) << "cell " << cell;
      }
      if (cell < cellsPerFace - 11) {
        EXPECT_EQ(quad[1].colour, sent[1 + f * cellsPerFace + cell + 11].vertices[0].colour) << "cell " << cell;
      }
    }
  }
}

// Blue is the same for every corner of a frame and pulses between 0.5 and 1.5; red stays within
// 0.5 to 2.5 and green within 0 to 2, unclamped.
TEST(PlasmaColour, BluePulsesWithTimeAlone) {
  const struct {
    float T;
    double blue;
  } cases[] = {{0.0f, 1.0}, {static_cast<float>(0.3 * M_PI), 0.5}, {static_cast<float>(0.1 * M_PI), 1.5}};
  for (const auto& c : cases) {
    for (float px = -0.5f; px < 0.65f; px += 0.1f) {
      for (float py = -0.5f; py < 0.65f; py += 0.1f) {
        const std::array<float, 4> colour = plasmaColour(c.T, px, py);
        EXPECT_NEAR(colour[2], c.blue, 1e-6) << c.T;
        EXPECT_EQ(colour[3], 0.05f);
        EXPECT_TRUE(colour[0] >= 0.5f && colour[0] <= 2.5f) << colour[0];
        EXPECT_TRUE(colour[1] >= 0.0f && colour[1] <= 2.0f) << colour[1];
      }
    }
  }
}

TEST(PlasmaCube, TurnsFiftyDegreesASecondAboutTheDiagonal) {
  cPlasmaCube cube;
  const std::vector<cGlCall> sent = recordCalls([&] { cube.draw(1.8); });
  const std::vector<cGlCall> turns = callsNamed(sent, "Rotatef");
  ASSERT_FALSE(turns.empty());
  EXPECT_EQ(turns[0].depth, 0) << "the cube frame is set on the frame's own matrix";
  EXPECT_NEAR(turns[0].args[0], 90.0, 1e-4);
  EXPECT_EQ(turns[0].args[1], 0.0);
  EXPECT_EQ(turns[0].args[2], 1.0);
  EXPECT_EQ(turns[0].args[3], 1.0);
  EXPECT_EQ(cube.time, 1.8f);
}

}  // namespace
