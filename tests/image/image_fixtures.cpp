/*
 * Makes the inputs and expected results of the image tests: scratch folders, captured console
 * text, bitmap files laid down byte by byte, and pictures converted by ImageMagick. File bytes and
 * expected pixels both draw on one colour formula, so a test can compare what a reader returns
 * with what was stored. The header builders run first and the pixel block is appended behind them,
 * which lets a test pair any header with any pixels. ImageMagick is reached through shell commands
 * whose output is gathered as bytes.
 */
#include "image_fixtures.h"

#include "run_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

cScratchDir::cScratchDir() {
  // The process id keeps parallel test programs apart, and the counter keeps folders within one
  // process apart.
  static int serial = 0;
  path_ = (fs::temp_directory_path() / ("image-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++)))
              .string();
  fs::create_directories(path_);
}

cScratchDir::~cScratchDir() {
  // The overload taking an error code does not throw on a failed removal, which matters inside a
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// The swap needs out_ to exist already, so out_ must stay declared before saved_.
cCoutCapture::cCoutCapture() : saved_(std::cout.rdbuf(out_.rdbuf())) {}
// Puts back the buffer found at construction, so nested captures must end in reverse order.
cCoutCapture::~cCoutCapture() { std::cout.rdbuf(saved_); }

namespace {

void put16(tBytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low byte first, as BMP stores numbers: 54 becomes 36 00 00 00 in hex.
void put32(tBytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Runs a shell command and collects its standard output; its complaints go to our standard error.
bool run(const std::string& command, tBytes& output, std::string& error) {
  const cCommandResult result = runCommand(command);
  // Appends, even when the command failed, so a caller wanting only this output passes an empty
  // vector.
  output.insert(output.end(), result.output.begin(), result.output.end());
  if (result.status != 0) {
    error = "failed: " + command;
    return false;
  }
  return true;
}

}  // namespace

tBytes bmpHeaderBytes(const cBmpHeader& h) {
  tBytes out;
  out.push_back('B');
  out.push_back('M');
  put32(out, 0);  // file size: the reader does not look
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(h.pixelOffset));
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(h.width));
  put32(out, static_cast<std::uint32_t>(h.height));
  put16(out, 1);
  put16(out, static_cast<std::uint16_t>(h.bitsPerPixel));
  put32(out, h.compression);
  // These five fields bring the full header to 14 + 40 = 54 bytes.
  for (int i = 0; i < 5; ++i) put32(out, 0);
  out[14] = static_cast<std::uint8_t>(h.infoHeaderSize);
  out[15] = static_cast<std::uint8_t>(h.infoHeaderSize >> 8);
  // A size of 16 leaves 30 bytes, ending just before the compression field at offset 30.
  out.resize(14 + h.infoHeaderSize, 0);
  return out;
}

tBytes bmpCoreHeaderBytes(std::uint16_t width, std::uint16_t height, std::uint16_t bitsPerPixel,
                          std::int32_t pixelOffset) {
  tBytes out;
  out.push_back('B');
  out.push_back('M');
  put32(out, 0);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(pixelOffset));
  put32(out, 12);
  put16(out, width);
  put16(out, height);
  put16(out, 1);
  put16(out, bitsPerPixel);
  return out;
}

// The casts wrap modulo 256: x = 13, y = 0 gives red 270, stored as 14.
cPixel testColour(int x, int y) {
  return {static_cast<std::uint8_t>(10 + 20 * x + y), static_cast<std::uint8_t>(100 + 7 * y + x),
          static_cast<std::uint8_t>(250 - 3 * x - 11 * y)};
}

tBytes bmpFileBytes(int width, int height, int gap) {
  cBmpHeader header;
  header.width = width;
  header.height = height;
  header.pixelOffset = 54 + gap;
  tBytes out = bmpHeaderBytes(header);
  // Nonzero filler, so a reader that ignores the pixel offset gets visibly wrong colours.
  out.insert(out.end(), static_cast<std::size_t>(gap), 0xEE);
  const tBytes pixels = bmpPixelBytes(width, height);
  out.insert(out.end(), pixels.begin(), pixels.end());
  // The reader skips the file and image sizes; ImageMagick checks them.
  auto patch32 = [&out](std::size_t at, std::size_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  // For 4x2 without a gap this writes 78 here and 24 as the image size.
  patch32(2, out.size());
  patch32(34, out.size() - header.pixelOffset);
  return out;
}

tBytes bmpPixelBytes(int width, int height) {
  tBytes out;
  const int rows = height < 0 ? -height : height;
  for (int i = 0; i < rows; ++i) {
    // With height -3 the stored rows are y = 2, 1, 0, since y counts from the bottom.
    const int y = height < 0 ? rows - 1 - i : i;
    for (int x = 0; x < width; ++x) {
      const cPixel c = testColour(x, y);
      out.insert(out.end(), {c.b, c.g, c.r});
    }
    // Width 3 takes 9 bytes and gets 3 more; the outer remainder turns 4 into 0 when a row already
    // fits.
    const int padding = (4 - 3 * width % 4) % 4;
    out.insert(out.end(), static_cast<std::size_t>(padding), 0xAB);
  }
  return out;
}

tBytes expectedRgb(int width, int height) {
  tBytes out;
  const int rows = height < 0 ? -height : height;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      const cPixel c = testColour(x, y);
      out.insert(out.end(), {c.r, c.g, c.b});
    }
  }
  return out;
}

bool writeBytes(const std::string& path, const tBytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool magickWriteBmp(const std::string& path, int width, int height, const tBytes& rgbTopFirst,
                    const std::string& format, std::string& error, const std::string& type) {
  // Raw RGB has no header, so the command must state its size and depth.
  const std::string raw = path + ".rgb";
  if (!writeBytes(raw, rgbTopFirst)) {
    error = "cannot write " + raw;
    return false;
  }
  tBytes output;
  const bool ok = run("convert -size " + std::to_string(width) + "x" + std::to_string(height) + " -depth 8 " +
                          shellQuote("rgb:" + raw) + " -alpha off -type " + type + " " + shellQuote(format + ":" + path),
                      output, error);
  std::remove(raw.c_str());
  return ok;
}

bool magickReadRgb(const std::string& path, int& width, int& height, tBytes& rgbTopFirst, std::string& error) {
  tBytes size;
  if (!run("identify -format '%w %h' " + shellQuote(path), size, error)) return false;
  if (std::sscanf(std::string(size.begin(), size.end()).c_str(), "%d %d", &width, &height) != 2) {
    error = "identify said: " + std::string(size.begin(), size.end());
    return false;
  }
  // Needed because run appends to what the vector holds.
  rgbTopFirst.clear();
  return run("convert " + shellQuote(path) + " -depth 8 rgb:-", rgbTopFirst, error);
}
