// Setting lines of text on a canvas: measured, aligned, optionally letter-spaced. Positions are the
// baseline; text is UTF-8.
#pragma once

#include <cairo.h>

#include <string_view>

#include "art.h"
#include "fonts.h"
#include "text_log.h"

enum class eAlign { left, centre, right };

struct cTextStyle {
  eFont font = eFont::sans;
  double size = 20;
  double tracking = 0;  // extra space after each character, in drawing units
};

double textWidth(cairo_t* cr, const cTextStyle& style, std::string_view text);

// Adds the outline of the text to the current path (for fills with gradients, strokes, shadows).
void textPath(cairo_t* cr, const cTextStyle& style, std::string_view text, double x, double baseline, eAlign align);

// Fills the text with the current source.
void drawText(cairo_t* cr, const cTextStyle& style, std::string_view text, double x, double baseline, eAlign align);

// Fills the text with the current source over a solid shadow of it, moved by `offset` right and down.
void drawShadowedText(cairo_t* cr, const cTextStyle& style, std::string_view text, double x, double baseline,
                      eAlign align, cColour shadow, double offset);

// The largest size, up to `size`, at which the text fits `width`.
cTextStyle fitted(cairo_t* cr, cTextStyle style, std::string_view text, double width);
