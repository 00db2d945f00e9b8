// The texture record the scenes draw with: points at a raster, makes its GL texture once (linear
// filtering, GL's default wrap), and binds it. RGB, 8 bits per channel, one level, uploaded as the
// raster holds it, so the raster's sides must be powers of two for OpenGL 1.x; a raster with a side
// over the GL's texture limit is shrunk to fit first (same aspect, box filter), said once on
// standard output.
#pragma once

#include "raster.h"

#include <cstdint>

class cTexture {
 public:
  // The GL texture's name; 0 when the raster has no pixels. Makes the texture only once; leaves it
  // bound with 2D texturing disabled.
  unsigned make();
  // Deletes the texture if it was made. Nothing in the show calls it: its textures last the run.
  void release();
  // Enables 2D texturing and binds the texture, or GL's default texture 0 if never made.
  void bind() const;

  cRaster2* raster = nullptr;  // not owned; read only by make
  unsigned name = 0;
  float scale[2] = {1.0f, 1.0f};  // set here and not used
  std::uint32_t reserved[3] = {};  // set here and not used
  bool made = false;
};
