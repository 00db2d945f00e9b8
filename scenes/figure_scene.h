// Orders 9 to 12, first half: a background picture and three copies of the figure model stacked
// vertically, each swinging about the vertical axis at its own pace; white with black outlines.
#pragma once

#include "display_list.h"
#include "level.h"
#include "picture.h"

class cFigureScene {
 public:
  // Loads the model and the picture and records the figure into the list (GL context current).
  void init();
  // Leaves depth test on, the colour black and the line width 4 (from the list).
  void draw(double t);

  cLevel level;
  cDisplayList list;
  cPicture picture;
};

// One copy's swing about the vertical axis at its time u, in degrees: within about +-303, with a
// ripple at five times the base frequency; 0 at u = 0.
double figureSwing(double u);

// The copies from the top of the draw order: vertical offset and the copy's time at elapsed t.
struct cFigureCopy {
  float dy;
  double (*time)(double t);
};
inline constexpr cFigureCopy figureCopies[3] = {
    {0.0f, [](double t) { return t; }},
    {0.34f, [](double t) { return 0.5 * t; }},
    {-0.34f, [](double t) { return t / 1.5; }},
};
