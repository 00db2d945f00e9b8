// The BMP reader against ImageMagick, an independent writer and reader: files it writes, in both
// of its header versions and at widths with every amount of row padding, read back with the pixels
// it reports; and the hand-built padded and top-down files read as ImageMagick reads them.
#include "bmp.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

namespace {

// Rows top first, as ImageMagick takes and gives them; flipped to the reader's bottom-first order.
tBytes bottomFirst(const tBytes& topFirst, int width, int height) {
  tBytes out;
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  for (int y = height - 1; y >= 0; --y) {
    const auto row = topFirst.begin() + static_cast<std::ptrdiff_t>(y * stride);
    out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(stride));
  }
  return out;
}

tBytes noise(int width, int height, std::uint32_t seed) {
  tBytes out(static_cast<std::size_t>(width) * height * 3);
  for (auto& byte : out) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return out;
}

struct cRead {
  std::unique_ptr<cRasterData> record;
  std::string output;
};

cRead readBmp(const std::string& path) {
  cCoutCapture capture;
  cRead read;
  read.record = loadBMP(path.c_str());
  read.output = capture.text();
  return read;
}

using tMagickCase = std::tuple<std::string, int, int>;  // format, width, height

class MagickWrittenBmp : public testing::TestWithParam<tMagickCase> {};

TEST_P(MagickWrittenBmp, ReadsThePixelsImageMagickReports) {
  const auto& [format, width, height] = GetParam();
  cScratchDir dir;
  const std::string path = dir.file("magick.bmp");
  std::string error;
  ASSERT_TRUE(magickWriteBmp(path, width, height, noise(width, height, 7u * width + height), format, error)) << error;
  int magickWidth = 0;
  int magickHeight = 0;
  tBytes magickPixels;
  ASSERT_TRUE(magickReadRgb(path, magickWidth, magickHeight, magickPixels, error)) << error;
  ASSERT_EQ(magickWidth, width);
  ASSERT_EQ(magickHeight, height);

  const cRead read = readBmp(path);
  EXPECT_EQ(read.output, "Loading: " + path + "\nwidth: " + std::to_string(width) +
                             " height: " + std::to_string(height) + "\n");
  ASSERT_NE(read.record, nullptr);
  EXPECT_EQ(read.record->sizeX, static_cast<std::uint32_t>(width));
  EXPECT_EQ(read.record->sizeY, static_cast<std::uint32_t>(height));
  const tBytes pixels(read.record->data.get(), read.record->data.get() + magickPixels.size());
  EXPECT_EQ(pixels, bottomFirst(magickPixels, width, height));
}

// Widths 1, 2, 3 and 5 pad each row by 1, 2, 3 and 1 bytes; 4 and 16 need none. "BMP3" writes the
// 54-byte header, "BMP" a longer one with the pixels further on, "BMP2" the 12-byte OS/2 1.x one.
INSTANTIATE_TEST_SUITE_P(Sizes, MagickWrittenBmp,
                         testing::Combine(testing::Values("BMP3", "BMP", "BMP2"),
                                          testing::Values(1, 2, 3, 4, 5, 16), testing::Values(1, 3, 8)),
                         [](const testing::TestParamInfo<tMagickCase>& info) {
                           return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param)) + "x" +
                                  std::to_string(std::get<2>(info.param));
                         });

// Pictures of another program in the old 12-byte header, as ImageMagick's "BMP2" writes them: the
// size line gives their real size, a 24-bit one loads with ImageMagick's pixels and an 8-bit one is
// refused for its depth.
struct cCoreHeaderCase {
  std::string name;
  std::string type;  // ImageMagick's -type
  int bitsPerPixel = 0;
  std::string lines;  // everything after "Loading: <path>\n"
  bool loads = false;
};

class MagickCoreHeaderBmp : public testing::TestWithParam<cCoreHeaderCase> {};

TEST_P(MagickCoreHeaderBmp, PrintsItsRealSizeAndLoadsOnlyTwentyFourBits) {
  const cCoreHeaderCase& c = GetParam();
  constexpr int side = 48;
  cScratchDir dir;
  const std::string path = dir.file("core.bmp");
  std::string error;
  ASSERT_TRUE(magickWriteBmp(path, side, side, noise(side, side, 48), "BMP2", error, c.type)) << error;
  tBytes file;
  {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GE(file.size(), 26u);
  ASSERT_EQ(file[14], 12) << "not the 12-byte header";
  ASSERT_EQ(file[24], c.bitsPerPixel);

  const cRead read = readBmp(path);
  EXPECT_EQ(read.output, "Loading: " + path + "\n" + c.lines);
  ASSERT_EQ(read.record != nullptr, c.loads);
  if (!c.loads) return;
  int magickWidth = 0;
  int magickHeight = 0;
  tBytes magickPixels;
  ASSERT_TRUE(magickReadRgb(path, magickWidth, magickHeight, magickPixels, error)) << error;
  EXPECT_EQ(read.record->sizeX, static_cast<std::uint32_t>(side));
  EXPECT_EQ(read.record->sizeY, static_cast<std::uint32_t>(side));
  ASSERT_EQ(magickPixels.size(), std::size_t{3} * side * side);
  const tBytes pixels(read.record->data.get(), read.record->data.get() + magickPixels.size());
  EXPECT_EQ(pixels, bottomFirst(magickPixels, side, side));
}

INSTANTIATE_TEST_SUITE_P(Files, MagickCoreHeaderBmp,
                         testing::Values(cCoreHeaderCase{"TwentyFourBit", "TrueColor", 24, "width: 48 height: 48\n", true},
                                         cCoreHeaderCase{"EightBit", "Palette", 8,
                                                         "width: 48 height: 48\nBad bpp: 8\n", false}),
                         [](const testing::TestParamInfo<cCoreHeaderCase>& info) { return info.param.name; });

class HandBuiltBmp : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HandBuiltBmp, ReadsAsImageMagickReadsIt) {
  const auto [width, height] = GetParam();
  cScratchDir dir;
  const std::string path = dir.file("hand.bmp");
  ASSERT_TRUE(writeBytes(path, bmpFileBytes(width, height)));
  int magickWidth = 0;
  int magickHeight = 0;
  tBytes magickPixels;
  std::string error;
  ASSERT_TRUE(magickReadRgb(path, magickWidth, magickHeight, magickPixels, error)) << error;

  const cRead read = readBmp(path);
  ASSERT_NE(read.record, nullptr) << read.output;
  EXPECT_EQ(static_cast<int>(read.record->sizeX), magickWidth);
  EXPECT_EQ(static_cast<int>(read.record->sizeY), magickHeight);
  const tBytes pixels(read.record->data.get(), read.record->data.get() + magickPixels.size());
  EXPECT_EQ(pixels, bottomFirst(magickPixels, magickWidth, magickHeight));
}

INSTANTIATE_TEST_SUITE_P(PaddedAndTopDown, HandBuiltBmp,
                         // The last two span several of the reader's buffer fills, a short one last.
                         testing::Values(std::pair{3, 4}, std::pair{5, 2}, std::pair{4, -3}, std::pair{3, -5},
                                         std::pair{1023, 200}, std::pair{1023, -200}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                           const int h = info.param.second;
                           return std::to_string(info.param.first) + "x" + (h < 0 ? "minus" : "") +
                                  std::to_string(h < 0 ? -h : h);
                         });

}  // namespace
