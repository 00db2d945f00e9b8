#include "texture.h"

#include "scale_image.h"
#include "texture_limit.h"

#include <GL/gl.h>

#include <iostream>
#include <memory>

namespace {

// Raster rows are unpadded: upload them byte-aligned so widths of 1, 2 or any width not a multiple
// of 4 are read from inside the array, and give the unpack state back as it was. A picture larger
// than the GL takes would get no texture at all: it is shrunk to fit, and said so once.
void uploadRgb(cRaster2& raster) {
  const cImageSize size{raster.getSizeX(), raster.getSizeY()};
  const int limit = textureSizeLimit();
  const cImageSize fitted = limit > 0 ? fitWithin(size, static_cast<unsigned>(limit)) : size;
  const unsigned char* pixels = raster.getData();
  std::unique_ptr<unsigned char[]> scaled;
  if (fitted.width != size.width || fitted.height != size.height) {
    scaled = scaleRgb(pixels, size, fitted);
    pixels = scaled.get();
    if (raster.firstScaleNotice()) {
      std::cout << (raster.source().empty() ? "a picture" : raster.source()) << ": " << size.width << "x"
                << size.height << " is larger than the GL's textures (" << limit << " a side), shown at "
                << fitted.width << "x" << fitted.height << std::endl;
    }
  }
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(fitted.width), static_cast<GLsizei>(fitted.height), 0,
               GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace

void cRaster2::makeTexture() {
  if (getData() == nullptr) return;
  if (texName != 0 && glIsTexture(texName)) {
    const GLuint old = texName;
    glDeleteTextures(1, &old);
  }
  GLuint fresh = 0;
  glGenTextures(1, &fresh);
  texName = fresh;
  glBindTexture(GL_TEXTURE_2D, texName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  uploadRgb(*this);
}

void cRaster2::bind() const { glBindTexture(GL_TEXTURE_2D, texName); }

unsigned cTexture::make() {
  if (raster == nullptr || raster->getRaster() == nullptr || raster->getData() == nullptr) return 0;
  if (made) return name;
  GLuint fresh = 0;
  glGenTextures(1, &fresh);
  name = fresh;
  glBindTexture(GL_TEXTURE_2D, name);
  uploadRgb(*raster);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glDisable(GL_TEXTURE_2D);
  made = true;
  return name;
}

void cTexture::release() {
  if (made) {
    const GLuint old = name;
    glDeleteTextures(1, &old);
  }
  name = 0;
  made = false;
}

void cTexture::bind() const {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
}
