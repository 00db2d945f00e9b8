// A cairo drawing surface for one picture. Pictures are drawn in the units of the screen area that
// shows them (a 4:3 screen is 800 x 600) and stored at a power-of-two texture size; the canvas maps
// one onto the other, so art drawn at screen proportions looks right once the texture is stretched
// back over its quad.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

#include "rgb_image.h"

class cCanvas {
 public:
  // The texture is textureWidth x textureHeight pixels; drawing happens in viewWidth x viewHeight units.
  cCanvas(int textureWidth, int textureHeight, double viewWidth, double viewHeight);

  cairo_t* cr() const { return cr_.get(); }
  double width() const { return viewWidth_; }
  double height() const { return viewHeight_; }
  cRgbImage image() const;
  // Throws std::runtime_error naming the file when it cannot be written.
  void writePng(const std::filesystem::path& file) const;

 private:
  struct cSurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct cContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  std::unique_ptr<cairo_surface_t, cSurfaceFree> surface_;
  std::unique_ptr<cairo_t, cContextFree> cr_;
  double viewWidth_, viewHeight_;
};
