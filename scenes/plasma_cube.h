// The opening effect: a still picture as a band across the middle half of a black screen, and in
// front of it a tumbling cube whose six faces are 11 x 11 grids of small squares coloured by a
// moving plasma, added faintly (alpha 0.05) without depth test so all faces shine through.
// Everything drawn is a function of the elapsed time alone.
#pragma once

#include "picture.h"

#include <array>

// The colour of a cell corner at face position (px, py) at time T (seconds), as sent to GL: red,
// green and blue unclamped (red 0.5..2.5, green 0..2, blue 0.5..1.5), alpha 0.05.
std::array<float, 4> plasmaColour(float T, float px, float py);

class cPlasmaCube {
 public:
  // Loads the band picture "Data/grusbild.bmp"; false when it cannot be read (it then draws white).
  bool init();
  // Sets black as the clear colour, draws the band, then the cube. Leaves depth test, fog and 2D
  // texturing off, blending on with (GL_SRC_ALPHA, GL_DST_ALPHA), and the cube's rotation on the
  // modelview matrix: the frame step reloads the identity.
  void draw(double t);

  cPicture picture;
  float time = 0.0f;  // t of the current draw, in single precision

 private:
  void drawBand() const;
  void drawFace() const;
};
