// The first cube scene (orders 4 and 5, over the logo scroller): the box grid one unit in front of
// the camera, with blobs of larger boxes around three points that circle the centre.
#pragma once

#include "cube_field_grid.h"
#include "picture.h"

class cCubeField {
 public:
  // Nothing to prepare.
  void init() {}
  // Moves the points to time t (seconds) and draws the grid; the modelview matrix is kept.
  void draw(double t);

  // The three points at u = t / 2, each component rounded to single precision.
  static tFieldPoints pointsAt(double u);
  double fieldValue(cVector3d p) const { return cubeFieldValue(attractor, falloff, p); }
  double scaledFieldValue(cVector3d p, float factor) const { return fieldValue(p) * factor; }

  // Never loaded or drawn; its raster still announces itself at start-up and at exit.
  cPicture picture;
  tFieldPoints attractor{};
  tFalloffs falloff{1.5f, 2.0f, 1.75f};
};
