#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"
#include "canvas.h"
#include "noise.h"
#include "pictures.h"
#include "text.h"

using namespace palette;

namespace {

constexpr double pi = std::numbers::pi;

cCanvas screenCanvas() { return cCanvas(screenTextureWidth, screenTextureHeight, screenWidth, screenHeight); }

// A pebble lit from the top left, with its shadow to the bottom right.
void pebble(cairo_t* cr, double x, double y, double rx, double ry, double angle, cColour c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0.12, 0.15, 1.0, 0, 2 * pi);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  // A soft light: strong highlights would make the band busy under the cube.
  cairo_pattern_t* p = cairo_pattern_create_radial(-0.35, -0.4, 0.05, 0, 0, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0, c.r * 1.15, c.g * 1.15, c.b * 1.15);
  cairo_pattern_add_color_stop_rgb(p, 0.7, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.75, c.g * 0.75, c.b * 0.75);
  cairo_arc(cr, 0, 0, 1.0, 0, 2 * pi);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace

cRgbImage drawGravelBand() {
  // Shown across the full width and the middle half of the height: 800 x 300 of the screen.
  constexpr double width = screenWidth, height = screenHeight / 2;
  cCanvas canvas(1024, 256, width, height);
  cairo_t* cr = canvas.cr();
  setColour(cr, {0.06, 0.056, 0.052});
  cairo_paint(cr);

  // Dark stones of close greys, so the faint additive cube over the band reads as coloured light.
  cNoise noise(97);
  static constexpr cColour stones[] = {{0.16, 0.155, 0.15}, {0.18, 0.17, 0.155}, {0.14, 0.14, 0.14},
                                       {0.20, 0.19, 0.175}, {0.155, 0.15, 0.135}, {0.175, 0.175, 0.17}};
  for (int i = 0; i < 2600; ++i) {
    const double x = noise.range(-10, width + 10);
    const double y = noise.range(-10, height + 10);
    const double r = noise.range(5, 10);
    const double shade = noise.range(0.9, 1.05);
    cColour c = stones[noise.nextBits() % 6];
    c = {c.r * shade, c.g * shade, c.b * shade};
    // One draw per statement: the order of draws inside one call's arguments differs between compilers.
    const double angle = noise.range(0, pi);
    const double squash = noise.range(0.55, 0.9);
    pebble(cr, x, y, r, r * squash, angle, c);
  }

  // Darken towards the upper and lower edges, so the band sinks into the black screen around it.
  cairo_pattern_t* edge = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgba(edge, 0, 0, 0, 0, 0.85);
  cairo_pattern_add_color_stop_rgba(edge, 0.22, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(edge, 0.78, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(edge, 1, 0, 0, 0, 0.85);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, edge);
  cairo_fill(cr);
  cairo_pattern_destroy(edge);
  return canvas.image();
}

cRgbImage drawFigureBackground() {
  cCanvas canvas = screenCanvas();
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* warm = cairo_pattern_create_linear(0, 0, screenWidth, screenHeight);
  cairo_pattern_add_color_stop_rgb(warm, 0, mustard.r, mustard.g, mustard.b);
  cairo_pattern_add_color_stop_rgb(warm, 1, coral.r, coral.g, coral.b);
  cairo_rectangle(cr, 0, 0, screenWidth, screenHeight);
  cairo_set_source(cr, warm);
  cairo_fill(cr);
  cairo_pattern_destroy(warm);

  // Rings behind the figures, which stand right of centre.
  setColour(cr, cream, 0.35);
  cairo_set_line_width(cr, 3);
  for (double r = 60; r < 420; r += 45) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 600, 300, r, 0, 2 * pi);
  }
  cairo_stroke(cr);
  dotGrid(cr, 0, 0, screenWidth, screenHeight, 22, 1.4, navy, 0.12);

  // The chain fills the lower left and the figures the right, so the words keep to the top left.
  setColour(cr, navy);
  drawText(cr, {eFont::sansLight, 30, 5}, "klot · ring · rörelse", 48, 50, eAlign::left);
  setColour(cr, cream);
  cairo_rectangle(cr, 48, 64, 90, 5);
  cairo_fill(cr);
  setColour(cr, navy);
  drawText(cr, {eFont::sansBold, 200, -4}, "se", 40, 220, eAlign::left);
  return canvas.image();
}

cRgbImage drawTunnelBackground() {
  cCanvas canvas = screenCanvas();
  cairo_t* cr = canvas.cr();
  setColour(cr, cream);
  cairo_paint(cr);
  // Rays from the vanishing point, where the tunnel leads.
  constexpr int rays = 36;
  setColour(cr, mustard, 0.55);
  for (int i = 0; i < rays; i += 2) {
    const double a0 = 2 * pi * i / rays, a1 = 2 * pi * (i + 1) / rays;
    cairo_move_to(cr, 400, 300);
    cairo_line_to(cr, 400 + 900 * std::cos(a0), 300 + 900 * std::sin(a0));
    cairo_line_to(cr, 400 + 900 * std::cos(a1), 300 + 900 * std::sin(a1));
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  glow(cr, 400, 300, 260, {1, 1, 1}, 0.95);
  setColour(cr, coral, 0.8);
  cairo_set_line_width(cr, 4);
  for (double r = 40; r < 520; r *= 1.45) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 400, 300, r, 0, 2 * pi);
  }
  cairo_stroke(cr);
  return canvas.image();
}

cRgbImage drawSunset() {
  cCanvas canvas = screenCanvas();
  cairo_t* cr = canvas.cr();
  // The wave surface and the street meet the sky between lines 300 and 340 of the screen; the
  // horizon lies above them so that the sun and the skyline show over both.
  constexpr double horizon = sunsetHorizon;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
  static constexpr cColour skyColours[] = {
      {0.07, 0.09, 0.20}, {0.22, 0.18, 0.38}, {0.62, 0.32, 0.45}, {0.93, 0.48, 0.36}, {0.98, 0.77, 0.42}};
  for (int i = 0; i < 5; ++i)
    cairo_pattern_add_color_stop_rgb(sky, i / 4.0, skyColours[i].r, skyColours[i].g, skyColours[i].b);
  cairo_rectangle(cr, 0, 0, screenWidth, horizon);
  cairo_set_source(cr, sky);
  cairo_fill(cr);

  cNoise noise(103);
  for (int i = 0; i < 110; ++i) {
    const double y = noise.range(0, 120);
    setColour(cr, cream, noise.range(0.3, 0.9) * (1 - y / 150));
    const double radius = noise.range(0.6, 1.6);
    const double x = noise.range(0, screenWidth);
    cairo_arc(cr, x, y, radius, 0, 2 * pi);
    cairo_fill(cr);
  }

  // The sun, with the bands of a setting sun cut across its lower half.
  constexpr double sunRadius = 120;
  cairo_pattern_t* sun = cairo_pattern_create_linear(0, horizon - sunRadius, 0, horizon);
  cairo_pattern_add_color_stop_rgb(sun, 0, 1.0, 0.95, 0.70);
  cairo_pattern_add_color_stop_rgb(sun, 1, 0.96, 0.52, 0.30);
  cairo_arc(cr, 400, horizon, sunRadius, pi, 2 * pi);
  cairo_close_path(cr);
  cairo_set_source(cr, sun);
  cairo_fill(cr);
  cairo_pattern_destroy(sun);
  for (int band = 0; band < 5; ++band) {
    const double y = horizon - 56 + band * 11;
    const double thickness = 2 + band * 1.2;
    cairo_rectangle(cr, 400 - sunRadius, y, 2 * sunRadius, thickness);
  }
  cairo_set_source(cr, sky);  // the bands show the sky behind the sun
  cairo_fill(cr);
  cairo_pattern_destroy(sky);

  // Long thin clouds.
  for (int i = 0; i < 7; ++i) {
    cairo_save(cr);
    const double y = noise.range(70, horizon - 90);
    const double x = noise.range(50, 750);
    const double thickness = noise.range(3, 7);
    const double length = noise.range(90, 200);
    cairo_translate(cr, x, y);
    cairo_scale(cr, length, thickness);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    setColour(cr, {1.0, 0.85, 0.75}, 0.35);
    cairo_fill(cr);
  }

  // Hills, then a row of box houses against the sky.
  setColour(cr, {0.30, 0.22, 0.38});
  cairo_move_to(cr, 0, screenHeight);
  for (double x = 0; x <= screenWidth; x += 10)
    cairo_line_to(cr, x, horizon - 16 - 18 * std::sin(x / 95.0) - 8 * std::sin(x / 37.0 + 1));
  cairo_line_to(cr, screenWidth, screenHeight);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColour(cr, {0.12, 0.11, 0.22});
  for (double x = -10; x < screenWidth; x += noise.range(18, 42)) {
    const double h = noise.range(10, 50);
    cairo_rectangle(cr, x, horizon - h, noise.range(14, 36), h + 200);
  }
  cairo_fill(cr);

  // The ground: dark, with the sun's light in a few bands on it.
  fillVertical(cr, 0, horizon, screenWidth, screenHeight - horizon, {{0.10, 0.09, 0.18}, {0.04, 0.04, 0.09}});
  setColour(cr, {0.96, 0.60, 0.34}, 0.35);
  for (int band = 0; band < 6; ++band) {
    const double half = sunRadius * (0.9 - band * 0.13);
    cairo_rectangle(cr, 400 - half, horizon + 6 + band * band * 6, 2 * half, 2.5);
  }
  cairo_fill(cr);
  // Lit windows.
  setColour(cr, mustard, 0.8);
  for (int i = 0; i < 60; ++i) {
    const double y = noise.range(horizon - 36, horizon - 4);
    const double x = noise.range(0, screenWidth);
    cairo_rectangle(cr, x, y, 2.5, 3);
  }
  cairo_fill(cr);
  return canvas.image();
}

cRgbImage drawFigureTexture() {
  cCanvas canvas(256, 256, 256, 256);
  cairo_t* cr = canvas.cr();
  setColour(cr, coral);
  cairo_paint(cr);
  setColour(cr, cream);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      cairo_arc(cr, x * 32 + 16 + (y % 2) * 16, y * 32 + 16, 9, 0, 2 * pi);
      cairo_fill(cr);
    }
  return canvas.image();
}

cRgbImage drawSegmentTexture() {
  cCanvas canvas(256, 256, 256, 256);
  cairo_t* cr = canvas.cr();
  setColour(cr, teal);
  cairo_paint(cr);
  setColour(cr, mint);
  cairo_set_line_width(cr, 16);
  for (double d = -256; d < 512; d += 64) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + 256, 256);
  }
  cairo_stroke(cr);
  return canvas.image();
}
