/*
 * Owns an image surface and its context, and sets the scale once so that callers draw in view
 * units while the pixels stay at texture size. Both ways out, image() and writePng(), flush
 * pending drawing before they read the surface.
 */
#include "canvas.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

cCanvas::cCanvas(int textureWidth, int textureHeight, double viewWidth, double viewHeight)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, textureWidth, textureHeight)),
      cr_(cairo_create(surface_.get())),
      viewWidth_(viewWidth),
      viewHeight_(viewHeight) {
  // Cairo reports failure through an error object instead of a null pointer, and a context made on
  // a failed surface takes over its error, so this one check covers both.
  if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo cannot make a drawing surface");
  // The axes scale independently: 1024 pixels over 800 units gives 1.28.
  cairo_scale(cr_.get(), textureWidth / viewWidth, textureHeight / viewHeight);
  cairo_set_source_rgb(cr_.get(), 0, 0, 0);
  cairo_paint(cr_.get());
}

cRgbImage cCanvas::image() const {
  cairo_surface_flush(surface_.get());
  const int w = cairo_image_surface_get_width(surface_.get());
  const int h = cairo_image_surface_get_height(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  cRgbImage out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t pixel = 0;  // RGB24 is a native-endian 32-bit word: 0x00RRGGBB
      // Rows are found by the stride, which may be larger than w * 4.
      std::memcpy(&pixel, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
      std::uint8_t* p = out.at(x, y);
      p[0] = static_cast<std::uint8_t>(pixel >> 16);
      p[1] = static_cast<std::uint8_t>(pixel >> 8);
      p[2] = static_cast<std::uint8_t>(pixel);
    }
  }
  return out;
}

void cCanvas::writePng(const std::filesystem::path& file) const {
  cairo_surface_flush(surface_.get());
  if (cairo_surface_write_to_png(surface_.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}
