#include "bmp.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <new>

namespace {

// Little-endian fields, assembled byte by byte so the host's byte order does not matter.
bool readInt32(std::istream& in, std::int32_t& value) {
  unsigned char bytes[4] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                    static_cast<std::uint32_t>(bytes[2]) << 16 |
                                    static_cast<std::uint32_t>(bytes[3]) << 24);
  return true;
}

bool readUint16(std::istream& in, std::uint16_t& value) {
  unsigned char bytes[2] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), 2)) return false;
  value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
  return true;
}

// The old OS/2 1.x header (BITMAPCOREHEADER) stores width, height and depth as unsigned 16-bit
// values and has no compression field; the later headers store 32-bit sizes and hold the
// compression field from 20 bytes on.
constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t compressionFieldEnd = 20;

bool readDimension(std::istream& in, bool coreHeader, std::int64_t& value) {
  if (coreHeader) {
    std::uint16_t narrow = 0;
    if (!readUint16(in, narrow)) return false;
    value = narrow;
    return true;
  }
  std::int32_t wide = 0;
  if (!readInt32(in, wide)) return false;
  value = wide;
  return true;
}

std::unique_ptr<cRasterData> fail(const char* message) {
  std::cout << message << std::endl;
  return nullptr;
}

// Whether `rows` rows of `rowBytes` fit in the `available` bytes from the pixel offset to the end.
bool blockFits(std::int64_t rowBytes, std::int64_t rows, std::int64_t available) {
  if (rowBytes == 0 || rows == 0) return true;
  if (available < 0) return false;
  return rowBytes <= available / rows;  // no product: it can overflow
}

// File rows are read a few at a time through a small buffer and written once, at their place and in
// red, green, blue order: the picture's own block is touched by one pass only, which matters most for
// the largest pictures, where the fresh pages' first touch is most of the cost.
constexpr std::size_t readChunkBytes = 192 * 1024;

void copySwappingRedAndBlue(const unsigned char* __restrict from, unsigned char* __restrict to, std::size_t bytes) {
  for (std::size_t i = 0; i + 3 <= bytes; i += 3) {
    to[i] = from[i + 2];
    to[i + 1] = from[i + 1];
    to[i + 2] = from[i];
  }
}

// Fills `pixels` (rowBytes * rows bytes) from the stream's rows of paddedRowBytes, bottom row first
// whichever way the file stores them.
bool readRows(std::istream& in, unsigned char* pixels, std::size_t rowBytes, std::size_t paddedRowBytes, std::size_t rows,
              bool topDown) {
  // Rows of no bytes: a header may still claim two billion of them.
  if (rowBytes == 0 || rows == 0) return true;
  const std::size_t rowsPerChunk = std::clamp<std::size_t>(readChunkBytes / paddedRowBytes, 1, rows);
  std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[rowsPerChunk * paddedRowBytes]);
  if (!chunk) return false;
  for (std::size_t first = 0; first < rows; first += rowsPerChunk) {
    const std::size_t count = std::min(rowsPerChunk, rows - first);
    if (!in.read(reinterpret_cast<char*>(chunk.get()), static_cast<std::streamsize>(count * paddedRowBytes))) return false;
    for (std::size_t r = 0; r < count; ++r) {
      const std::size_t fileRow = first + r;
      const std::size_t row = topDown ? rows - 1 - fileRow : fileRow;
      copySwappingRedAndBlue(chunk.get() + r * paddedRowBytes, pixels + row * rowBytes, rowBytes);
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<cRasterData> loadBMP(const char* filename) {
  std::unique_ptr<cRasterData> record(new (std::nothrow) cRasterData);
  if (!record) return nullptr;

  std::ifstream in(filename, std::ios::in | std::ios::binary);
  std::cout << "Loading: " << filename << std::endl;

  char signature[2] = {};
  in.read(signature, 2);
  if (in.gcount() != 2 || signature[0] != 'B' || signature[1] != 'M') {
    std::cout << "Error! not a bitmap ";
    std::cout.write(signature, in.gcount());
    std::cout << std::endl;
    return nullptr;
  }

  std::int32_t offset = 0;
  in.ignore(8);
  if (!readInt32(in, offset)) return fail("Error reading file");
  std::int32_t headerSize = 0;
  if (!readInt32(in, headerSize)) return fail("Error reading file");
  const bool coreHeader = static_cast<std::uint32_t>(headerSize) == coreHeaderSize;
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (!readDimension(in, coreHeader, width)) return fail("Error reading file");
  if (!readDimension(in, coreHeader, height)) return fail("Error reading file");
  std::cout << "width: " << width << " height: " << height << std::endl;

  std::uint16_t depthField = 0;
  in.ignore(2);
  if (!readUint16(in, depthField)) return fail("Error reading file");
  const int bitsPerPixel = coreHeader ? depthField : static_cast<std::int16_t>(depthField);
  if (bitsPerPixel != 24) {
    std::cout << "Bad bpp: " << bitsPerPixel << std::endl;
    return nullptr;
  }

  // Run lengths, bit fields or an embedded JPEG or PNG would be shown as noise: only plain RGB
  // pixels are read.
  if (static_cast<std::uint32_t>(headerSize) >= compressionFieldEnd) {
    std::int32_t compression = 0;
    if (!readInt32(in, compression)) return fail("Error reading file");
    if (compression != 0) return fail("fel i filen");
  }

  // Rows are padded to 4 bytes; a negative height means the top row comes first. The block must
  // lie inside the file before anything of its size is allocated.
  const bool topDown = height < 0;
  const std::int64_t rows = topDown ? -height : height;
  const std::int64_t rowBytes = 3 * width;
  const std::int64_t paddedRowBytes = (rowBytes + 3) / 4 * 4;
  in.seekg(0, std::ios::end);
  const std::int64_t fileSize = in.tellg();
  if (width < 0 || offset < 0 || fileSize < 0 || !blockFits(paddedRowBytes, rows, fileSize - offset)) {
    return fail("fel i filen");
  }

  const auto rowCount = static_cast<std::size_t>(rows);
  const auto pixelBytes = static_cast<std::size_t>(rowBytes) * rowCount;
  record->data.reset(new (std::nothrow) unsigned char[pixelBytes]);
  if (!record->data) return nullptr;
  record->sizeX = static_cast<std::uint32_t>(width);
  record->sizeY = static_cast<std::uint32_t>(rows);

  in.seekg(offset, std::ios::beg);
  if (!in || !readRows(in, record->data.get(), static_cast<std::size_t>(rowBytes),
                       static_cast<std::size_t>(paddedRowBytes), rowCount, topDown)) {
    return fail("fel i filen");
  }
  return record;
}
