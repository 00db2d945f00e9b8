// The pixel record of a raster: 3 bytes per pixel in red, green, blue order, rows one after
// another with no padding. Images read from BMP files have their bottom row first, which is the
// first row of a GL texture image.
#pragma once

#include <cstdint>
#include <memory>

struct cRasterData {
  std::uint32_t sizeX = 0;
  std::uint32_t sizeY = 0;
  std::unique_ptr<unsigned char[]> data;  // 3 * sizeX * sizeY bytes, or null
};
