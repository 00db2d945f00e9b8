// One pixel by value; black unless told otherwise.
#pragma once

struct cRGB {
  unsigned char r = 0;
  unsigned char g = 0;
  unsigned char b = 0;

  cRGB() = default;
  cRGB(unsigned char red, unsigned char green, unsigned char blue) : r(red), g(green), b(blue) {}
  bool operator==(const cRGB&) const = default;
};
