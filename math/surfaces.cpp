/*
 * Draws two kinds of surface cell by cell, each cell a four-vertex primitive of its own, with the
 * shape asked from the caller's function at the corners. Neighbouring cells ask again for the
 * corners they share, so the function must answer alike for like arguments or gaps appear. No
 * normals are sent.
 */
#include "surfaces.h"

#include <GL/gl.h>

#include <cmath>

void drawHeightGrid(float width, float depth, float columns, float rows, tHeightFunction height, int mode) {
  // Columns and rows must be positive, and width and depth not 0: a step of 0 would keep the loops
  // from ending.
  const float dx = width / columns;
  const float dz = depth / rows;
  const float du = 1.0f / columns;
  const float dv = 1.0f / rows;
  if (-width / 2 > width / 2) return;

  float u = 0.0f;
  float v = 0.0f;
  // Inclusive bounds from the edge: the accumulated float decides whether an extra cell fits.
  for (float x = -width / 2; x <= width / 2;) {
    // With width 2 and 2 columns, x takes -1, 0 and 1: the third cell starts on the far edge and
    // reaches 2, with u going from 1 to 1.5.
    const float xNext = x + dx;
    const float uNext = u + du;
    for (float z = -depth / 2; z <= depth / 2;) {
      const float zNext = z + dz;
      const float vNext = v + dv;
      glBegin(static_cast<GLenum>(mode));
      glTexCoord2f(u, v);
      // The height function runs between glBegin and glEnd, where GL allows few calls.
      glVertex3f(x, height(x, z), z);
      glTexCoord2f(uNext, v);
      glVertex3f(xNext, height(xNext, z), z);
      glTexCoord2f(uNext, vNext);
      glVertex3f(xNext, height(xNext, zNext), zNext);
      glTexCoord2f(u, vNext);
      glVertex3f(x, height(x, zNext), zNext);
      glEnd();
      v = vNext;
      z = zNext;
    }
    v = 0.0f;
    u = uNext;
    x = xNext;
  }
}

namespace {

void revolvedCorner(tRadiusFunction radius, float s, float angle, float u, float v) {
  // Only sin and cos get radians; the radius function receives the angle in degrees.
  const double phi = angle * 0.017453277777777776;  // 3.14159 / 180
  glTexCoord2f(u, v);
  const auto x = static_cast<float>(radius(s, angle) * std::cos(phi));
  const auto z = static_cast<float>(radius(s, angle) * std::sin(phi));
  glVertex3f(x, s, z);
}

}  // namespace

void drawRevolvedSurface(float length, float rings, float sectors, tRadiusFunction radius, int mode) {
  const float dTheta = 360.0f / sectors;
  const float ds = length / rings;
  float theta = 0.0f;
  do {
    const float thetaNext = theta + dTheta;
    // Exclusive bound, unlike the grid's: length 2 with 2 rings gives s = 0 and 1 and ends at 2.
    for (float s = 0.0f; s < length;) {
      const float sNext = s + ds;
      glBegin(static_cast<GLenum>(mode));
      revolvedCorner(radius, s, theta, 0.0f, 0.0f);
      revolvedCorner(radius, s, thetaNext, 1.0f, 0.0f);
      revolvedCorner(radius, sNext, thetaNext, 1.0f, 1.0f);
      revolvedCorner(radius, sNext, theta, 0.0f, 1.0f);
      glEnd();
      s = sNext;
    }
    theta = thetaNext;
  } while (theta < 360.0f);
}
