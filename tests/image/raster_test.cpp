// cRaster2 without GL: its messages, loading, creating, pixel access and deep copies.
#include "image_fixtures.h"
#include "raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// The messages are compared byte for byte: \xf6 is the single Latin-1 byte for ö, where UTF-8
// would need two. A hex escape swallows every hex digit after it, so this one ends only because r
// is not a digit.
const std::string constructed = "konstruktor f\xf6r cRaster2s anropad\n";
const std::string dies = "nu d\xf6r jag\n";

// Copies 3 bytes a pixel, so the raster must really hold an array of its stated size. The cast
// comes first so that the product is worked out in std::size_t rather than in unsigned int.
tBytes bytesOf(const cRaster2& raster) {
  const unsigned char* data = raster.getData();
  return tBytes(data, data + 3 * static_cast<std::size_t>(raster.getSizeX()) * raster.getSizeY());
}

TEST(Raster, DefaultIsEmptyAndAnnouncesItsLifeAndDeath) {
  cCoutCapture capture;
  {
    // The inner scope ends the raster while the capture still listens, so the destructor's line
    // can be checked.
    cRaster2 raster;
    EXPECT_EQ(capture.text(), constructed);
    EXPECT_EQ(raster.getSizeX(), 0u);
    EXPECT_EQ(raster.getSizeY(), 0u);
    EXPECT_EQ(raster.getData(), nullptr);
    EXPECT_EQ(raster.getRaster(), nullptr);
    EXPECT_EQ(raster.getTexName(), 0u);
    EXPECT_EQ(raster.getPixel(0, 0), cRGB());
    EXPECT_EQ(raster.getPixel(5, 9), cRGB());
    raster.setPixel(0, 0, cRGB(1, 2, 3));  // nothing to write to
    EXPECT_EQ(raster.getPixel(0, 0), cRGB());
  }
  EXPECT_EQ(capture.text(), constructed + dies);
}

TEST(Raster, SizedConstructorIsSilent) {
  cCoutCapture capture;
  // The optional lets the test pick the moments of construction and destruction: emplace runs the
  // sized constructor, reset the destructor, each followed by its own look at the text.
  std::optional<cRaster2> raster;
  raster.emplace(4u, 2u);
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(raster->getSizeX(), 4u);
  EXPECT_EQ(raster->getSizeY(), 2u);
  raster.reset();
  EXPECT_EQ(capture.text(), dies);
}

TEST(Raster, PixelsAreAddressedRowByRowInsideTheImageOnly) {
  cCoutCapture quiet;
  cRaster2 raster;
  ASSERT_TRUE(raster.create(4, 2));
  // Gives every byte a known value, so the comparison does not depend on what create leaves in a
  // new array.
  std::fill_n(raster.getData(), 24, 0);
  raster.setPixel(3, 1, cRGB(7, 8, 9));
  tBytes expected(24, 0);
  // Pixel (3, 1) of a 4 wide image starts at byte 3 * (1 * 4 + 3) = 21, the last of the eight
  // pixels.
  expected[21] = 7;
  expected[22] = 8;
  expected[23] = 9;
  EXPECT_EQ(bytesOf(raster), expected);
  EXPECT_EQ(raster.getPixel(3, 1), cRGB(7, 8, 9));

  // Each coordinate needs its own bound: (4, 0) would land on byte 12, which is pixel (0, 1) and
  // still inside the array, while (0, 2) would start at byte 24, just past the end. UINT_MAX is
  // what -1 becomes as unsigned.
  for (auto [x, y] : {std::pair{4u, 0u}, std::pair{0u, 2u}, std::pair{UINT_MAX, 0u}, std::pair{0u, UINT_MAX}}) {
    raster.setPixel(x, y, cRGB(255, 255, 255));
    EXPECT_EQ(raster.getPixel(x, y), cRGB()) << x << "," << y;
  }
  EXPECT_EQ(bytesOf(raster), expected);
}

TEST(Raster, CreateReplacesTheImageAndZeroSizeIsAnImage) {
  cCoutCapture quiet;
  cRaster2 raster;
  ASSERT_TRUE(raster.create(4, 2));
  ASSERT_TRUE(raster.create(0, 0));
  // Unlike a default-constructed raster, whose pointer is null, a 0 x 0 one has an array, though
  // no pixel can be read from it.
  EXPECT_NE(raster.getRaster(), nullptr);
  EXPECT_EQ(raster.getSizeX(), 0u);
  EXPECT_EQ(raster.getSizeY(), 0u);
  EXPECT_EQ(raster.getPixel(0, 0), cRGB());
}

TEST(Raster, CreateRefusesASizeWhoseByteCountOverflows) {
  // 3 * UINT_MAX * UINT_MAX wraps around 64 bits to a small number; a raster that small claiming
  // this size would let setPixel write far outside its array.
  cCoutCapture quiet;
  cRaster2 raster;
  // Starts from a valid image, so the null pointer and zero sizes below show that a refused create
  // also drops the old one.
  ASSERT_TRUE(raster.create(2, 2));
  EXPECT_FALSE(raster.create(UINT_MAX, UINT_MAX));
  EXPECT_EQ(raster.getRaster(), nullptr);
  EXPECT_EQ(raster.getSizeX(), 0u);
  EXPECT_EQ(raster.getSizeY(), 0u);
}

TEST(Raster, LoadOfAMissingFileEmptiesTheRaster) {
  cScratchDir dir;
  ASSERT_TRUE(writeBytes(dir.file("a.bmp"), bmpFileBytes(4, 2)));
  cCoutCapture capture;
  cRaster2 raster;
  ASSERT_TRUE(raster.load(dir.file("a.bmp").c_str()));
  EXPECT_EQ(raster.getSizeX(), 4u);
  EXPECT_EQ(raster.getPixel(1, 1), cRGB(testColour(1, 1).r, testColour(1, 1).g, testColour(1, 1).b));

  EXPECT_FALSE(raster.load(dir.file("gone.bmp").c_str()));
  EXPECT_EQ(raster.getRaster(), nullptr);
  EXPECT_EQ(raster.getSizeX(), 0u);
  EXPECT_EQ(raster.getPixel(1, 1), cRGB());
  // The failed load still names its file before the error, but prints no size line.
  EXPECT_EQ(capture.text(), constructed + "Loading: " + dir.file("a.bmp") + "\nwidth: 4 height: 2\nLoading: " +
                                dir.file("gone.bmp") + "\nError! not a bitmap \n");
}

TEST(RasterCopy, OfAnEmptyRasterSaysOnlyGoddagens) {
  cCoutCapture capture;
  cRaster2 source;
  const cRaster2 copy(source);
  // The copy constructor does not print the default constructor's line, and no death line appears
  // because both rasters are still alive.
  EXPECT_EQ(capture.text(), constructed + "goddagens\n");
  EXPECT_EQ(copy.getRaster(), nullptr);
  EXPECT_EQ(copy.getTexName(), source.getTexName());
}

TEST(RasterCopy, OfALoadedRasterIsDeepAndSaysItsSevenLines) {
  cScratchDir dir;
  ASSERT_TRUE(writeBytes(dir.file("a.bmp"), bmpFileBytes(3, 2)));
  cCoutCapture capture;
  cRaster2 source;
  ASSERT_TRUE(source.load(dir.file("a.bmp").c_str()));
  // Cuts off the constructor's and the load's lines, leaving only what the copy prints.
  const std::string before = capture.text();

  cRaster2 copy(source);
  EXPECT_EQ(capture.text().substr(before.size()),
            "goddagens\n"
            "rhs har iaf ett raster\n"
            "mitt raster heter: 0\n"
            "finns inget raster, g\xf6r ett\n"
            "det skall tydligen ha g\xe5tt ganska bra\n"
            "tilldelening av sizeX \xe5 size Y\n"
            "kopiera rasterdata\n");
  EXPECT_EQ(copy.getSizeX(), 3u);
  EXPECT_EQ(copy.getSizeY(), 2u);
  // Equal bytes alone would also hold for a shared array, so the pointers must differ too.
  EXPECT_NE(copy.getData(), source.getData());
  EXPECT_EQ(bytesOf(copy), bytesOf(source));

  copy.setPixel(2, 1, cRGB(0, 0, 0));
  EXPECT_EQ(copy.getPixel(2, 1), cRGB());
  EXPECT_EQ(source.getPixel(2, 1), cRGB(testColour(2, 1).r, testColour(2, 1).g, testColour(2, 1).b));
}

}  // namespace
