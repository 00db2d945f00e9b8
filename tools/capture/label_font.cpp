/*
 * Draws short labels into an image from a small built-in bitmap table. drawText looks up each
 * character with find and paints every set bit as a square of pixels, while textWidth computes the
 * same spacing without drawing, so that callers can place text beforehand. Both rely on a fixed
 * advance of one glyph width plus one blank column.
 */
#include "label_font.h"

#include <array>
#include <cstdint>

namespace {

struct cGlyph {
  char c;
  std::array<std::uint8_t, glyphHeight> rows;  // bit 4 is the leftmost pixel
};

// Rows run from top to bottom. A label with a new character needs an entry here, or drawText
// leaves a gap for it.
constexpr cGlyph glyphs[] = {
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
    {'d', {0b00001, 0b00001, 0b01101, 0b10011, 0b10001, 0b10001, 0b01111}},
    {'e', {0b00000, 0b00000, 0b01110, 0b10001, 0b11111, 0b10000, 0b01110}},
    {'o', {0b00000, 0b00000, 0b01110, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'r', {0b00000, 0b00000, 0b10110, 0b11001, 0b10000, 0b10000, 0b10000}},
    {'s', {0b00000, 0b00000, 0b01110, 0b10000, 0b01110, 0b00001, 0b11110}},
    {'t', {0b01000, 0b01000, 0b11100, 0b01000, 0b01000, 0b01001, 0b00110}},
};

// The pointer leads into the constant table, so it stays valid; null means the character has no
// glyph.
const cGlyph* find(char c) {
  for (const cGlyph& g : glyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

}  // namespace

bool hasGlyph(char c) { return find(c) != nullptr; }

int textWidth(const std::string& text, int scale) {
  if (text.empty()) return 0;
  // The blank column after the last character is taken off again: "order" at scale 2 is 5 * 6 * 2
  // - 2 = 58 pixels wide.
  return static_cast<int>(text.size()) * (glyphWidth + 1) * scale - scale;
}

void drawText(capture::cRgbImage& image, int x, int y, const std::string& text, int scale, capture::cRgbImage::cPixel colour) {
  for (std::size_t n = 0; n < text.size(); ++n) {
    const cGlyph* glyph = find(text[n]);
    // left is computed from n, so a skipped character still takes up its width.
    if (glyph == nullptr) continue;
    const int left = x + static_cast<int>(n) * (glyphWidth + 1) * scale;
    for (int row = 0; row < glyphHeight; ++row) {
      for (int col = 0; col < glyphWidth; ++col) {
        // Column 0 tests bit 4 and column 4 tests bit 0, which matches the way the table is
        // written.
        if ((glyph->rows[row] >> (glyphWidth - 1 - col) & 1) == 0) continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            const int px = left + col * scale + dx;
            const int py = y + row * scale + dy;
            // Tested for each pixel, so a glyph that crosses the edge is cut off there instead of
            // being dropped whole.
            if (px >= 0 && py >= 0 && px < image.width && py < image.height) image.set(px, py, colour);
          }
        }
      }
    }
  }
}
