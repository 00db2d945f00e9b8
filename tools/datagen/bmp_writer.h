// Writes uncompressed 24-bit Windows bitmaps: a 14-byte file header and a 40-byte info header, then
// the pixels in blue, green, red order, bottom row first, each row padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "rgb_image.h"

std::vector<std::uint8_t> encodeBmp(const cRgbImage& image);
