// Orders 20 to 23: a camera glides along a winding street of 400 box-shaped houses on a flat white
// ground with a black grid, in front of a full-screen picture ("Data/backdrop1.bmp"). Each house
// shoots up just ahead of the camera and, once the camera has passed it, topples about a random
// axis and sinks. From 17 s of scene time the camera turns, and from 20.14159 s it looks back.
// The scene's clock starts at its first drawn frame. The street runs along -z; x = -curve(d) is
// its centre line at distance d; the turn is in degrees about +y.
#pragma once

#include "display_list.h"
#include "motion.h"
#include "picture.h"

#include <array>

// One house; single precision throughout.
struct cHouse {
  float offsetX = 0;     // stands at x = -offsetX
  float distance = 0;    // d along the street: stands at z = -d
  float baseSize = 0;    // edge in x and z; may be negative (the same box, mirrored)
  float fullHeight = 0;  // edge in y once risen; may be negative
  float axisX = 0;       // the toppling axis (axisX, 0, axisZ)
  float axisZ = 0;
  float drop = 0;  // how fast it sinks while toppling
};

// The ground's height function: flat.
float flatHeight(float x, float z);

// How far a house has risen and toppled, from its distance along the street and the scene time.
struct cHousePose {
  float e = 0;     // 1 + 30 (s/10 + 0.5 - distance - 0.8): 1 when fully risen, above 15 toppling
  float rise = 0;  // e clamped to 0..1: the fraction of the full height
  bool toppling = false;
};
cHousePose housePose(float distance, double sceneTime);

class cStreet {
 public:
  static constexpr int rows = 100;
  static constexpr int slots = 4;  // 0 and 1 on one side of the centre line, 2 and 3 on the other

  // Says what it does, loads the picture, places the houses from libc's rand() (six calls a house,
  // in a fixed order) and records the ground.
  void init();
  // Draws at elapsed time t; the first call starts the scene's clock. Leaves depth test on, fog,
  // blending and 2D texturing off, 4-pixel lines, the colour black, and the modelview matrix as it
  // was.
  void draw(double t);

  // The camera's turn (degrees about +y) and travel at scene time s, as the draw step applies them.
  float cameraAngle(double s) const;
  std::array<float, 3> cameraTranslation(double s) const;

  cDisplayList ground;
  std::array<std::array<cHouse, slots>, rows> houses{};  // [row][slot]
  cCurve1 curve;
  cCamAngle camAngle;
  bool started = false;
  double startTime = 0.0;
  cPicture picture;

 private:
  void placeHouses();
  void recordGround();
};
