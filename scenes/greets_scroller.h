// The greetings strip: two pictures side by side, the left one 4 screen widths long and the right
// one 2, sliding right to left at 0.225 units per second (one screen width is 1.28) over a black
// background. The scroll starts at the first drawn frame, whatever the elapsed time.
#pragma once

#include "raster.h"
#include "texture.h"

class cGreetsScroller {
 public:
  static constexpr const char* leftPath = "Data/scroller_greets_left.bmp";
  static constexpr const char* rightPath = "Data/scroller_greets_right.bmp";
  static constexpr double speed = 0.225;

  // Loads both pictures, then says "loading <path> ok" for each one that could be read (one that
  // could not draws white), makes the textures and waits for the first draw.
  void init();
  // Draws both parts at their offset for t (seconds); the first call fixes the start. Sets black as
  // the clear colour. Leaves depth test, fog, blending and 2D texturing off, the blend function
  // (GL_SRC_ALPHA, GL_DST_COLOR), the colour white, and the modelview matrix as it was.
  void draw(double t);

  cRaster2 leftRaster;
  cRaster2 rightRaster;
  cTexture leftTexture;
  cTexture rightTexture;
  bool started = false;
  double scrollStart = 0.0;
};
