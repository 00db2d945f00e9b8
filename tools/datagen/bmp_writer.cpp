/*
 * Computes the sizes from the image's dimensions first, then appends headers and pixels to one
 * cByteBuffer in file order, so no field has to be patched afterwards.
 */
#include "bmp_writer.h"

#include "byte_buffer.h"

std::vector<std::uint8_t> encodeBmp(const cRgbImage& image) {
  constexpr std::uint32_t headerBytes = 14 + 40;
  // Adding 3 and clearing the two low bits rounds up to a multiple of 4: width 5 gives 15, then
  // 18, then 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);

  cByteBuffer out;
  out.fixedText("BM", 2);
  out.u32(headerBytes + pixelBytes);
  out.u32(0);  // reserved
  out.u32(headerBytes);
  out.u32(40);
  out.u32(static_cast<std::uint32_t>(image.width));
  out.u32(static_cast<std::uint32_t>(image.height));  // positive: rows stored bottom first
  out.u16(1);   // planes
  out.u16(24);  // bits per pixel
  out.u32(0);   // no compression
  out.u32(pixelBytes);
  out.u32(2835);  // 72 dpi, in pixels per metre
  out.u32(2835);
  out.u32(0);  // no palette
  out.u32(0);

  // Between 0 and 3 bytes; a width of 5 needs 1.
  const std::uint32_t padding = rowBytes - static_cast<std::uint32_t>(image.width) * 3;
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      out.u8(p[2]);
      out.u8(p[1]);
      out.u8(p[0]);
    }
    out.zeros(padding);
  }
  return out.take();
}
