#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

cTextLog* activeLog = nullptr;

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

// The picture's pixels in a box of its surface, as RGB.
std::vector<std::uint8_t> pixelsIn(cairo_surface_t* surface, int x0, int y0, int w, int h) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(w) * h * 3);
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
      out.push_back(static_cast<std::uint8_t>(pixel >> 16));
      out.push_back(static_cast<std::uint8_t>(pixel >> 8));
      out.push_back(static_cast<std::uint8_t>(pixel));
    }
  }
  return out;
}

// Starts a record of the line whose outline is the current path: the box around it, the pixels
// there now and the glyphs' coverage. Returns false when nothing is logged or the line is off the
// picture.
bool beginRecord(cairo_t* cr, std::string_view text, cTextLine& line, int& x0, int& y0) {
  if (activeLog == nullptr) return false;
  cairo_surface_t* surface = cairo_get_target(cr);
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  double left, top, right, bottom;
  cairo_path_extents(cr, &left, &top, &right, &bottom);
  cairo_user_to_device(cr, &left, &top);
  cairo_user_to_device(cr, &right, &bottom);
  // The box with a pixel to spare on each side, cut to the picture; lines off the picture (a strip
  // drawn in two pictures) are not recorded.
  const int surfaceWidth = cairo_image_surface_get_width(surface);
  const int surfaceHeight = cairo_image_surface_get_height(surface);
  const int inkLeft = static_cast<int>(std::floor(std::min(left, right)));
  const int inkTop = static_cast<int>(std::floor(std::min(top, bottom)));
  const int inkRight = static_cast<int>(std::ceil(std::max(left, right)));
  const int inkBottom = static_cast<int>(std::ceil(std::max(top, bottom)));
  if (inkRight <= 0 || inkBottom <= 0 || inkLeft >= surfaceWidth || inkTop >= surfaceHeight) return false;
  x0 = std::max(0, inkLeft - 1);
  y0 = std::max(0, inkTop - 1);
  const int x1 = std::min(surfaceWidth, inkRight + 1);
  const int y1 = std::min(surfaceHeight, inkBottom + 1);
  line.text = text;
  line.width = x1 - x0;
  line.height = y1 - y0;
  line.before = pixelsIn(surface, x0, y0, line.width, line.height);

  // The same outline filled on a mask of the box.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> mask(
      cairo_image_surface_create(CAIRO_FORMAT_A8, line.width, line.height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m(cairo_create(mask.get()), cairo_destroy);
  std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path(cr), cairo_path_destroy);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_translate(m.get(), -x0, -y0);
  cairo_transform(m.get(), &matrix);
  cairo_append_path(m.get(), path.get());
  cairo_fill(m.get());
  cairo_surface_flush(mask.get());
  const unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  for (int y = 0; y < line.height; ++y)
    line.coverage.insert(line.coverage.end(), data + static_cast<std::size_t>(y) * stride,
                         data + static_cast<std::size_t>(y) * stride + line.width);
  return true;
}

void endRecord(cairo_t* cr, cTextLine& line, int x0, int y0) {
  line.after = pixelsIn(cairo_get_target(cr), x0, y0, line.width, line.height);
  activeLog->add(std::move(line));
}

// The record of one line, from its outline (the current path when made) to finish(), after drawing.
class cLineRecord {
 public:
  cLineRecord(cairo_t* cr, std::string_view text) : recording_(beginRecord(cr, text, line_, x0_, y0_)) {}
  void finish(cairo_t* cr) {
    if (recording_) endRecord(cr, line_, x0_, y0_);
  }

 private:
  cTextLine line_;
  int x0_ = 0, y0_ = 0;
  bool recording_;
};

}  // namespace

cTextLog::cTextLog() { activeLog = this; }
cTextLog::~cTextLog() { activeLog = nullptr; }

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
  cLineRecord record(cr, text);
  cairo_fill(cr);
  record.finish(cr);
}

void drawShadowedText(cairo_t* cr, const cTextStyle& style, std::string_view text, double x, double baseline,
                      eAlign align, cColour shadow, double offset) {
  // Recorded as one line: the shadow is part of the lettering, so the letters are measured against
  // what lay behind both.
  cairo_new_path(cr);
  textPath(cr, style, text, x, baseline, align);
  cLineRecord record(cr, text);
  cairo_new_path(cr);
  cairo_pattern_t* source = cairo_pattern_reference(cairo_get_source(cr));
  textPath(cr, style, text, x + offset, baseline + offset, align);
  setColour(cr, shadow);
  cairo_fill(cr);
  textPath(cr, style, text, x, baseline, align);
  cairo_set_source(cr, source);
  cairo_pattern_destroy(source);
  cairo_fill(cr);
  record.finish(cr);
}

cTextStyle fitted(cairo_t* cr, cTextStyle style, std::string_view text, double width) {
  const double natural = textWidth(cr, style, text);
  if (natural > width && natural > 0) {
    style.size *= width / natural;
    style.tracking *= width / natural;
  }
  return style;
}
