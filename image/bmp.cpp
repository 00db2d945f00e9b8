#include "bmp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Drops each row's padding, moving rows down over it; the block shrinks in place.
void unpadRows(unsigned char* data, std::size_t rowBytes, std::size_t paddedRowBytes, std::size_t rows) {
  if (rowBytes == paddedRowBytes) return;
  for (std::size_t y = 1; y < rows; ++y) std::memmove(data + y * rowBytes, data + y * paddedRowBytes, rowBytes);
}

void reverseRows(unsigned char* data, std::size_t rowBytes, std::size_t rows) {
  // Rows of no bytes: a header may still claim two billion of them.
  if (rowBytes == 0) return;
  for (std::size_t top = 0, bottom = rows; top + 1 < bottom; ++top, --bottom) {
    std::swap_ranges(data + top * rowBytes, data + (top + 1) * rowBytes, data + (bottom - 1) * rowBytes);
  }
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

  const auto blockSize = static_cast<std::size_t>(paddedRowBytes * rows);
  record->data.reset(new (std::nothrow) unsigned char[blockSize]);
  if (!record->data) return nullptr;
  record->sizeX = static_cast<std::uint32_t>(width);
  record->sizeY = static_cast<std::uint32_t>(rows);

  in.seekg(offset, std::ios::beg);
  in.read(reinterpret_cast<char*>(record->data.get()), static_cast<std::streamsize>(blockSize));
  if (!in) return fail("fel i filen");

  unsigned char* data = record->data.get();
  const auto rowCount = static_cast<std::size_t>(rows);
  unpadRows(data, static_cast<std::size_t>(rowBytes), static_cast<std::size_t>(paddedRowBytes), rowCount);
  if (topDown) reverseRows(data, static_cast<std::size_t>(rowBytes), rowCount);
  const std::size_t pixelBytes = static_cast<std::size_t>(rowBytes) * rowCount;
  for (std::size_t i = 0; i < pixelBytes; i += 3) std::swap(data[i], data[i + 2]);
  return record;
}
