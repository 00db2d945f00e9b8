// The BMP writer, read back by ImageMagick and by the demo's own reader, on pictures of every row
// padding: widths of 1 to 8 pixels need 3, 2, 1 or no padding bytes a row.
#include <gtest/gtest.h>

#include <fstream>

#include "bmp.h"
#include "bmp_writer.h"
#include "run_command.h"
#include "temp_folder.h"

namespace {

// Every pixel a different colour, so a shifted row or swapped channel shows.
cRgbImage patterned(int width, int height) {
  cRgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.at(x, y);
      p[0] = static_cast<std::uint8_t>(10 + 30 * x);
      p[1] = static_cast<std::uint8_t>(20 + 70 * y);
      p[2] = static_cast<std::uint8_t>(200 - 9 * x - 13 * y);
    }
  }
  return image;
}

std::filesystem::path writeBmp(const cTempFolder& folder, const cRgbImage& image) {
  const std::filesystem::path file = folder.path() / ("w" + std::to_string(image.width) + ".bmp");
  const std::vector<std::uint8_t> bytes = encodeBmp(image);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return file;
}

TEST(BmpWriter, RowsArePaddedToFourBytesBottomRowFirst) {
  cTempFolder folder;
  for (int width = 1; width <= 8; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const cRgbImage image = patterned(width, 3);
    const std::filesystem::path file = writeBmp(folder, image);
    const std::size_t rowBytes = (3 * width + 3) / 4 * 4;
    EXPECT_EQ(std::filesystem::file_size(file), 54 + 3 * rowBytes);

    // ImageMagick's reading, top row first, as raw RGB.
    const cCommandResult magick = runCommand("convert " + shellQuote(file.string()) + " -depth 8 rgb:-");
    ASSERT_EQ(magick.status, 0);
    const std::vector<std::uint8_t> seen(magick.output.begin(), magick.output.end());
    EXPECT_TRUE(seen == image.pixels) << "ImageMagick sees other pixels";
  }
}

TEST(BmpWriter, DemoReaderGetsTheSamePixels) {
  cTempFolder folder;
  for (int width : {4, 5, 6, 7}) {
    SCOPED_TRACE("width " + std::to_string(width));
    const cRgbImage image = patterned(width, 2);
    const std::filesystem::path file = writeBmp(folder, image);
    testing::internal::CaptureStdout();  // the reader's progress lines
    const std::unique_ptr<cRasterData> raster = loadBMP(file.c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->sizeX, static_cast<std::uint32_t>(width));
    ASSERT_EQ(raster->sizeY, 2u);
    // The reader keeps the file's order: bottom row first.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c)
          EXPECT_EQ(raster->data[(static_cast<std::size_t>(y) * width + x) * 3 + c], image.at(x, 1 - y)[c])
              << "x " << x << " y " << y << " channel " << c;
  }
}

}  // namespace
