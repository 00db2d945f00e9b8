#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string_view>

#include "art.h"
#include "canvas.h"
#include "noise.h"
#include "pictures.h"
#include "text.h"

using namespace palette;

namespace {

constexpr double pi = std::numbers::pi;

struct cBox {
  double left, top, right, bottom;
};

// Small circles scattered along a strip, a quiet texture between the words; none behind the words
// themselves, where a bright dot would break a letter's contrast.
void confetti(cairo_t* cr, double width, double height, unsigned seed, int count, std::initializer_list<cBox> keepClear) {
  cNoise noise(seed);
  static constexpr cColour colours[] = {coral, mustard, mint, cream};
  for (int i = 0; i < count; ++i) {
    const double x = noise.range(0, width);
    const double y = noise.range(20, height - 20);
    const double r = noise.range(2, 7);
    // One draw per statement: the order of draws inside one call's arguments differs between compilers.
    const double alpha = noise.range(0.15, 0.45);
    const cColour colour = colours[noise.nextBits() % 4];
    const auto behind = [&](const cBox& b) {
      return x + r > b.left && x - r < b.right && y + r > b.top && y - r < b.bottom;
    };
    if (std::any_of(keepClear.begin(), keepClear.end(), behind)) continue;
    setColour(cr, colour, alpha);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
    cairo_fill(cr);
  }
}

// One credit: the role small above, the credit large, a detail below, centred on x.
void credit(cairo_t* cr, double x, std::string_view role, std::string_view name, std::string_view detail) {
  setColour(cr, mustard);
  drawText(cr, {eFont::sansBold, 26, 12}, role, x, 215, eAlign::centre);
  setColour(cr, coral);
  cairo_rectangle(cr, x - 30, 238, 60, 4);
  cairo_fill(cr);
  setColour(cr, cream);
  const cTextStyle big = fitted(cr, {eFont::sansBold, 64, 1}, name, 720);
  drawText(cr, big, name, x, 330, eAlign::centre);
  setColour(cr, mint);
  const cTextStyle small = fitted(cr, {eFont::sansLight, 30, 2}, detail, 720);
  drawText(cr, small, detail, x, 392, eAlign::centre);
}

void greetingsArt(cairo_t* cr, double width, double height) {
  fillVertical(cr, 0, 0, width, height, {navy, teal, navy});
  dotGrid(cr, 0, 0, width, height, 28, 1.4, cream, 0.08);

  // A wave along the middle of the whole strip, through the join of its two pictures; the words sit
  // above and below it.
  setColour(cr, mustard, 0.8);
  cairo_set_line_width(cr, 5);
  for (double x = 0; x <= width; x += 4) {
    const double y = 320 + 65 * std::sin(x / 260.0);
    if (x == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);

  setColour(cr, cream);
  drawText(cr, {eFont::sansBold, 84, 14}, "GREETINGS", 400, 200, eAlign::centre);
  setColour(cr, mint);
  drawText(cr, {eFont::sansLight, 30, 4}, "to everyone who keeps", 400, 460, eAlign::centre);
  drawText(cr, {eFont::sansLight, 30, 4}, "old formats alive", 400, 502, eAlign::centre);

  struct cGreeting {
    std::string_view name, note;
  };
  static constexpr cGreeting greetings[] = {
      {"the demoscene", "forty years of real-time art"},
      {"pouët · demozoo", "for keeping the records"},
      {"scene.org", "for keeping the files"},
      {"the Mod Archive", "a home for every module"},
      {"tracker musicians", "still writing music in hex"},
      {"OpenMPT · libxmp", "players that forget no format"},
      {"Mesa · X.Org", "fixed-function GL lives on"},
      {"format archaeologists", "who write down the undocumented"},
  };
  // One greeting every 430 units from x = 1050, alternating above and below the wave. None sits on
  // the join at x = 3200, where the texture filter would blend the edges of the two pictures.
  constexpr double join = 4 * screenWidth;
  constexpr double halfWidest = 200;
  double x = 1050;
  bool high = true;
  for (const cGreeting& g : greetings) {
    if (std::fabs(x - join) < halfWidest + 30) x = join + halfWidest + 30;
    const double baseline = high ? 180 : 470;
    setColour(cr, cream);
    const cTextStyle big = fitted(cr, {eFont::sansBold, 52, 1}, g.name, 2 * halfWidest);
    drawText(cr, big, g.name, x, baseline, eAlign::centre);
    setColour(cr, peach);
    drawText(cr, fitted(cr, {eFont::sansLight, 24, 2}, g.note, 2 * halfWidest), g.note, x, baseline + 40,
             eAlign::centre);
    x += 430;
    high = !high;
  }
}

}  // namespace

cRgbImage drawLogoStrip() {
  constexpr double width = 4 * screenWidth;
  cCanvas canvas(4096, 512, width, screenHeight);
  cairo_t* cr = canvas.cr();
  fillVertical(cr, 0, 0, width, screenHeight, {ink, navy, ink});
  dotGrid(cr, 0, 0, width, screenHeight, 26, 1.4, cream, 0.06);
  const cTextStyle logo{eFont::sansBold, 250, 12};
  const cTextStyle name{eFont::sansLight, 130, 6};
  const double logoWidth = textWidth(cr, logo, "BROKVARNS");
  const double nameWidth = textWidth(cr, name, "designdemo");
  // The words' boxes: cap height and descender of the faces, with the logo's shadow.
  confetti(cr, width, screenHeight, 5, 160,
           {{900, 355 - 0.76 * logo.size, 900 + logoWidth + 12, 355 + 12},
            {width - 90 - nameWidth, 580 - 0.78 * name.size, width - 90, 580 + 0.24 * name.size}});
  stripes(cr, 0, 420, width, 7, 5, {coral, mustard, mint, cream});

  glow(cr, 400, 235, 290, teal, 0.5);
  drawMillWheel(cr, 400, 235, 170, cream, 8);
  setColour(cr, mustard);
  cairo_arc(cr, 400, 235, 15, 0, 2 * pi);
  cairo_fill(cr);

  cairo_pattern_t* shine = cairo_pattern_create_linear(0, 170, 0, 360);
  cairo_pattern_add_color_stop_rgb(shine, 0, 1, 0.98, 0.93);
  cairo_pattern_add_color_stop_rgb(shine, 1, cream.r * 0.9, cream.g * 0.88, cream.b * 0.8);
  cairo_set_source(cr, shine);
  drawShadowedText(cr, logo, "BROKVARNS", 900, 355, eAlign::left, coral, 12);
  cairo_pattern_destroy(shine);

  setColour(cr, mustard);
  drawText(cr, name, "designdemo", width - 90, 580, eAlign::right);
  return canvas.image();
}

cRgbImage drawCreditsStrip() {
  constexpr double shown = 8 * screenWidth;   // the part of the strip on screen
  constexpr double width = shown / 0.965;     // the whole picture, of which 96.5 % shows
  cCanvas canvas(creditsTextureWidth, creditsTextureHeight, width, screenHeight);
  cairo_t* cr = canvas.cr();
  fillVertical(cr, 0, 0, width, screenHeight, {ink, {0.10, 0.12, 0.20}, ink});
  dotGrid(cr, 0, 0, width, screenHeight, 30, 1.5, cream, 0.06);
  stripes(cr, 0, 505, width, 4, 4, {coral, mustard, mint});

  // Thin dividers between the screens' worth of credits.
  setColour(cr, cream, 0.18);
  for (int i = 1; i < 8; ++i) {
    cairo_rectangle(cr, i * screenWidth - 1.5, 150, 3, 280);
    cairo_fill(cr);
  }

  drawMillWheel(cr, 400, 190, 70, cream, 4);
  setColour(cr, cream);
  drawText(cr, {eFont::sansBold, 84, 16}, "CREDITS", 400, 350, eAlign::centre);
  setColour(cr, mustard);
  drawText(cr, {eFont::sansLight, 32, 4}, "Brokvarns designdemo", 400, 405, eAlign::centre);

  credit(cr, 1200, "CODE", "Kvarnsten", "C++20 · OpenGL 1.x · Xlib");
  credit(cr, 2000, "MUSIC", "Bäckbrus", "synthesised, sequenced as a tracker module");
  credit(cr, 2800, "GRAPHICS", "Glimmer", "drawn with cairo · set in DejaVu");
  credit(cr, 3600, "3D MODELS", "Ringlek", "a figure of spheres · a chain of rings");
  credit(cr, 4400, "SOUND", "Brusfri", "played by libopenmpt through SDL2");
  credit(cr, 5200, "PRODUCTION", "Dammlucka", "made for Linux and X11");
  credit(cr, 6000, "SCREEN", "Fönsterputs", "800 × 600, fullscreen");
  return canvas.image();
}

std::pair<cRgbImage, cRgbImage> drawGreetingsStrip() {
  constexpr double leftWidth = 4 * screenWidth;
  constexpr double rightWidth = 2 * screenWidth;
  constexpr double width = leftWidth + rightWidth;

  cCanvas left(4096, 512, leftWidth, screenHeight);
  greetingsArt(left.cr(), width, screenHeight);

  cCanvas right(2048, 512, rightWidth, screenHeight);
  cairo_translate(right.cr(), -leftWidth, 0);
  greetingsArt(right.cr(), width, screenHeight);
  return {left.image(), right.image()};
}
