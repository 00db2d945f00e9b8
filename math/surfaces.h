// Surfaces whose shape comes from a callback, drawn cell by cell in immediate mode (one
// glBegin/glEnd per cell with the caller's primitive mode). Positions, counts and increments are
// single-precision floats accumulated step by step, so a grid can have one cell more than asked.
// The caller owns every GL state; these only send texture coordinates and vertices.
#pragma once

#include "vector3d.h"

// Height y at grid position (x, z).
using tHeightFunction = float (*)(float x, float z);
// Distance from the y axis at position s along it and angle (degrees, 0 up to 360).
using tRadiusFunction = float (*)(float s, float angle);

// A width x depth grid centred on the origin in the xz plane, y = height(x, z); the texture runs
// 0..1 over the nominal grid. Nothing for a negative or NaN width.
void drawHeightGrid(float width, float depth, float columns, float rows, tHeightFunction height, int mode);

// A surface of revolution along +y from 0 to about length, angle measured from +x towards +z;
// every cell carries the whole texture.
void drawRevolvedSurface(float length, float rings, float sectors, tRadiusFunction radius, int mode);

// a + t (c - b), per component in double precision; with a = b it moves a the fraction t towards c.
inline cVector3d interpolate(cVector3d a, cVector3d b, cVector3d c, float t) {
  const double k = t;
  return {a.x + k * (c.x - b.x), a.y + k * (c.y - b.y), a.z + k * (c.z - b.z)};
}
