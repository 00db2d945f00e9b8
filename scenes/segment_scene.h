// Orders 9 to 12, second half: twenty faint copies of the segment model standing along the curve
// y = sin(20x) / 30 at depth -x, and a row of four hundred small boxes sliding along the same curve,
// each tilted about the x axis by the curve's slope where it sits.
#pragma once

#include "display_list.h"
#include "level.h"
#include "motion.h"

#include <vector>

class cSegmentScene {
 public:
  // Loads the model and records it into the list: dark outlines, then faint blended faces.
  void init();
  // Leaves blending on with (GL_SRC_ALPHA, GL_DST_ALPHA) and the colour (1, 1, 1, 0.1).
  void draw(double t);

  cLevel level;
  cDisplayList list;
  tuncur path;
};

// Where the copies go along the curve: 0, 0.05, ... by repeated double addition while below 1,
// which gives 20. And the boxes: -3, -2.985, ... by 0.015 while below 3, which gives 400.
std::vector<double> segmentPositions();
std::vector<double> boxPositions();

// The tilt in degrees about the x axis for the curve's slope at x (radians to degrees by 3.14159).
double curveTilt(const tuncur& path, double x);
