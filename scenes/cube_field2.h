// The second cube scene (orders 13 to 16, over the greetings scroller): the box grid bobbing in
// depth and turned 190 degrees about a wandering axis, with blobs around a fixed centre point and
// two points circling in perpendicular planes.
#pragma once

#include "cube_field_grid.h"

class cCubeField2 {
 public:
  // Nothing to prepare.
  void init() {}
  // Moves the points to time t (seconds) and draws the grid; the modelview matrix is kept.
  void draw(double t);

  // The three points at u = t / 2, each component rounded to single precision.
  static tFieldPoints pointsAt(double u);
  double fieldValue(cVector3d p) const { return cubeFieldValue(attractor, falloff, p); }
  double scaledFieldValue(cVector3d p, float factor) const { return fieldValue(p) * factor; }

  tFieldPoints attractor{};
  tFalloffs falloff{1.5f, 1.2f, 1.2f};
};
