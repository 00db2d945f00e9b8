// The in-memory image: an RGB pixel record it owns (see raster_data.h for the byte layout; row 0
// is the bottom row of a BMP picture) and the name of its own GL texture, 0 when it has none.
//
// The constructor, the copy constructor and the destructor announce themselves on standard output,
// in Swedish (Latin-1 bytes). Copies are deep but name the same texture, and destroying either
// deletes it. There is no assignment.
#pragma once

#include "raster_data.h"
#include "rgb.h"

#include <memory>
#include <string>

class cRaster2 {
 public:
  cRaster2();
  // Silent; empty when the pixels cannot be allocated.
  cRaster2(unsigned width, unsigned height);
  cRaster2(const cRaster2& other);
  cRaster2& operator=(const cRaster2&) = delete;
  ~cRaster2();

  // Deletes the own texture (when a GL context is current), says "nu dör jag", drops the pixels.
  void release();
  // Replaces the image by the BMP file's; the old image is gone even when this fails.
  bool load(const char* filename);
  // Replaces the image by one of that size with unset pixel bytes.
  bool create(unsigned width, unsigned height);

  // Coordinates outside the image are ignored; getPixel gives black there.
  void setPixel(unsigned x, unsigned y, cRGB colour);
  cRGB getPixel(unsigned x, unsigned y) const;

  unsigned char* getData() const;
  cRasterData* getRaster() const;
  unsigned getSizeX() const;
  unsigned getSizeY() const;
  unsigned getTexName() const { return texName; }
  // The file the pixels were read from; empty for a created or copied raster.
  const std::string& source() const { return source_; }
  // True the first time it is asked for these pixels: a picture shrunk to fit the GL is said once,
  // though both of its textures are made from it.
  bool firstScaleNotice() { return !scaleNoticed_ && (scaleNoticed_ = true); }

  // The raster's own texture: repeat wrap, nearest filtering. Each call replaces the previous one;
  // no-op without pixels. Leaves the texture bound.
  void makeTexture();
  void bind() const;

 private:
  std::unique_ptr<cRasterData> raster;
  unsigned texName = 0;
  std::string source_;
  bool scaleNoticed_ = false;
};
