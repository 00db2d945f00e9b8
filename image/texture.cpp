#include "texture.h"

#include <GL/gl.h>

namespace {

// Raster rows are unpadded: upload them byte-aligned so widths of 1, 2 or any width not a multiple
// of 4 are read from inside the array, and give the unpack state back as it was.
void uploadRgb(GLsizei width, GLsizei height, const unsigned char* pixels) {
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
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
  uploadRgb(static_cast<GLsizei>(getSizeX()), static_cast<GLsizei>(getSizeY()), getData());
}

void cRaster2::bind() const { glBindTexture(GL_TEXTURE_2D, texName); }

unsigned cTexture::make() {
  if (raster == nullptr || raster->getRaster() == nullptr || raster->getData() == nullptr) return 0;
  if (made) return name;
  GLuint fresh = 0;
  glGenTextures(1, &fresh);
  name = fresh;
  glBindTexture(GL_TEXTURE_2D, name);
  uploadRgb(static_cast<GLsizei>(raster->getSizeX()), static_cast<GLsizei>(raster->getSizeY()), raster->getData());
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
