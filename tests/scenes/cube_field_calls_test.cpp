// What the two cube scenes send to GL: 16 x 16 x 16 grid positions from -0.75 to about 0.75, x
// outermost, each box sized by the field around the scene's three points and drawn only where the
// field is above zero.
#include "cube_field.h"
#include "cube_field2.h"
#include "gl_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct cBoxCall {
  std::array<double, 3> position;   // the grid translation
  std::vector<cGlCall> calls;       // what followed it until the box's matrix was popped
};

// The scene pushes once; each grid position is a translation at depth 2.
std::vector<cBoxCall> boxesOf(const std::vector<cGlCall>& sent) {
  std::vector<cBoxCall> boxes;
  bool inBox = false;
  for (const cGlCall& call : sent) {
    if (call.name == "Translatef" && call.depth == 2) {
      boxes.push_back({{call.args[0], call.args[1], call.args[2]}, {}});
      inBox = true;
    } else if (call.name == "PopMatrix" && call.depth == 2) {
      inBox = false;
    } else if (inBox) {
      boxes.back().calls.push_back(call);
    }
  }
  return boxes;
}

struct cScene {
  const char* name;
  std::function<std::vector<cGlCall>(double)> draw;  // records one draw at t
  std::function<tFieldPoints()> points;              // the points after that draw
  tFalloffs falloff;
};

cCubeField first;
cCubeField2 second;
const cScene scenes[] = {
    {"cCubeField", [](double t) { return recordCalls([t] { first.draw(t); }); }, [] { return first.attractor; },
     {1.5f, 2.0f, 1.75f}},
    {"cCubeField2", [](double t) { return recordCalls([t] { second.draw(t); }); }, [] { return second.attractor; },
     {1.5f, 1.2f, 1.2f}},
};

TEST(CubeFields, Draw4096GridPositionsXOutermost) {
  for (const cScene& scene : scenes) {
    for (double t : {0.0, 41.7}) {
      const std::vector<cBoxCall> boxes = boxesOf(scene.draw(t));
      ASSERT_EQ(boxes.size(), 4096u) << scene.name;
      EXPECT_EQ(boxes.front().position, (std::array<double, 3>{-0.75, -0.75, -0.75})) << scene.name;
      for (double c : boxes.back().position) EXPECT_NEAR(c, 0.75, 1e-6) << scene.name;
      // The 16 values of an axis, as z takes them in the first row.
      std::array<double, 16> values{};
      for (int i = 0; i < 16; ++i) values[i] = boxes[i].position[2];
      for (int i = 1; i < 16; ++i) EXPECT_NEAR(values[i] - values[i - 1], 0.1, 1e-6) << scene.name << " " << i;
      for (std::size_t k = 0; k < boxes.size(); ++k) {
        const std::array<double, 3> expected{values[k / 256], values[k / 16 % 16], values[k % 16]};
        ASSERT_EQ(boxes[k].position, expected) << scene.name << " box " << k;
      }
    }
  }
}

TEST(CubeFields, PointsAtTimeZero) {
  const std::array<tFieldPoints, 2> expected = {
      {{cVector3d(0, 0.5, 0), cVector3d(0, -0.5, 0), cVector3d(0, 0, 0.5)},
       {cVector3d(0, 0.5, 0), cVector3d(0, 0, 0), cVector3d(0, 0, 0.5)}}};
  for (int s = 0; s < 2; ++s) {
    scenes[s].draw(0.0);
    const tFieldPoints points = scenes[s].points();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(points[i].x, expected[s][i].x) << scenes[s].name << " point " << i;
      EXPECT_EQ(points[i].y, expected[s][i].y) << scenes[s].name << " point " << i;
      EXPECT_EQ(points[i].z, expected[s][i].z) << scenes[s].name << " point " << i;
    }
  }
}

TEST(CubeFields, PointsMoveOnTheirPaths) {
  for (double t : {0.6, 2.3, 77.0}) {
    first.draw(t);
    // The first scene's second point mirrors its first through the centre.
    EXPECT_EQ(first.attractor[1].x, -first.attractor[0].x) << t;
    EXPECT_EQ(first.attractor[1].y, -first.attractor[0].y) << t;
    EXPECT_EQ(first.attractor[1].z, -first.attractor[0].z) << t;
    // The second scene's middle point stays at the centre; the others circle it at 0.5, one in
    // the z = 0 plane and one in the x = 0 plane.
    second.draw(t);
    EXPECT_EQ(second.attractor[1].length(), 0.0) << t;
    EXPECT_NEAR(second.attractor[0].length(), 0.5, 1e-7) << t;
    EXPECT_EQ(second.attractor[0].z, 0.0) << t;
    EXPECT_NEAR(second.attractor[2].length(), 0.5, 1e-7) << t;
    EXPECT_EQ(second.attractor[2].x, 0.0) << t;
    // The points turn: the same time always gives the same place, a later one another place.
    const cVector3d before = second.attractor[0];
    second.draw(t + 0.1);
    EXPECT_GT((second.attractor[0] - before).length(), 0.01) << t;
  }
}

// The field at a point from the points and falloffs, computed here from its definition.
double field(const tFieldPoints& points, const tFalloffs& falloff, const cVector3d& p) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += std::max(0.0, 0.5 - falloff[i] * (points[i] - p).length());
  return std::min(1.0, sum);
}

TEST(CubeFields, EachBoxIsSizedByTheFieldAndSkippedWhereItIsZero) {
  for (const cScene& scene : scenes) {
    for (double t : {0.0, 5.5}) {
      const std::vector<cBoxCall> boxes = boxesOf(scene.draw(t));
      const tFieldPoints points = scene.points();
      ASSERT_EQ(boxes.size(), 4096u);
      int drawn = 0;
      for (const cBoxCall& box : boxes) {
        const std::vector<cGlCall>& c = box.calls;
        ASSERT_GE(c.size(), 4u);
        EXPECT_EQ(c[0].name, "Disable");
        EXPECT_EQ(c[0].args, std::vector<double>{GL_DEPTH_TEST});
        EXPECT_EQ(c[1].name, "Enable");
        EXPECT_EQ(c[1].args, std::vector<double>{GL_BLEND});
        EXPECT_EQ(c[2].name, "BlendFunc");
        EXPECT_EQ(c[2].args, (std::vector<double>{GL_SRC_ALPHA, GL_DST_ALPHA}));
        EXPECT_EQ(c[3].name, "Color4f");
        EXPECT_EQ(c[3].args, (std::vector<double>{1, 1, 1, 0.1f}));

        const cVector3d p(box.position[0], box.position[1], box.position[2]);
        const double edge = 0.2 * field(points, scene.falloff, p);
        const std::vector<cPrimitive> quads = primitives(c);
        if (edge == 0) {
          EXPECT_TRUE(quads.empty()) << scene.name << " at " << p.x << "," << p.y << "," << p.z;
          continue;
        }
        ++drawn;
        ASSERT_EQ(quads.size(), 1u);
        ASSERT_EQ(quads[0].vertices.size(), 24u);
        // The first corner is (-h, -h, h).
        EXPECT_NEAR(-2 * quads[0].vertices[0].args[0], edge, 1e-6) << scene.name;
        EXPECT_NEAR(2 * quads[0].vertices[0].args[2], edge, 1e-6) << scene.name;
      }
      EXPECT_GT(drawn, 0) << scene.name << " at " << t;
      EXPECT_LT(drawn, 4096) << scene.name << " at " << t;
    }
  }
}

TEST(CubeFields, TheGridIsPlacedInFrontOfTheCamera) {
  // The first scene sits one unit in front; the second bobs between 1.5 and 3.5 units away and is
  // turned 190 degrees about an axis that wanders with time.
  const std::vector<cGlCall> firstCalls = scenes[0].draw(0.0);
  const std::vector<cGlCall> secondCalls = scenes[1].draw(0.0);
  auto atDepth1 = [](const std::vector<cGlCall>& calls) {
    std::vector<cGlCall> out;
    for (const cGlCall& call : calls) {
      if (call.depth == 1 && (call.name == "Translatef" || call.name == "Rotatef")) out.push_back(call);
    }
    return out;
  };
  const std::vector<cGlCall> placeFirst = atDepth1(firstCalls);
  ASSERT_EQ(placeFirst.size(), 1u);
  EXPECT_EQ(placeFirst[0].args, (std::vector<double>{0, 0, -1}));
  const std::vector<cGlCall> placeSecond = atDepth1(secondCalls);
  ASSERT_EQ(placeSecond.size(), 2u);
  EXPECT_EQ(placeSecond[0].name, "Translatef");
  EXPECT_EQ(placeSecond[0].args, (std::vector<double>{0, 0, -2.5}));
  EXPECT_EQ(placeSecond[1].name, "Rotatef");
  ASSERT_EQ(placeSecond[1].args.size(), 4u);
  EXPECT_EQ(placeSecond[1].args[0], 190.0);
  EXPECT_EQ(placeSecond[1].args[1], 0.5);
  EXPECT_EQ(placeSecond[1].args[2], 1.0);
  EXPECT_NEAR(placeSecond[1].args[3], (std::sin(2.0) + 1) * 0.5, 1e-7);
  // Both scenes give the modelview matrix back as they found it.
  for (const auto* calls : {&firstCalls, &secondCalls}) {
    EXPECT_EQ(calls->front().name, "PushMatrix");
    EXPECT_EQ(calls->back().name, "PopMatrix");
    EXPECT_EQ(calls->back().depth, 1);
  }
}

TEST(CubeFields, FieldIsASumOfConesCappedAtOne) {
  const cVector3d far(5, 5, 5), origin;
  const struct {
    tFieldPoints points;
    cVector3d at;
    double value;
  } cases[] = {
      {{origin, far, far}, origin, 0.5},                        // at a point: the cone's top
      {{origin, far, far}, cVector3d(0.2, 0, 0), 0.2},          // 0.5 - 1.5 * 0.2
      {{origin, far, far}, cVector3d(0, 0.4, 0), 0.0},          // past 0.5 / 1.5
      {{far, origin, far}, cVector3d(0, 0, -0.1), 0.3},         // the second point's falloff is 2
      {{origin, origin, far}, origin, 1.0},                     // two cones add up to the cap
      {{origin, origin, origin}, origin, 1.0},                  // three would be 1.5: capped
      {{origin, origin, origin}, cVector3d(0, 0.2, 0), 0.45},   // 0.2 + 0.1 + 0.15
  };
  cCubeField scene;
  for (const auto& c : cases) {
    scene.attractor = c.points;
    EXPECT_NEAR(scene.fieldValue(c.at), c.value, 1e-7) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_NEAR(scene.scaledFieldValue(c.at, 0.2f), c.value * 0.2, 1e-7);
  }
}

}  // namespace
