#include "icon.h"

#include <cairo.h>

#include <memory>
#include <stdexcept>

#include "title_card.h"

namespace {

struct cSurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct cContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

void writeIcon(int size, const std::filesystem::path& file) {
  if (size <= 0) throw std::runtime_error("icon size must be positive");
  const std::unique_ptr<cairo_surface_t, cSurfaceFree> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size));
  const std::unique_ptr<cairo_t, cContextFree> cr(cairo_create(surface.get()));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo cannot make a drawing surface");
  cairo_scale(cr.get(), size / iconCrop.side, size / iconCrop.side);
  cairo_translate(cr.get(), -iconCrop.left, -iconCrop.top);
  paintTitleCard(cr.get());
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string());
}
