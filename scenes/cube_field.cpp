/*
 * Derives three points from half the elapsed time, stores them in the object and passes them to
 * the shared grid, so fieldValue answers for the last drawn frame.
 */
#include "cube_field.h"

#include <GL/gl.h>

#include <cmath>

namespace {

cVector3d singlePrecision(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

tFieldPoints cCubeField::pointsAt(double u) {
  using std::cos, std::sin;
  // The second point is the first negated, so the pair stays mirrored about the centre.
  return {singlePrecision(0.5 * sin(4 * u), 0.5 * cos(3 * u), 0.5 * sin(3 * u)),
          singlePrecision(-0.5 * sin(4 * u), -0.5 * cos(3 * u), -0.5 * sin(3 * u)),
          singlePrecision(0.5 * sin(3 * u), -0.5 * sin(2 * u), 0.5 * cos(4 * u))};
}

void cCubeField::draw(double t) {
  const double u = t * 0.5;
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, -1.0f);
  attractor = pointsAt(u);
  drawCubeFieldGrid(attractor, falloff);
  glPopMatrix();
}
