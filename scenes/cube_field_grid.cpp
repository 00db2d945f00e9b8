/*
 * Evaluates the field once per grid position and draws a box whose edge follows the result; the
 * callers own the points and falloffs, and nothing is kept between calls.
 */
#include "cube_field_grid.h"

#include "box.h"

#include <GL/gl.h>

#include <algorithm>

double cubeFieldValue(const tFieldPoints& points, const tFalloffs& falloff, const cVector3d& p) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Falloff 2 at distance 0.1 gives 0.5 - 0.2 = 0.3. Beyond distance 0.25 the cone is negative,
    // and the max below keeps a far point from lowering the sum.
    const auto cone = static_cast<float>(0.5 - falloff[i] * (points[i] - p).length());
    sum += std::max(0.0f, cone);
  }
  return std::min(1.0, std::max(0.0, static_cast<double>(sum)));
}

void drawCubeFieldGrid(const tFieldPoints& points, const tFalloffs& falloff) {
  // Stepping 0.1 in double precision from -0.75 ends a rounding error below 0.75, so each axis
  // gets 16 positions; -0.75 + 0.1 * i against the same bound would give 15.
  double x = -0.75;
  do {
    double y = -0.75;
    do {
      double z = -0.75;
      do {
        const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
        glPushMatrix();
        glTranslatef(fx, fy, fz);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
        glColor4f(1.0f, 1.0f, 1.0f, 0.1f);
        // A field of 1 gives edge 0.2, twice the grid step, so neighbouring boxes overlap there; a
        // field of 0 gives edge 0.
        drawBox(cubeFieldValue(points, falloff, cVector3d(fx, fy, fz)) * 0.2f);
        glPopMatrix();
        z += 0.1;
      } while (z < 0.75);
      y += 0.1;
    } while (y < 0.75);
    x += 0.1;
  } while (x < 0.75);
}
