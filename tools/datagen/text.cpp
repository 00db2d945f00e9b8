#include "text.h"

#include <algorithm>
#include <string>

namespace {

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t charLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return 4;
}

// Calls `each` with every character (as a string) and its advance.
template <typename Each>
void forEachChar(cairo_t* cr, std::string_view text, Each each) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string piece(text.substr(i, n));
    cairo_text_extents_t e;
    cairo_text_extents(cr, piece.c_str(), &e);
    each(piece, e.x_advance);
    i += n;
  }
}

}  // namespace

double textWidth(cairo_t* cr, const cTextStyle& style, std::string_view text) {
  useFont(cr, style.font, style.size);
  double width = 0;
  int count = 0;
  forEachChar(cr, text, [&](const std::string&, double advance) {
    width += advance;
    ++count;
  });
  return width + style.tracking * (count > 0 ? count - 1 : 0);
}

void textPath(cairo_t* cr, const cTextStyle& style, std::string_view text, double x, double baseline, eAlign align) {
  const double width = textWidth(cr, style, text);
  double pen = align == eAlign::left ? x : align == eAlign::centre ? x - width / 2 : x - width;
  forEachChar(cr, text, [&](const std::string& piece, double advance) {
    cairo_move_to(cr, pen, baseline);
    cairo_text_path(cr, piece.c_str());
    pen += advance + style.tracking;
  });
}

void drawText(cairo_t* cr, const cTextStyle& style, std::string_view text, double x, double baseline, eAlign align) {
  cairo_new_path(cr);
  textPath(cr, style, text, x, baseline, align);
  cairo_fill(cr);
}

cTextStyle fitted(cairo_t* cr, cTextStyle style, std::string_view text, double width) {
  const double natural = textWidth(cr, style, text);
  if (natural > width && natural > 0) {
    style.size *= width / natural;
    style.tracking *= width / natural;
  }
  return style;
}
