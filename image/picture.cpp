/*
 * Loads a picture into two textures and draws it as one quad through the linear-filtered one,
 * cTexture's.
 */
#include "picture.h"

#include <GL/gl.h>

#include <iostream>

bool cPicture::load(const char* path) {
  if (!image.load(path)) return false;
  std::cout << "loading " << path << " ok" << std::endl;
  texture.raster = &image;
  texture.make();
  // Gives the image its own nearest-filtered texture too and leaves that one bound; draw binds the
  // other itself.
  image.makeTexture();
  return true;
}

void cPicture::draw(double alpha) const {
  glPushMatrix();
  // The quad's corners are eye-space positions, so the caller's matrix is set aside until the pop.
  glLoadIdentity();
  glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>(alpha));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  texture.bind();
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_DST_COLOR);
  // Texture row t = 0 is the raster's first row, the bottom of a BMP picture: upright.
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-0.64f, 0.48f, -0.75f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(0.64f, 0.48f, -0.75f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(0.64f, -0.48f, -0.75f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-0.64f, -0.48f, -0.75f);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}
