// A wide picture sliding right to left at constant speed over a black background: the logo strip
// and the credits strip. The scroll starts at the first drawn frame, whatever the elapsed time.
// x runs right, in units of the screen-filling rectangle (one screen width is 1.28).
#pragma once

#include "picture.h"

// What tells the two strips apart.
struct cScrollerStrip {
  const char* path;
  double speed;   // units per second, leftwards
  float right;    // x of the quad's right edge at the start; the left edge is the screen's (-0.64)
  float sMax;     // how much of the picture's width the quad shows
};

inline constexpr cScrollerStrip logoStrip{"Data/demologo.bmp", 0.275, 4.48f, 1.0f};
// Only the first 96.5% of the credits picture shows, stretched over the whole strip.
inline constexpr cScrollerStrip creditsStrip{"Data/scroller_credits.bmp", 0.52, 9.6f, 0.965f};

// How far a strip has moved (negative: leftwards) at t, for a scroll that started at `start`,
// rounded to single precision as it is drawn.
float scrollOffset(double t, double start, double speed);

class cScroller {
 public:
  explicit cScroller(const cScrollerStrip& strip) : strip_(strip) {}

  // Loads the picture ("loading <path> ok" when it could be read; it draws white otherwise) and
  // waits for the first draw.
  bool init();
  // Draws the strip at its offset for t (seconds); the first call fixes the start. Sets black as
  // the clear colour. Leaves depth test, fog, blending and 2D texturing off, the blend function
  // (GL_SRC_ALPHA, GL_DST_COLOR), the colour white, and the modelview matrix as it was.
  void draw(double t);

  cPicture picture;
  bool started = false;
  double scrollStart = 0.0;

 private:
  cScrollerStrip strip_;
};
