// Every line of text on every picture reads against what lies behind it: a contrast of at least 4.5:1
// (relative luminance as the web's accessibility guidelines define it) between each pixel inside the
// letters and the same pixel before the line was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "art.h"
#include "canvas.h"
#include "pictures.h"
#include "text.h"

namespace {

double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const std::uint8_t* rgb) {
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The contrast of the letters' colour with what lay behind them, at every pixel the letters cover by
// at least half, lowest first. Cairo blends a pixel in proportion to its coverage, so the colour at
// full coverage follows from the pixel before and after: thin strokes that cover no pixel fully are
// measured by the colour they are drawn in, as the eye reads them.
std::vector<double> letterContrasts(const cTextLine& line) {
  std::vector<double> out;
  for (std::size_t i = 0; i < line.coverage.size(); ++i) {
    const int cover = line.coverage[i];
    if (cover < 128) continue;
    std::uint8_t full[3];
    for (int k = 0; k < 3; ++k) {
      const double before = line.before[i * 3 + k], after = line.after[i * 3 + k];
      full[k] = static_cast<std::uint8_t>(std::clamp(std::lround(before + (after - before) * 255.0 / cover), 0L, 255L));
    }
    out.push_back(contrast(luminance(&line.before[i * 3]), luminance(full)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(TextContrast, ContrastOfOneColourOnAnother) {
  // The guidelines' own end points and a grey at the 4.5:1 threshold on white.
  const std::uint8_t black[] = {0, 0, 0}, white[] = {255, 255, 255}, grey[] = {118, 118, 118};
  EXPECT_NEAR(contrast(luminance(black), luminance(white)), 21.0, 1e-9);
  EXPECT_NEAR(contrast(luminance(white), luminance(white)), 1.0, 1e-9);
  EXPECT_NEAR(contrast(luminance(grey), luminance(white)), 4.54, 0.01);
}

// The lowest contrast of a line's letters.
double lowestContrast(const cTextLine& line) {
  const std::vector<double> c = letterContrasts(line);
  return c.empty() ? 0.0 : c.front();
}

TEST(TextContrast, MeasuresALineAgainstWhatLayBehindIt) {
  // A line set in a light face, whose strokes cover few pixels fully, in a colour at some opacity
  // on a plain ground: the letters measure as their blended colour on the ground (within the rounding
  // of 8-bit blending), however thin they are.
  struct cCase {
    const char* what;
    cColour ground, ink;
    double alpha;
  };
  const cCase cases[] = {
      {"black on white", {1, 1, 1}, {0, 0, 0}, 1.0},
      {"ink the colour of its ground", palette::cream, palette::cream, 1.0},
      {"navy at 45 % on cream, under the bar", palette::cream, palette::navy, 0.45},
      {"navy at 80 % on cream", palette::cream, palette::navy, 0.8},
      {"white on navy", palette::navy, {1, 1, 1}, 1.0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    cCanvas canvas(256, 64, 256, 64);
    cairo_t* cr = canvas.cr();
    setColour(cr, c.ground);
    cairo_paint(cr);
    cTextLog log;
    setColour(cr, c.ink, c.alpha);
    drawText(cr, {eFont::sansLight, 14, 1}, "Esc to leave", 10, 40, eAlign::left);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Esc to leave");

    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    const auto blend = [&](double ink, double ground) { return byte(c.alpha * ink + (1 - c.alpha) * ground); };
    const std::uint8_t ground[] = {byte(c.ground.r), byte(c.ground.g), byte(c.ground.b)};
    const std::uint8_t letters[] = {blend(c.ink.r, c.ground.r), blend(c.ink.g, c.ground.g), blend(c.ink.b, c.ground.b)};
    const double expected = contrast(luminance(ground), luminance(letters));
    const std::vector<double> measured = letterContrasts(log.lines()[0]);
    ASSERT_FALSE(measured.empty());
    EXPECT_NEAR(measured.front(), expected, 0.06 * expected);
    EXPECT_NEAR(measured.back(), expected, 0.06 * expected);
  }
}

TEST(TextContrast, EveryLineOnEveryPictureReads) {
  cTextLog log;
  drawPictures();
  // One line of every picture with words, so a picture drawn without the log would be noticed.
  std::set<std::string> seen;
  for (const cTextLine& line : log.lines()) seen.insert(line.text);
  for (const char* expected : {"BROKVARN", "design", "Esc to leave", "BROKVARNS", "CREDITS", "Fönsterputs",
                               "GREETINGS", "who write down the undocumented", "klot · ring · rörelse"})
    EXPECT_TRUE(seen.count(expected)) << expected;

  for (const cTextLine& line : log.lines()) {
    SCOPED_TRACE(line.text);
    EXPECT_GE(lowestContrast(line), 4.5);
  }
}

}  // namespace
