/*
 * Paints the three full-screen cards: title, name and farewell. Each draw function makes its own
 * canvas, paints in 800 x 600 screen units from the background up, and returns the finished image.
 * Later shapes cover earlier ones, so the order of the calls is part of each design. The title
 * card's painting is kept apart from its canvas, so it works on any cairo context that is set up
 * in the same units.
 */
#include <cmath>
#include <numbers>

#include "art.h"
#include "canvas.h"
#include "pictures.h"
#include "text.h"
#include "title_card.h"

using namespace palette;

namespace {

// The stored picture has other proportions than the screen: 1024 / 800 is 1.28 texels per unit
// across, 512 / 600 about 0.85 down. Circles are therefore squashed in the texture and round again
// once stretched over the screen.
cCanvas screenCanvas() { return cCanvas(screenTextureWidth, screenTextureHeight, screenWidth, screenHeight); }

}  // namespace

void paintTitleCard(cairo_t* cr) {
  fillVertical(cr, 0, 0, screenWidth, screenHeight, {ink, navy, ink});
  glow(cr, 400, 250, 340, teal, 0.45);
  dotGrid(cr, 0, 0, screenWidth, screenHeight, 24, 1.3, cream, 0.07);

  drawMillWheel(cr, 400, 225, 112, cream, 5);
  setColour(cr, mustard);
  cairo_arc(cr, 400, 225, 10, 0, 2 * std::numbers::pi);
  cairo_fill(cr);

  setColour(cr, cream);
  drawText(cr, {eFont::sansBold, 66, 16}, "BROKVARN", 400, 432, eAlign::centre);
  setColour(cr, mustard);
  drawText(cr, {eFont::sansLight, 32, 8}, "presents", 400, 482, eAlign::centre);
  setColour(cr, coral);
  cairo_rectangle(cr, 340, 505, 120, 3);
  cairo_fill(cr);
  setColour(cr, cream, 0.6);
  drawText(cr, {eFont::sansLight, 17, 3}, "a real-time show for Linux and X11", 400, 565, eAlign::centre);
}

cRgbImage drawTitleCard() {
  cCanvas canvas = screenCanvas();
  paintTitleCard(canvas.cr());
  return canvas.image();
}

cRgbImage drawNameCard() {
  cCanvas canvas = screenCanvas();
  cairo_t* cr = canvas.cr();
  const double pi = std::numbers::pi;
  fillVertical(cr, 0, 0, screenWidth, screenHeight, {cream, {0.93, 0.89, 0.80}});

  // A composition of plain shapes, overlapping like cut paper.
  setColour(cr, coral);
  cairo_arc(cr, 255, 200, 140, 0, 2 * pi);
  cairo_fill(cr);
  setColour(cr, mustard, 0.92);
  // With y pointing down, the angles from pi to 2 pi run over the top, which gives a dome; closing
  // the path draws its flat base at y = 250.
  cairo_arc(cr, 470, 250, 115, pi, 2 * pi);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColour(cr, teal, 0.9);
  cairo_save(cr);
  // Moving the origin to the square's centre first makes it turn about itself and not about the
  // picture's corner.
  cairo_translate(cr, 585, 170);
  cairo_rotate(cr, 0.22);
  cairo_rectangle(cr, -70, -70, 140, 140);
  cairo_fill(cr);
  cairo_restore(cr);
  setColour(cr, navy);
  cairo_move_to(cr, 360, 300);
  cairo_line_to(cr, 450, 130);
  cairo_line_to(cr, 540, 300);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, 80, 300);
  cairo_line_to(cr, 720, 300);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  const cTextStyle design{eFont::sansBold, 92, 0};
  const cTextStyle demo{eFont::sansLight, 92, 0};
  const double w1 = textWidth(cr, design, "design");
  const double w2 = textWidth(cr, demo, "demo");
  // The two words differ in weight, so they are drawn separately but centred as one line. With
  // widths of 330 and 230, left is 120, "demo" starts at 450 and ends at 680, and the middle is
  // 400.
  const double left = 400 - (w1 + w2) / 2;
  setColour(cr, navy);
  drawText(cr, design, "design", left, 420, eAlign::left);
  setColour(cr, brick);
  drawText(cr, demo, "demo", left + w1, 420, eAlign::left);
  setColour(cr, navy);
  drawText(cr, {eFont::sansLight, 27, 6}, "form  ·  rhythm  ·  motion", 400, 478, eAlign::centre);
  setColour(cr, navy, 0.8);
  drawText(cr, {eFont::sans, 15, 2}, "800 × 600  ·  OpenGL  ·  a tracker module", 400, 560, eAlign::centre);
  return canvas.image();
}

cRgbImage drawFarewell() {
  cCanvas canvas = screenCanvas();
  cairo_t* cr = canvas.cr();
  fillVertical(cr, 0, 0, screenWidth, screenHeight, {cream, {0.95, 0.86, 0.78}});
  dotGrid(cr, 0, 0, screenWidth, screenHeight, 30, 1.6, coral, 0.12);
  glow(cr, 400, 230, 230, {1, 1, 1}, 0.7);

  // The heart, with a soft shadow and a highlight.
  heartPath(cr, 408, 118, 250);
  setColour(cr, navy, 0.12);
  cairo_fill(cr);
  heartPath(cr, 400, 110, 250);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 60, 0, 330);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.96, 0.50, 0.38);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.80, 0.25, 0.25);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this releases only the one taken at
  // creation.
  cairo_pattern_destroy(fill);
  setColour(cr, {1, 1, 1}, 0.35);
  cairo_save(cr);
  cairo_translate(cr, 335, 125);
  cairo_scale(cr, 1.0, 0.55);
  cairo_arc(cr, 0, 0, 34, 0, 2 * std::numbers::pi);
  // The path keeps the flattened shape it was built with, so restoring the scale before the fill
  // still gives an ellipse, 68 units wide and about 37 high.
  cairo_restore(cr);
  cairo_fill(cr);

  setColour(cr, navy);
  drawText(cr, {eFont::sansBold, 76, 2}, "we lub you", 400, 440, eAlign::centre);
  setColour(cr, teal);
  drawText(cr, {eFont::sansLight, 30, 4}, "thank you for watching", 400, 490, eAlign::centre);
  setColour(cr, brick);
  drawText(cr, {eFont::sansBold, 17, 6}, "BROKVARNS DESIGNDEMO", 400, 548, eAlign::centre);
  setColour(cr, navy, 0.8);
  drawText(cr, {eFont::sansLight, 14, 2}, "Esc to leave", 780, 585, eAlign::right);
  return canvas.image();
}
