// The icon: a square PNG of the size asked for, showing the part of the first title card it is cut
// from, as an independent reader (ImageMagick) sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "icon.h"
#include "image_fixtures.h"
#include "pictures.h"
#include "temp_folder.h"

namespace {

// The mean difference, per channel, between the icon and the stored title card (1024 x 512 for the
// 800 x 600 screen) averaged over each icon pixel's square of the crop.
double differenceFromCard(const tBytes& icon, int size, const cRgbImage& card, const cIconCrop& crop) {
  const double unitsPerPixel = crop.side / size;
  const double cardX = screenTextureWidth / screenWidth;
  const double cardY = screenTextureHeight / screenHeight;
  double total = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int x0 = static_cast<int>(std::floor((crop.left + x * unitsPerPixel) * cardX));
      const int x1 = static_cast<int>(std::ceil((crop.left + (x + 1) * unitsPerPixel) * cardX));
      const int y0 = static_cast<int>(std::floor((crop.top + y * unitsPerPixel) * cardY));
      const int y1 = static_cast<int>(std::ceil((crop.top + (y + 1) * unitsPerPixel) * cardY));
      double sum[3] = {0, 0, 0};
      int n = 0;
      for (int cy = y0; cy < y1; ++cy) {
        for (int cx = x0; cx < x1; ++cx, ++n) {
          for (int c = 0; c < 3; ++c) sum[c] += card.at(cx, cy)[c];
        }
      }
      for (int c = 0; c < 3; ++c)
        total += std::abs(sum[c] / n - icon[(static_cast<std::size_t>(y) * size + x) * 3 + c]);
    }
  }
  return total / (3.0 * size * size);
}

TEST(Icon, IsTheTitleCardsMillWheelAtEachSize) {
  const cRgbImage card = drawTitleCard();
  // The same comparison with the crop moved by a fifth of its side tells it apart.
  const cIconCrop moved{iconCrop.left + iconCrop.side / 5, iconCrop.top, iconCrop.side};
  for (int size : {256, 64}) {
    SCOPED_TRACE(size);
    cTempFolder folder;
    const std::string file = (folder.path() / "icon.png").string();
    writeIcon(size, file);
    int width = 0;
    int height = 0;
    tBytes pixels;
    std::string error;
    ASSERT_TRUE(magickReadRgb(file, width, height, pixels, error)) << error;
    EXPECT_EQ(width, size);
    EXPECT_EQ(height, size);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size) * size * 3);
    const double here = differenceFromCard(pixels, size, card, iconCrop);
    const double elsewhere = differenceFromCard(pixels, size, card, moved);
    EXPECT_LT(here, 4.0);
    EXPECT_GT(elsewhere, 3 * here + 4.0);
  }
}

TEST(Icon, AFileThatCannotBeWrittenIsNamed) {
  try {
    writeIcon(64, "/nonexistent-folder/icon.png");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/icon.png"), std::string::npos) << e.what();
  }
}

}  // namespace
