// An 8-bit RGB picture in memory, rows top first, unpadded (as readRgb gives frames and writePng
// takes them). In its own namespace: the data generator, linked into the same test programs, has a
// picture type of the same name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace capture {

struct cRgbImage {
  struct cPixel {
    std::uint8_t r, g, b;
    bool operator==(const cPixel&) const = default;
  };

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  cRgbImage() = default;
  cRgbImage(int w, int h, cPixel fill = {0, 0, 0}) : width(w), height(h) {
    rgb.reserve(static_cast<std::size_t>(w) * h * 3);
    for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {fill.r, fill.g, fill.b});
  }
  cRgbImage(int w, int h, std::vector<std::uint8_t> pixels) : width(w), height(h), rgb(std::move(pixels)) {}

  std::size_t at(int x, int y) const { return 3 * (static_cast<std::size_t>(y) * width + x); }
  cPixel pixel(int x, int y) const {
    const std::size_t i = at(x, y);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  void set(int x, int y, cPixel p) {
    const std::size_t i = at(x, y);
    rgb[i] = p.r;
    rgb[i + 1] = p.g;
    rgb[i + 2] = p.b;
  }
};

}  // namespace capture
