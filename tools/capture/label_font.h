// A 5 x 7 pixel font for the labels of the contact sheet: digits, '.', ',', ' ' and the letters of
// "order", "s" and "t". Other characters draw nothing but take their place.
#pragma once

#include "rgb_image.h"

#include <string>

inline constexpr int glyphWidth = 5;
inline constexpr int glyphHeight = 7;

// Whether the font has a glyph for c (a space counts as one).
bool hasGlyph(char c);
// Width in pixels of `text` drawn at `scale` (one blank column of glyph pixels between characters).
int textWidth(const std::string& text, int scale);
// Draws `text` with its top left corner at (x, y), each glyph pixel a scale x scale square; pixels
// outside the image are skipped.
void drawText(capture::cRgbImage& image, int x, int y, const std::string& text, int scale, capture::cRgbImage::cPixel colour);
