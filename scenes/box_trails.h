// Orders 6 to 8, over the credits strip: two snakes of small spinning cubes. Each snake is a head
// easing towards a moving target and nine followers, each easing towards the one in front, so the
// cubes string out along the head's path. Every cube is a white outline (lines, or points from 100
// to 114 s) and a fill tinted green (first snake) or red (second), blended as 0.6 fill + dst * dst.
// The easing and the oscillators step once per drawn frame, so the paths depend on the frame rate;
// the spin, the tints and the switches follow the elapsed time. The camera looks down -z.
#pragma once

#include "display_list.h"
#include "vector3d.h"

#include <array>

class cBoxTrails {
 public:
  // Records the cube (edge 0.16) into boxList, sets 3-pixel lines and points, and the depth
  // oscillators' start.
  void init();
  // Draws the boxes from the current state, then steps it with update(t). Leaves depth test and 2D
  // texturing off, blending on with (GL_SRC_ALPHA, GL_DST_COLOR), polygons filled.
  void draw(double t);
  // The simulation step at elapsed time t (seconds); its result shows from the next frame on.
  void update(double t);

  int polygonMode = 0;  // GL_LINE or GL_POINT, for the outlines
  cVector3d head1{0, 0, -2};
  cVector3d target1{2, 0, -2};
  // Elements 0 to 8 follow the head; element 9 never moves and is never drawn.
  std::array<cVector3d, 10> trail1 = restingTrail();
  cDisplayList boxList;
  cVector3d head2{0, 0, -2};
  cVector3d target2{2, 0, -2};
  std::array<cVector3d, 10> trail2 = restingTrail();
  bool sawRising = true;  // never cleared
  bool wobbleARising = true;
  bool wobbleBRising = true;
  float wobbleA = 0;    // triangle -1..1, 0.02 an update
  float saw = 0;        // 0..2, 0.001 an update, then back to 0
  float sway = 0;       // sin(swayPhase)
  float swayPhase = 0;  // 0.8 t
  float wobbleB = 0;    // triangle -1..1, 0.01 an update
  float spin = 0;       // degrees, 100 t
  float depth2 = 0;     // triangle -3..-1, 0.02 an update: target2's z
  float depth1 = 0;     // the same for target1
  bool depth2Rising = false;
  bool depth1Rising = false;
  float pulse = 0;   // 5 t: phase of the pulsing tints
  int drawMode = 0;  // 0, 1 or 2; any other value draws nothing

 private:
  static std::array<cVector3d, 10> restingTrail();
  // The fill's level in the snake's channel: element -1 is the head, 0 to 8 the followers.
  float fillLevel(int element) const;
  // The heads, the followers 0, then 1 to 8; in each pair the farther box first.
  void drawPairs(bool outlinesOpaque) const;
  void drawPair(const cVector3d& p1, const cVector3d& p2, bool secondFirst, int element, bool outlinesOpaque) const;
  void drawTrailBox(const cVector3d& p, float r, float g, float b, bool outlineOpaque) const;
};
