// Fixtures for the image tests: a scratch directory, standard output caught as bytes, BMP files
// built byte by byte (for the malformed ones), and ImageMagick as an independent BMP writer and
// reader.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

// A fresh directory, removed with everything in it at the end of the scope.
class cScratchDir {
 public:
  cScratchDir();
  ~cScratchDir();
  cScratchDir(const cScratchDir&) = delete;
  cScratchDir& operator=(const cScratchDir&) = delete;
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Everything written to std::cout during its lifetime.
class cCoutCapture {
 public:
  cCoutCapture();
  ~cCoutCapture();
  cCoutCapture(const cCoutCapture&) = delete;
  cCoutCapture& operator=(const cCoutCapture&) = delete;
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
  std::streambuf* saved_;
};

using tBytes = std::vector<std::uint8_t>;

// The 54-byte header of a 24-bit (unless told) bitmap with a 40-byte info header; another info
// header size cuts the header short after that many bytes (16: no compression field) or pads it
// with zeros.
struct cBmpHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t bitsPerPixel = 24;
  std::int32_t pixelOffset = 54;
  std::uint32_t compression = 0;
  std::uint32_t infoHeaderSize = 40;
};
tBytes bmpHeaderBytes(const cBmpHeader& header);
// The 26-byte header of a bitmap with the old 12-byte (OS/2 1.x) core header: 16-bit width, height
// and bit depth.
tBytes bmpCoreHeaderBytes(std::uint16_t width, std::uint16_t height, std::uint16_t bitsPerPixel = 24,
                          std::int32_t pixelOffset = 26);

// A test colour per pixel, x from the left, y from the bottom; distinct red, green and blue so that
// swapped channels, rows or columns show.
struct cPixel {
  std::uint8_t r, g, b;
};
cPixel testColour(int x, int y);

// A whole 24-bit file of testColour pixels: rows bottom first (or top first with a negative
// height), blue-green-red, each padded to 4 bytes, with `gap` extra bytes before the pixels.
tBytes bmpFileBytes(int width, int height, int gap = 0);
// Its pixel block alone, to put behind another header.
tBytes bmpPixelBytes(int width, int height);
// What the reader should give for it: width x |height| pixels of testColour, RGB, bottom row first.
tBytes expectedRgb(int width, int height);

bool writeBytes(const std::string& path, const tBytes& bytes);

// Has ImageMagick write RGB pixels (rows top first) as a 24-bit bitmap; format "BMP3" (54-byte
// header), "BMP" (its newer header) or "BMP2" (the 12-byte OS/2 1.x header); with type "Palette"
// instead of "TrueColor", 8 bits a pixel or fewer. False with the command's complaint in `error`.
bool magickWriteBmp(const std::string& path, int width, int height, const tBytes& rgbTopFirst,
                    const std::string& format, std::string& error, const std::string& type = "TrueColor");
// Has ImageMagick read a picture file: its size and RGB pixels, rows top first.
bool magickReadRgb(const std::string& path, int& width, int& height, tBytes& rgbTopFirst, std::string& error);
