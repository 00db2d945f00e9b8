/*
 * Places two moving points around a fixed one and draws the shared grid under a time-dependent
 * shift and turn.
 */
#include "cube_field2.h"

#include <GL/gl.h>

#include <cmath>

namespace {

cVector3d singlePrecision(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

tFieldPoints cCubeField2::pointsAt(double u) {
  using std::cos, std::sin;
  return {singlePrecision(0.5 * sin(4 * u), 0.5 * cos(4 * u), 0.0), cVector3d(),
          singlePrecision(0.0, 0.5 * sin(4 * u), 0.5 * cos(4 * u))};
}

void cCubeField2::draw(double t) {
  using std::cos, std::sin;
  const double u = t * 0.5;
  glPushMatrix();
  // The sine takes z between -3.5 and -1.5.
  glTranslatef(0.0f, 0.0f, static_cast<float>(sin(3 * u) - 2.5));
  // The axis cannot vanish: its x is 0 only where sin(u) = -1, and there cos(u) = 0 makes y 0.5.
  glRotatef(190.0f, static_cast<float>((sin(u) + 1) * 0.5), static_cast<float>((cos(u) + 1) * 0.5),
            static_cast<float>((sin(u + 2) + 1) * 0.5));
  attractor = pointsAt(u);
  drawCubeFieldGrid(attractor, falloff);
  glPopMatrix();
}
