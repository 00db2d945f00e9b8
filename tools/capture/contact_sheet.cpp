/*
 * Builds one labelled picture out of many frames. shrinkImage reduces a frame and sheetLabel words
 * its caption; the caller puts both into cells, and contactSheet copies these into a grid whose
 * size follows from the first cell and draws each label below its frame.
 */
#include "contact_sheet.h"

#include "label_font.h"

#include <cstdio>

capture::cRgbImage shrinkImage(const capture::cRgbImage& image, int factor) {
  // Integer division drops the partial blocks: 800 x 600 by 3 gives 266 x 200, losing two columns.
  // The factor must be at least 1.
  capture::cRgbImage out(image.width / factor, image.height / factor);
  const int area = factor * factor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::size_t i = image.at(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 3; ++c) sum[c] += image.rgb[i + c];
        }
      }
      const std::size_t o = out.at(x, y);
      // Adding half the area rounds to nearest: by 3, a sum of 1004 gives (1004 + 4) / 9 = 112.
      for (int c = 0; c < 3; ++c) out.rgb[o + c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
    }
  }
  return out;
}

std::string sheetLabel(int order, double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "order %d, %.2f s", order, seconds);
  return text;
}

capture::cRgbImage contactSheet(const std::vector<cSheetCell>& cells, int columns) {
  if (cells.empty()) return {};
  const int cellWidth = cells.front().frame.width;
  const int cellHeight = cells.front().frame.height + sheetLabelHeight;
  const int count = static_cast<int>(cells.size());
  // With fewer cells than columns the sheet is only as wide as the cells need.
  const int used = count < columns ? count : columns;
  // Rounds up, so five cells in four columns take (5 + 3) / 4 = 2 rows.
  const int rows = (count + columns - 1) / columns;
  capture::cRgbImage sheet(sheetGap + used * (cellWidth + sheetGap), sheetGap + rows * (cellHeight + sheetGap), sheetBackground);
  for (int n = 0; n < count; ++n) {
    const int left = sheetGap + (n % columns) * (cellWidth + sheetGap);
    const int top = sheetGap + (n / columns) * (cellHeight + sheetGap);
    const capture::cRgbImage& small = cells[n].frame;
    for (int y = 0; y < small.height; ++y) {
      for (int x = 0; x < small.width; ++x) sheet.set(left + x, top + y, small.pixel(x, y));
    }
    const std::string& label = cells[n].label;
    // A label wider than its cell starts left of it; drawText clips only at the sheet's edge.
    const int textLeft = left + (cellWidth - textWidth(label, sheetLabelScale)) / 2;
    const int textTop = top + small.height + (sheetLabelHeight - glyphHeight * sheetLabelScale) / 2;
    drawText(sheet, textLeft, textTop, label, sheetLabelScale, sheetInk);
  }
  return sheet;
}
