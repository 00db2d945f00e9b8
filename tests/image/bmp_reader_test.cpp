// The BMP reader against a table of well-formed and malformed files: each case's exact output
// after the "Loading: " line, and what it yields.
#include "bmp.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct cBmpCase {
  std::string name;
  tBytes bytes;
  std::string lines;  // everything after "Loading: <path>\n"
  bool loads = false;
  int width = 0;
  int height = 0;
  tBytes pixels;  // RGB, bottom row first
  bool missing = false;
};

cBmpCase loads(std::string name, tBytes bytes, int width, int height, int headerHeight) {
  cBmpCase c;
  c.name = std::move(name);
  c.bytes = std::move(bytes);
  c.lines = "width: " + std::to_string(width) + " height: " + std::to_string(headerHeight) + "\n";
  c.loads = true;
  c.width = width;
  c.height = height;
  c.pixels = expectedRgb(width, height);
  return c;
}

cBmpCase fails(std::string name, tBytes bytes, std::string lines) {
  cBmpCase c;
  c.name = std::move(name);
  c.bytes = std::move(bytes);
  c.lines = std::move(lines);
  return c;
}

tBytes header(std::int32_t width, std::int32_t height, std::int16_t bits = 24, std::int32_t offset = 54) {
  cBmpHeader h;
  h.width = width;
  h.height = height;
  h.bitsPerPixel = bits;
  h.pixelOffset = offset;
  return bmpHeaderBytes(h);
}

tBytes withTail(tBytes bytes, std::size_t tail, std::uint8_t value = 0x55) {
  bytes.insert(bytes.end(), tail, value);
  return bytes;
}

tBytes cat(tBytes head, const tBytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

tBytes cut(tBytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<cBmpCase> cases() {
  std::vector<cBmpCase> all;
  all.push_back(loads("WellFormed", bmpFileBytes(4, 2), 4, 2, 2));
  all.push_back(loads("PixelOffsetPast54", bmpFileBytes(4, 2, 20), 4, 2, 2));
  all.push_back(loads("OddWidthPaddedByThree", bmpFileBytes(3, 2), 3, 2, 2));
  all.push_back(loads("WidthOnePaddedByOne", bmpFileBytes(1, 3), 1, 3, 3));
  all.push_back(loads("WidthTwoPaddedByTwo", bmpFileBytes(2, 2), 2, 2, 2));
  all.push_back(loads("TopDown", bmpFileBytes(4, -3), 4, 3, -3));
  all.push_back(loads("TopDownOddWidth", bmpFileBytes(5, -2), 5, 2, -2));
  // Rows wider than the reader's buffer, which then holds one row at a time (ImageMagick refuses
  // this width, so it is checked here).
  all.push_back(loads("RowsWiderThanTheReadBuffer", bmpFileBytes(70001, -3), 70001, 3, -3));
  {
    // The shortest OS/2 2.x header stops before the compression field: the pixels begin where it
    // would be.
    cBmpHeader h;
    h.width = 4;
    h.height = 2;
    h.pixelOffset = 30;
    h.infoHeaderSize = 16;
    all.push_back(loads("HeaderWithoutCompressionField", cat(bmpHeaderBytes(h), bmpPixelBytes(4, 2)), 4, 2, 2));
  }
  // The old 12-byte header: 16-bit sizes and depth; its pixels begin where a longer header's
  // compression field would be.
  all.push_back(loads("CoreHeader", cat(bmpCoreHeaderBytes(4, 2), bmpPixelBytes(4, 2)), 4, 2, 2));
  all.push_back(loads("CoreHeaderOddWidth", cat(bmpCoreHeaderBytes(5, 3), bmpPixelBytes(5, 3)), 5, 3, 3));
  {
    cBmpCase empty = loads("ZeroByZero", header(0, 0), 0, 0, 0);
    all.push_back(empty);
  }
  {
    // Rows of no bytes, as many as a height can claim, top first: nothing to read or reorder.
    cBmpCase tall = loads("ZeroWidthTallestTopDown", header(0, -INT_MAX), 0, 0, -INT_MAX);
    tall.height = INT_MAX;
    all.push_back(tall);
  }

  cBmpCase missing = fails("MissingFile", {}, "Error! not a bitmap \n");
  missing.missing = true;
  all.push_back(missing);
  all.push_back(fails("EmptyFile", {}, "Error! not a bitmap \n"));
  all.push_back(fails("OneByteFile", {'B'}, "Error! not a bitmap B\n"));
  all.push_back(fails("PngNamedBmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'},
                      "Error! not a bitmap \x89P\n"));
  all.push_back(fails("EightBit", withTail(header(4, 2, 8), 1024 + 8), "width: 4 height: 2\nBad bpp: 8\n"));
  all.push_back(fails("ThirtyTwoBit", withTail(header(4, 2, 32), 32), "width: 4 height: 2\nBad bpp: 32\n"));
  // Run lengths, bit fields, an embedded JPEG and PNG: refused before the pixels, although the file
  // holds as many bytes as raw pixels would take.
  for (const std::uint32_t compression : {1u, 3u, 4u, 5u}) {
    tBytes file = bmpFileBytes(4, 2);
    file[30] = static_cast<std::uint8_t>(compression);
    all.push_back(fails("Compression" + std::to_string(compression), file, "width: 4 height: 2\nfel i filen\n"));
  }
  all.push_back(fails("EndsInsideTheCompression", cut(header(4, 2), 32), "width: 4 height: 2\nError reading file\n"));
  all.push_back(fails("CoreHeaderEightBit", withTail(bmpCoreHeaderBytes(4, 2, 8, 26 + 768), 768 + 8),
                      "width: 4 height: 2\nBad bpp: 8\n"));
  all.push_back(fails("CoreHeaderLargestSizeOnSmallFile", withTail(bmpCoreHeaderBytes(65535, 65535), 24),
                      "width: 65535 height: 65535\nfel i filen\n"));
  all.push_back(fails("CoreHeaderCutInsidePixels", cut(cat(bmpCoreHeaderBytes(4, 2), bmpPixelBytes(4, 2)), 26 + 20),
                      "width: 4 height: 2\nfel i filen\n"));
  all.push_back(fails("CoreHeaderEndsInsideTheHeight", cut(bmpCoreHeaderBytes(4, 2), 21), "Error reading file\n"));
  all.push_back(fails("CoreHeaderEndsInsideTheBitDepth", cut(bmpCoreHeaderBytes(4, 2), 25),
                      "width: 4 height: 2\nError reading file\n"));
  all.push_back(fails("CutInsidePixels", cut(bmpFileBytes(4, 2), 54 + 24 - 5), "width: 4 height: 2\nfel i filen\n"));
  all.push_back(fails("CutInsideLastRowPadding", cut(bmpFileBytes(3, 2), 54 + 24 - 1),
                      "width: 3 height: 2\nfel i filen\n"));
  all.push_back(fails("HugeSizeOnSmallFile", withTail(header(30000, 30000), 12),
                      "width: 30000 height: 30000\nfel i filen\n"));
  all.push_back(fails("LargestSizeOnSmallFile", withTail(header(INT_MAX, INT_MAX), 12),
                      "width: 2147483647 height: 2147483647\nfel i filen\n"));
  // 3 * 65536 * 21846 is 131072 past a multiple of 2^32: a 32-bit size would fit these bytes.
  all.push_back(fails("SizeWrappingIn32Bits", withTail(header(65536, 21846), 131072),
                      "width: 65536 height: 21846\nfel i filen\n"));
  all.push_back(fails("NegativeWidth", withTail(header(-4, 2), 24), "width: -4 height: 2\nfel i filen\n"));
  all.push_back(fails("SmallestHeight", withTail(header(4, INT_MIN), 24),
                      "width: 4 height: -2147483648\nfel i filen\n"));
  all.push_back(fails("NegativePixelOffset", withTail(header(4, 2, 24, -10), 24), "width: 4 height: 2\nfel i filen\n"));
  all.push_back(fails("PixelOffsetPastTheEnd", withTail(header(4, 2, 24, 1000), 24),
                      "width: 4 height: 2\nfel i filen\n"));
  all.push_back(fails("EndsInsideTheOffset", cut(header(4, 2), 12), "Error reading file\n"));
  all.push_back(fails("EndsInsideTheWidth", cut(header(4, 2), 20), "Error reading file\n"));
  all.push_back(fails("EndsInsideTheHeight", cut(header(4, 2), 24), "Error reading file\n"));
  all.push_back(fails("EndsAfterTheHeight", cut(header(4, 2), 26), "width: 4 height: 2\nError reading file\n"));
  all.push_back(fails("EndsInsideTheBitDepth", cut(header(4, 2), 29), "width: 4 height: 2\nError reading file\n"));
  return all;
}

class BmpReader : public testing::TestWithParam<cBmpCase> {};

TEST_P(BmpReader, PrintsAndYieldsAsExpected) {
  const cBmpCase& c = GetParam();
  cScratchDir dir;
  const std::string path = dir.file("picture.bmp");
  if (!c.missing) {
    ASSERT_TRUE(writeBytes(path, c.bytes));
  }

  std::unique_ptr<cRasterData> record;
  std::string output;
  {
    cCoutCapture capture;
    record = loadBMP(path.c_str());
    output = capture.text();
  }

  EXPECT_EQ(output, "Loading: " + path + "\n" + c.lines);
  ASSERT_EQ(record != nullptr, c.loads);
  if (!c.loads) return;
  EXPECT_EQ(record->sizeX, static_cast<std::uint32_t>(c.width));
  EXPECT_EQ(record->sizeY, static_cast<std::uint32_t>(c.height));
  ASSERT_NE(record->data, nullptr);
  EXPECT_EQ(tBytes(record->data.get(), record->data.get() + c.pixels.size()), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Files, BmpReader, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<cBmpCase>& info) { return info.param.name; });

TEST(BmpReaderPixels, BottomRowFirstInRedGreenBlueOrder) {
  // Spelled out once without the fixture's colour function: a 4x2 file, bottom row stored first.
  tBytes file = header(4, 2);
  const tBytes bottom = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // blue, green, red per pixel
  const tBytes top = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  file.insert(file.end(), bottom.begin(), bottom.end());
  file.insert(file.end(), top.begin(), top.end());
  cScratchDir dir;
  ASSERT_TRUE(writeBytes(dir.file("a.bmp"), file));

  cCoutCapture quiet;
  const auto record = loadBMP(dir.file("a.bmp").c_str());
  ASSERT_NE(record, nullptr);
  const tBytes expected = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 23, 22, 21, 26, 25, 24, 29, 28, 27, 32, 31, 30};
  EXPECT_EQ(tBytes(record->data.get(), record->data.get() + 24), expected);
}

}  // namespace
