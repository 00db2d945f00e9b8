// What the two cube scenes share: a field of three cones around moving points, and a 16 x 16 x 16
// grid of translucent white boxes sized by it. Each box adds a tenth of white (the destination
// alpha of a framebuffer without alpha planes reads as 1), so overlapping boxes brighten.
#pragma once

#include "vector3d.h"

#include <array>

using tFieldPoints = std::array<cVector3d, 3>;
using tFalloffs = std::array<float, 3>;

// Each point adds a cone 0.5 high at the point that reaches 0 at distance 0.5 / falloff; the sum
// is capped at 1. Result in [0, 1].
double cubeFieldValue(const tFieldPoints& points, const tFalloffs& falloff, const cVector3d& p);

// The grid from -0.75 to about 0.75 on each axis, x outermost and z innermost, each box in its own
// pushed matrix with edge cubeFieldValue * 0.2. Leaves depth test off, blending on with
// (GL_SRC_ALPHA, GL_DST_ALPHA) and the colour (1, 1, 1, 0.1).
void drawCubeFieldGrid(const tFieldPoints& points, const tFalloffs& falloff);
