// A contact sheet: shrunk frames laid out in a grid, left to right and top to bottom, each with
// its label centred in a strip under it, on a dark background.
#pragma once

#include "rgb_image.h"

#include <string>
#include <vector>

struct cSheetCell {
  capture::cRgbImage frame;  // already at its size on the sheet (see shrinkImage)
  std::string label;
};

// Every `factor` x `factor` block of pixels averaged into one (rounded to nearest); the edges that do
// not fill a block are dropped.
capture::cRgbImage shrinkImage(const capture::cRgbImage& image, int factor);

// The label under a frame: "order 6, 41.36 s".
std::string sheetLabel(int order, double seconds);

// The cells' frames must all have one size; columns >= 1.
capture::cRgbImage contactSheet(const std::vector<cSheetCell>& cells, int columns);

// Layout of the sheet, in pixels.
inline constexpr int sheetShrink = 3;      // a frame's side on the sheet is a third of its own
inline constexpr int sheetGap = 8;          // around and between the cells
inline constexpr int sheetLabelScale = 2;   // glyph pixel size
inline constexpr int sheetLabelHeight = 26; // the strip under a frame
inline constexpr capture::cRgbImage::cPixel sheetBackground{20, 20, 20};
inline constexpr capture::cRgbImage::cPixel sheetInk{235, 235, 235};
