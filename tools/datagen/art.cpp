/*
 * Draws onto the caller's cairo context, in whatever units its current matrix sets. The filling
 * helpers add to the context's path, consume it with a fill and leave their colour or gradient
 * behind as the source, so callers set their own source again afterwards. drawMillWheel brackets
 * its changes with save and restore, and heartPath only builds an outline for the caller to fill
 * or stroke.
 */
#include "art.h"

#include <cmath>
#include <numbers>

void setColour(cairo_t* cr, cColour c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void fillVertical(cairo_t* cr, double x, double y, double w, double h, std::initializer_list<cColour> colours) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  const double last = static_cast<double>(colours.size() - 1);
  double i = 0;
  // Three colours land at offsets 0, 0.5 and 1. A single colour makes last 0 and takes offset 0,
  // which avoids dividing by zero.
  for (const cColour& c : colours) cairo_pattern_add_color_stop_rgb(p, last > 0 ? i++ / last : 0, c.r, c.g, c.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double radius, cColour colour, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
  // The outer stop keeps the colour and drops only the alpha, so the hue stays the same through
  // the fade.
  cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void drawMillWheel(cairo_t* cr, double cx, double cy, double radius, cColour colour, double lineWidth) {
  constexpr int spokes = 12;
  const double pi = std::numbers::pi;
  cairo_save(cr);
  setColour(cr, colour);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double r : {radius, radius * 0.78, radius * 0.22}) {
    // Without a new sub-path, cairo_arc would draw a straight line from the end of the previous
    // ring to the start of this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  }
  cairo_stroke(cr);
  for (int i = 0; i < spokes; ++i) {
    const double a = 2 * pi * i / spokes;
    cairo_move_to(cr, cx + radius * 0.22 * std::cos(a), cy + radius * 0.22 * std::sin(a));
    cairo_line_to(cr, cx + radius * 0.78 * std::cos(a), cy + radius * 0.78 * std::sin(a));
    // The paddle between the rings, set at an angle like the blades of a water wheel.
    const double b = a + pi / spokes;
    // Paddles start midway between spokes: with 12 spokes, 15 degrees past each one. The outer end
    // is turned a further 0.12 radians, about 7 degrees, which gives the slant.
    cairo_move_to(cr, cx + radius * 0.78 * std::cos(b), cy + radius * 0.78 * std::sin(b));
    cairo_line_to(cr, cx + radius * std::cos(b + 0.12), cy + radius * std::sin(b + 0.12));
  }
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, radius * 0.09, 0, 2 * pi);
  cairo_fill(cr);
  cairo_restore(cr);
}

void dotGrid(cairo_t* cr, double x, double y, double w, double h, double step, double radius, cColour colour,
             double alpha) {
  setColour(cr, colour, alpha);
  // Dots sit in the middle of their cells: a width of 100 with step 40 puts columns at 20 and 60.
  // The step must be above zero for the loops to end.
  for (double py = y + step / 2; py < y + h; py += step) {
    for (double px = x + step / 2; px < x + w; px += step) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, px, py, radius, 0, 2 * std::numbers::pi);
    }
  }
  cairo_fill(cr);
}

void heartPath(cairo_t* cr, double cx, double top, double size) {
  const double s = size / 2;
  // With size 100, s is 50: the notch lies 17.5 below top, the sides reach cx - 50 and cx + 50,
  // and the tip is 87.5 below top. The last two curves mirror the first two.
  cairo_move_to(cr, cx, top + s * 0.35);
  cairo_curve_to(cr, cx - s * 0.15, top - s * 0.25, cx - s * 1.0, top - s * 0.2, cx - s, top + s * 0.45);
  cairo_curve_to(cr, cx - s, top + s * 0.95, cx - s * 0.4, top + s * 1.3, cx, top + s * 1.75);
  cairo_curve_to(cr, cx + s * 0.4, top + s * 1.3, cx + s, top + s * 0.95, cx + s, top + s * 0.45);
  cairo_curve_to(cr, cx + s * 1.0, top - s * 0.2, cx + s * 0.15, top - s * 0.25, cx, top + s * 0.35);
  cairo_close_path(cr);
}

void stripes(cairo_t* cr, double x, double y, double w, double thickness, double gap,
             std::initializer_list<cColour> colours) {
  double top = y;
  for (const cColour& c : colours) {
    setColour(cr, c);
    cairo_rectangle(cr, x, top, w, thickness);
    cairo_fill(cr);
    top += thickness + gap;
  }
}
