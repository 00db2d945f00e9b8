// Order 19: a rolling wave surface, white with black grid lines, in front of a full-screen picture
// ("Data/backdrop1.bmp"), seen from a camera that circles the origin once every 2 pi seconds at
// radius 1 and rides 0.1 above the waves, looking down -z. The waves keep their height until
// t = 133, die down over the five seconds before t = 138 and are flat from then on.
#pragma once

#include "picture.h"

// The elapsed time of the current frame in single precision, for backdropHeight (the grid drawer
// passes its callback no context); 0 before the first draw.
extern float backdropTime;

// The surface's height at (x, z) at backdropTime: (sin(T + 3x) + cos(4z + T)) / 5 times the fade,
// radians.
float backdropHeight(float x, float z);

class cBackdrop {
 public:
  // Loads the picture; false when it cannot be read (it then draws white).
  bool init();
  // Draws at elapsed time t. Sets black as the clear colour. Leaves depth test on, fog, blending and
  // 2D texturing off, 4-pixel lines, the colour black, and the camera's translations on the
  // modelview matrix.
  void draw(double t);

  cPicture picture;
};
