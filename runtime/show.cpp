// The show's global objects, all in this one file: C++ fixes construction order only within a
// translation unit, and the objects must be constructed (and announce themselves) in the show's
// order, then destroyed in reverse.
#include "show.h"

void initScenes() {}

void drawScene(eDrawStep step, double t) {
  switch (step) {
    default:
      (void)t;
      break;
  }
}
