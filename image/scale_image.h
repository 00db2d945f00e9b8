// Shrinking an RGB image (3 bytes a pixel, rows unpadded) to fit a largest side, for a GL whose
// textures cannot hold it whole.
#pragma once

#include <memory>

struct cImageSize {
  unsigned width = 0;
  unsigned height = 0;
};

// The size with the same aspect whose longer side is `limit` (each side at least 1), or the size
// itself when both sides are within it or either is 0.
cImageSize fitWithin(cImageSize size, unsigned limit);

// Box filter: each new pixel is the area-weighted mean of the source pixels it covers, as
// gluScaleImage shrinks. Both sizes non-zero.
std::unique_ptr<unsigned char[]> scaleRgb(const unsigned char* pixels, cImageSize from, cImageSize to);
