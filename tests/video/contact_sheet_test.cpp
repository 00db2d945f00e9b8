// The contact sheet: shrunk frames in a grid, each labelled under it in the sheet's own font.
#include "contact_sheet.h"
#include "label_font.h"

#include <gtest/gtest.h>

namespace {

using tPixel = capture::cRgbImage::cPixel;

TEST(ContactSheet, ShrinksByAveragingBlocksRoundedToNearest) {
  // 6 x 3 pixels: left block 0 and 255 alternating in red, right block all 10, 20, 30 but one 11.
  capture::cRgbImage image(6, 3, tPixel{10, 20, 30});
  // Only the left 3 x 3 block changes here: the five pixels whose x + y is even get 255 in red,
  // the other four 0.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) image.set(x, y, tPixel{static_cast<std::uint8_t>((x + y) % 2 == 0 ? 255 : 0), 0, 0});
  }
  // The right block's red now sums to 8 * 10 + 11 = 91, just enough to show that a small excess
  // does not push the average up.
  image.set(5, 2, tPixel{11, 20, 30});
  const capture::cRgbImage small = shrinkImage(image, 3);
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 1);
  // The two blocks check rounding from both sides: cutting 141.7 off would give 141, and rounding
  // 10.1 up would give 11.
  EXPECT_EQ(small.pixel(0, 0), (tPixel{142, 0, 0}));  // 5 * 255 / 9 = 141.7
  EXPECT_EQ(small.pixel(1, 0), (tPixel{10, 20, 30}));  // 91 / 9 = 10.1
  EXPECT_EQ(shrinkImage(image, 4).width, 1);            // the edge that fills no block is dropped
  EXPECT_EQ(shrinkImage(image, 4).height, 0);
}

TEST(ContactSheet, LaysOutCellsInRowsWithGaps) {
  // The width follows the columns really filled, so one cell in a sheet of 4 columns is one cell
  // wide. The rows are the cells divided by the columns, rounded up: 5 in 4 columns take 2 rows,
  // 11 in 3 take 4. The sizes in the table assume the 100 x 75 frames made in the loop below.
  const struct {
    std::size_t cells;
    int columns;
    int width, height;
  } table[] = {
      {1, 4, sheetGap + 100 + sheetGap, sheetGap + 75 + sheetLabelHeight + sheetGap},
      {4, 4, sheetGap + 4 * (100 + sheetGap), sheetGap + 75 + sheetLabelHeight + sheetGap},
      {5, 4, sheetGap + 4 * (100 + sheetGap), sheetGap + 2 * (75 + sheetLabelHeight + sheetGap)},
      {11, 3, sheetGap + 3 * (100 + sheetGap), sheetGap + 4 * (75 + sheetLabelHeight + sheetGap)},
  };
  for (const auto& row : table) {
    const std::vector<cSheetCell> cells(row.cells, {capture::cRgbImage(100, 75, tPixel{1, 2, 3}), "order 1, 2.00 s"});
    const capture::cRgbImage sheet = contactSheet(cells, row.columns);
    EXPECT_EQ(sheet.width, row.width) << row.cells << " cells in " << row.columns;
    EXPECT_EQ(sheet.height, row.height) << row.cells << " cells in " << row.columns;
  }
}

TEST(ContactSheet, PlacesEachFrameAndItsLabelUnderIt) {
  const tPixel red{200, 0, 0}, blue{0, 0, 200};
  const std::vector<cSheetCell> cells = {{capture::cRgbImage(300, 150, red), "order 0, 0.00 s"},
                                         {capture::cRgbImage(300, 150, blue), "order 10, 62.14 s"}};
  const capture::cRgbImage sheet = contactSheet(cells, 1);
  // With one column the cells stack, so this is the distance from one frame's top to the next:
  // frame, label strip and gap.
  const int cellHeight = 150 + sheetLabelHeight + sheetGap;
  for (int n = 0; n < 2; ++n) {
    const int top = sheetGap + n * cellHeight;
    const tPixel colour = n == 0 ? red : blue;
    // The first and last pixel of the frame have its colour and the pixels just left and right of
    // it are background, so a shift of one pixel sideways fails.
    EXPECT_EQ(sheet.pixel(sheetGap, top), colour);
    EXPECT_EQ(sheet.pixel(sheetGap + 299, top + 149), colour);
    EXPECT_EQ(sheet.pixel(sheetGap - 1, top), sheetBackground);
    EXPECT_EQ(sheet.pixel(sheetGap + 300, top), sheetBackground);
    // The label: ink in the strip under the frame, as wide as its text.
    int inkLeft = sheet.width, inkRight = -1, ink = 0;
    // Every column of the sheet is scanned, not just those under the frame, so that a label
    // running into the margin widens the measured ink.
    for (int y = top + 150; y < top + 150 + sheetLabelHeight; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        if (sheet.pixel(x, y) == sheetInk) {
          ++ink;
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
        }
      }
    }
    EXPECT_GT(ink, 0) << "cell " << n;
    EXPECT_LE(inkRight - inkLeft + 1, textWidth(cells[n].label, sheetLabelScale));
    // Glyphs may leave blank columns at the ends of the text, so the ink may fall short of the
    // text's width by two font columns in all, each sheetLabelScale pixels wide.
    EXPECT_GE(inkRight - inkLeft + 1, textWidth(cells[n].label, sheetLabelScale) - 2 * sheetLabelScale);
  }
}

TEST(ContactSheet, LabelsSayOrderAndTimeInGlyphsTheFontHas) {
  const struct {
    int order;
    double seconds;
    const char* label;
  } table[] = {{0, 0.0, "order 0, 0.00 s"}, {6, 41.358, "order 6, 41.36 s"}, {25, 179.6, "order 25, 179.60 s"}};
  // Seconds are rounded to two decimals and padded to them: 41.358 gives 41.36 and 179.6 gives
  // 179.60.
  for (const auto& row : table) {
    const std::string label = sheetLabel(row.order, row.seconds);
    EXPECT_EQ(label, row.label);
    for (char c : label) EXPECT_TRUE(hasGlyph(c)) << "'" << c << "' in " << label;
  }
}

TEST(LabelFont, DrawsGlyphPixelsScaledAndClipsAtTheEdges) {
  capture::cRgbImage image(12, 16);
  const tPixel ink{255, 255, 255};
  drawText(image, 0, 0, "1", 2, ink);
  // '1': the top row has only its middle pixel (column 2), the bottom row columns 1 to 3.
  EXPECT_EQ(image.pixel(4, 0), ink);
  // At scale 2 a font pixel covers 2 x 2 image pixels, so column 2 of row 0 fills x 4 to 5 and y 0
  // to 1. The bottom row, row 6, fills y 12 to 13, and its columns 1 to 3 fill x 2 to 7.
  EXPECT_EQ(image.pixel(5, 1), ink);
  EXPECT_EQ(image.pixel(3, 0), (tPixel{0, 0, 0}));
  EXPECT_EQ(image.pixel(2, 13), ink);
  EXPECT_EQ(image.pixel(7, 13), ink);
  EXPECT_EQ(image.pixel(8, 13), (tPixel{0, 0, 0}));
  capture::cRgbImage edge(4, 4);
  drawText(edge, -3, -3, "8", 1, ink);  // partly outside: only what lies inside is drawn
  EXPECT_EQ(edge.pixel(0, 0), ink);      // glyph row 3, column 3
  EXPECT_EQ(textWidth("", 2), 0);
  // Two glyphs of 5 columns and one blank column between them make 11; no blank column is counted
  // after the last glyph.
  EXPECT_EQ(textWidth("10", 1), 11);
  EXPECT_EQ(textWidth("10", 2), 22);
  EXPECT_FALSE(hasGlyph('Q'));
}

}  // namespace
