#include "models.h"

#include <vector>

#include "mesh_shapes.h"

namespace {

// Coarse spheres on purpose: the figure scene outlines every triangle with 4-pixel black lines, so
// small facets would turn the figure black.
constexpr int sphereSegments = 8;
constexpr int sphereRings = 6;

struct cBall {
  cPoint3 centre;
  float radius;
};

cMesh meshOfBalls(const char* name, const std::vector<cBall>& balls) {
  cMesh mesh;
  mesh.name = name;
  for (const cBall& ball : balls) addSphere(mesh, ball.centre, ball.radius, sphereSegments, sphereRings);
  return mesh;
}

// One side's limb, or its mirror image across the x = 0 plane.
cMesh limb(const char* name, const std::vector<cBall>& balls, bool mirror) {
  cMesh mesh;
  mesh.name = name;
  for (const cBall& b : balls) {
    const cPoint3 c{mirror ? -b.centre.x : b.centre.x, b.centre.y, b.centre.z};
    addSphere(mesh, c, b.radius, sphereSegments, sphereRings);
  }
  return mesh;
}

}  // namespace

cModel3ds makeFigureModel() {
  // Drawn in rough units with the feet near z = -100 and the head near z = 100; centreAndScale then
  // makes it 100 tall and centred: the scene stacks three copies 0.34 apart at a scale of 0.0033,
  // so a figure just under 103 units fills the screen's height without the copies overlapping.
  const std::vector<cBall> arm = {
      {{38, 0, 50}, 15}, {{50, 2, 30}, 13}, {{58, 4, 11}, 12}, {{64, 6, -8}, 13}};
  const std::vector<cBall> leg = {
      {{15, 0, -42}, 17}, {{17, 0, -62}, 14}, {{18, 2, -80}, 12}, {{19, 9, -92}, 11}};

  cModel3ds model;
  model.materials.push_back({"klot", figureTextureFile});
  model.meshes.push_back(meshOfBalls("head", {{{0, 0, 76}, 23}}));
  model.meshes.push_back(meshOfBalls("torso", {{{0, 0, 40}, 30}, {{0, 2, 12}, 27}, {{0, 0, -16}, 25}}));
  model.meshes.push_back(limb("arm_left", arm, false));
  model.meshes.push_back(limb("arm_right", arm, true));
  model.meshes.push_back(limb("leg_left", leg, false));
  model.meshes.push_back(limb("leg_right", leg, true));
  centreAndScale(model, 100.0f);
  return model;
}

cModel3ds makeSegmentModel() {
  cModel3ds model;
  model.materials.push_back({"ring", segmentTextureFile});
  cMesh ring;
  ring.name = "segment";
  addTorus(ring, 900.0f, 100.0f, 24, 8);
  model.meshes.push_back(std::move(ring));
  return model;
}
