// The show's global objects, all in this one file: C++ fixes construction order only within a
// translation unit, and the objects must be constructed (and announce themselves) in the show's
// order, then destroyed in reverse.
#include "show.h"

cPicture introPicture1;
cPicture introPicture2;
// Every later scene goes between here and the final picture, which is constructed last.
cPicture finalPicture;

void initScenes() {
  introPicture1.load("Data/introbild1.bmp");
  introPicture2.load("Data/introbild2.bmp");
}

void drawScene(eDrawStep step, double t) {
  switch (step) {
    case eDrawStep::introPicture1:
      introPicture1.draw(1.0);
      break;
    case eDrawStep::introPicture2:
      introPicture2.draw(1.0);
      break;
    case eDrawStep::finalPicture:
      finalPicture.draw(t);
      break;
    default:
      break;
  }
}
