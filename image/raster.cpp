/*
 * Owns an image's pixels through one record pointer, which is null whenever there is no image.
 * load and create drop the old record before they try for a new one, so a failure leaves the
 * raster empty, and the accessors then answer null, 0 or black. The GL texture has a separate
 * life: replacing the pixels leaves it showing the former image until makeTexture is called again.
 */
#include "raster.h"

#include "bmp.h"
#include "gl_context.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <new>

namespace {

// 3 * width * height, or false when that many bytes cannot even be counted.
bool pixelBytes(std::uint64_t width, std::uint64_t height, std::size_t& bytes) {
  // Dividing instead of multiplying keeps the test itself from overflowing. With a 32-bit size_t
  // the limit is 1431655765, so for a height of 65536 the widest image is 21845 pixels and a width
  // of 65536 is refused.
  const std::uint64_t limit = std::numeric_limits<std::size_t>::max() / 3;
  if (height != 0 && width > limit / height) return false;
  bytes = static_cast<std::size_t>(3 * width * height);
  return true;
}

// Byte offset of a pixel's red: in an image 4 wide, x = 1, y = 2 gives 3 * (4 * 2 + 1) = 27. The
// cast comes before the product so that it is computed in size_t. Callers check the bounds first.
std::size_t pixelIndex(const cRasterData& record, unsigned x, unsigned y) {
  return 3 * (static_cast<std::size_t>(record.sizeX) * y + x);
}

}  // namespace

cRaster2::cRaster2() { std::cout << "konstruktor f\xf6r cRaster2s anropad" << std::endl; }

cRaster2::cRaster2(unsigned width, unsigned height) { create(width, height); }

// Only the texture name and the pixels are carried over. source_ and scaleNoticed_ start afresh,
// so a copy can give a scale notice of its own, without a file name.
cRaster2::cRaster2(const cRaster2& other) : texName(other.texName) {
  std::cout << "goddagens" << std::endl;
  if (!other.raster) return;
  std::cout << "rhs har iaf ett raster" << std::endl;
  std::cout << "mitt raster heter: " << static_cast<const void*>(raster.get()) << std::endl;
  std::cout << "finns inget raster, g\xf6r ett" << std::endl;
  raster.reset(new (std::nothrow) cRasterData);
  if (!raster) {
    std::cout << "serious error" << std::endl;
    return;
  }
  std::cout << "det skall tydligen ha g\xe5tt ganska bra" << std::endl;
  std::cout << "tilldelening av sizeX \xe5 size Y" << std::endl;
  raster->sizeX = other.raster->sizeX;
  raster->sizeY = other.raster->sizeY;
  std::cout << "kopiera rasterdata" << std::endl;
  // The source holds these bytes already, so the count cannot overflow.
  const std::size_t bytes = 3 * static_cast<std::size_t>(raster->sizeX) * raster->sizeY;
  raster->data.reset(new (std::nothrow) unsigned char[bytes]);
  if (!raster->data) {
    // Better an empty copy than a record whose sizes promise bytes it does not have.
    std::cout << "serious error" << std::endl;
    raster.reset();
    return;
  }
  if (other.raster->data) std::copy_n(other.raster->data.get(), bytes, raster->data.get());
}

cRaster2::~cRaster2() { release(); }

void cRaster2::release() {
  // At exit the window has already let go of the context: skip the GL calls then.
  if (texName != 0 && glContextCurrent() && glIsTexture(texName)) {
    // texName keeps its value afterwards, so a later makeTexture or the destructor asks
    // glIsTexture about it again before deleting.
    const GLuint name = texName;
    glDeleteTextures(1, &name);
  }
  std::cout << "nu d\xf6r jag" << std::endl;
  raster.reset();
}

bool cRaster2::load(const char* filename) {
  // Freed before the read, so the old and new pixels are not held in memory together.
  raster.reset();
  raster = loadBMP(filename);
  source_ = raster ? filename : "";
  scaleNoticed_ = false;
  return raster != nullptr;
}

bool cRaster2::create(unsigned width, unsigned height) {
  raster.reset();
  source_.clear();
  scaleNoticed_ = false;
  std::size_t bytes = 0;
  if (!pixelBytes(width, height, bytes)) return false;
  // Built aside and moved in only once its pixels exist, so no early return leaves a record with
  // sizes but no bytes.
  std::unique_ptr<cRasterData> record(new (std::nothrow) cRasterData);
  if (!record) return false;
  // A width or height of 0 succeeds: new of zero bytes still returns a non-null pointer.
  record->data.reset(new (std::nothrow) unsigned char[bytes]);
  if (!record->data) return false;
  record->sizeX = width;
  record->sizeY = height;
  raster = std::move(record);
  return true;
}

void cRaster2::setPixel(unsigned x, unsigned y, cRGB colour) {
  // The coordinates are unsigned, so a caller's -1 arrives as a huge value and fails the same
  // upper test.
  if (!raster || x >= raster->sizeX || y >= raster->sizeY) return;
  unsigned char* pixel = raster->data.get() + pixelIndex(*raster, x, y);
  pixel[0] = colour.r;
  pixel[1] = colour.g;
  pixel[2] = colour.b;
}

cRGB cRaster2::getPixel(unsigned x, unsigned y) const {
  cRGB colour;
  if (!raster || x >= raster->sizeX || y >= raster->sizeY) return colour;
  const unsigned char* pixel = raster->data.get() + pixelIndex(*raster, x, y);
  colour.r = pixel[0];
  colour.g = pixel[1];
  colour.b = pixel[2];
  return colour;
}

// The raster keeps ownership: the pointer is good only until the next load, create or release.
unsigned char* cRaster2::getData() const { return raster ? raster->data.get() : nullptr; }
cRasterData* cRaster2::getRaster() const { return raster.get(); }
unsigned cRaster2::getSizeX() const { return raster ? raster->sizeX : 0; }
unsigned cRaster2::getSizeY() const { return raster ? raster->sizeY : 0; }
