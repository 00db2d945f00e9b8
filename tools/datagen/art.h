// The show's visual identity: its palette and the drawing motifs the pictures share.
#pragma once

#include <cairo.h>

#include <initializer_list>

struct cColour {
  double r, g, b;
};

namespace palette {
inline constexpr cColour ink{0.051, 0.078, 0.141};
inline constexpr cColour navy{0.086, 0.125, 0.227};
inline constexpr cColour teal{0.122, 0.373, 0.420};
inline constexpr cColour cream{0.957, 0.925, 0.847};
inline constexpr cColour coral{0.933, 0.424, 0.302};
inline constexpr cColour mustard{0.953, 0.714, 0.247};
inline constexpr cColour mint{0.486, 0.776, 0.690};
inline constexpr cColour plum{0.290, 0.227, 0.420};
// Text colours that read on the light and on the dark pictures.
inline constexpr cColour brick{0.660, 0.200, 0.120};
inline constexpr cColour peach{1.000, 0.800, 0.640};
}  // namespace palette

void setColour(cairo_t* cr, cColour c, double alpha = 1.0);

// A vertical gradient over the rectangle, through evenly spaced colours.
void fillVertical(cairo_t* cr, double x, double y, double w, double h, std::initializer_list<cColour> colours);

// A soft round glow: the colour at the centre fading to nothing at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, cColour colour, double alpha);

// The group's emblem: a mill wheel, rings with spokes and paddles.
void drawMillWheel(cairo_t* cr, double cx, double cy, double radius, cColour colour, double lineWidth);

// A grid of small dots, the background texture of several pictures.
void dotGrid(cairo_t* cr, double x, double y, double w, double h, double step, double radius, cColour colour,
             double alpha);

// A heart whose top centre (the notch) is at (cx, top), `size` wide.
void heartPath(cairo_t* cr, double cx, double top, double size);

// Horizontal stripes in the given colours, each `thickness` high with `gap` between them.
void stripes(cairo_t* cr, double x, double y, double w, double thickness, double gap,
             std::initializer_list<cColour> colours);
