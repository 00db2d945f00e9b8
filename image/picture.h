// A BMP picture and the texture that shows it, drawn as one quad over the whole screen: the
// rectangle (+-0.64, +-0.48) at z = -0.75 that the window's projection fits to a 4:3 screen.
// The intro and final pictures are nothing else; several scenes draw one as their background.
#pragma once

#include "raster.h"
#include "texture.h"

class cPicture {
 public:
  cPicture() = default;
  cPicture(const cPicture&) = delete;
  cPicture& operator=(const cPicture&) = delete;

  // Reads the file and makes its texture; says "loading <path> ok". False, with only the reader's
  // messages, when the file cannot be read; the picture then draws white.
  bool load(const char* path);
  // Draws the picture opaquely over the screen, whatever the modelview matrix holds. Blending stays
  // off, so alpha shows nowhere; it is left in the current colour. Leaves depth test, fog,
  // blending and 2D texturing off, and the blend function (GL_SRC_ALPHA, GL_DST_COLOR) in place
  // for later steps that switch blending on.
  void draw(double alpha) const;

  cRaster2 image;
  cTexture texture;
};
