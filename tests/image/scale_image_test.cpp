// Shrinking a picture to fit the GL's texture limit: the fitted size and the box filter, where a
// cell of the new image straddles source pixels.
#include "scale_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct cFitCase {
  cImageSize from;
  unsigned limit;
  cImageSize want;
};

TEST(FitWithin, KeepsTheAspectAndTheLongerSideAtTheLimit) {
  const cFitCase cases[] = {
      {{8192, 1024}, 4096, {4096, 512}}, {{8192, 1024}, 2048, {2048, 256}}, {{1024, 8192}, 2048, {256, 2048}},
      {{4096, 4096}, 4096, {4096, 4096}}, {{300, 200}, 512, {300, 200}},    {{4000, 3}, 1000, {1000, 1}},
      {{5000, 1}, 100, {100, 1}},         {{65536, 0}, 16384, {65536, 0}},
  };
  for (const cFitCase& c : cases) {
    const cImageSize got = fitWithin(c.from, c.limit);
    EXPECT_EQ(got.width, c.want.width) << c.from.width << "x" << c.from.height << " within " << c.limit;
    EXPECT_EQ(got.height, c.want.height) << c.from.width << "x" << c.from.height << " within " << c.limit;
  }
}

TEST(ScaleRgb, EachNewPixelIsTheMeanOfTheAreaItCovers) {
  // Three pixels into two: the first covers one and a half source pixels, the second the rest.
  const std::vector<unsigned char> row = {0, 30, 255, 90, 60, 255, 180, 90, 0};
  const auto out = scaleRgb(row.data(), {3, 1}, {2, 1});
  const std::vector<unsigned char> got(out.get(), out.get() + 6);
  EXPECT_EQ(got, (std::vector<unsigned char>{30, 40, 255, 150, 80, 85}));
}

TEST(ScaleRgb, HalvingAveragesEachTwoByTwoBlockAndKeepsRowOrder) {
  // 4x2, bottom row first: the left block black and white, the right block all red.
  const std::vector<unsigned char> image = {0,   0,   0,   255, 255, 255, 200, 0, 0, 200, 0, 0,
                                            255, 255, 255, 0,   0,   0,   200, 0, 0, 200, 0, 0};
  const auto out = scaleRgb(image.data(), {4, 2}, {2, 1});
  const std::vector<unsigned char> got(out.get(), out.get() + 6);
  EXPECT_EQ(got, (std::vector<unsigned char>{128, 128, 128, 200, 0, 0}));

  // 2x4 into 1x2: the bottom pair of rows makes the first row.
  const std::vector<unsigned char> tall = {10, 0, 0, 30, 0, 0, 50, 0, 0, 70, 0, 0,
                                           0,  8, 0, 0,  8, 0, 0,  4, 0, 0,  4, 0};
  const auto column = scaleRgb(tall.data(), {2, 4}, {1, 2});
  EXPECT_EQ(std::vector<unsigned char>(column.get(), column.get() + 6), (std::vector<unsigned char>{40, 0, 0, 0, 6, 0}));
}

}  // namespace
