// Triangle-mesh primitives for the models, in 3DS axes (z up). Faces wind counter-clockwise seen from
// outside; texture coordinates run 0..1 around and along each shape, with a seam of doubled vertices.
#pragma once

#include "model3ds_writer.h"

struct cPoint3 {
  float x = 0, y = 0, z = 0;
};

// Appends a UV sphere: `segments` around the z axis, `rings` from the south pole to the north pole.
void addSphere(cMesh& mesh, cPoint3 centre, float radius, int segments, int rings);

// Appends a torus around the y axis: a tube of radius `tube` whose centre line is a circle of radius
// `ring` in the x-z plane.
void addTorus(cMesh& mesh, float ring, float tube, int ringSegments, int tubeSegments);

struct cBounds {
  cPoint3 min, max;
};
cBounds boundsOf(const cModel3ds& model);

// Moves the model so that its bounding box is centred on the origin, and scales it uniformly so that
// its extent along z is `height`.
void centreAndScale(cModel3ds& model, float height);
