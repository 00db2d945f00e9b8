// An RGB picture in memory: 3 bytes per pixel in red, green, blue order, rows top first, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct cRgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 3 bytes

  cRgbImage() = default;
  cRgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, 0) {}

  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 3]; }
  const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 3]; }
};
