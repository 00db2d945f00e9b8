// Orders 17 and 18: the viewer flies back and forth inside a white tube with a three-lobed
// cross-section, fogged to white with distance, with a black wire-frame copy turning inside it,
// over a full-screen picture ("Data/TempBild.bmp"). The solid tube is recorded once; the wire-frame
// is made every frame, since its radius depends on the time. Angles of the radius functions are in
// degrees; the tube's axis is +y until the draw step turns it into the screen.
#pragma once

#include "display_list.h"
#include "picture.h"

// Elapsed seconds of the latest tunnel draw: wireRadius is called through a plain function pointer.
extern double tunnelTime;

// The solid tube's radius, 0.1 to 0.3 with three lobes around the axis; s is not used.
float tunnelRadius(float s, float theta);
// The same shape with the angle shifted by 40 sin(tunnelTime) degrees.
float wireRadius(float s, float theta);

class cTunnel {
 public:
  // Loads the picture and records the solid tube into the list.
  void init();
  // Draws at elapsed time t. Sets white as the clear colour. Leaves linear white fog on (0.01 to 1),
  // depth test, blending and 2D texturing off, 4-pixel lines, the colour black, and its four
  // transformations on the modelview matrix: nothing is pushed.
  void draw(double t);

  cDisplayList list;
  cPicture picture;
};
