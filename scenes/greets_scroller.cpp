/*
 * Loads two pictures, makes their textures and draws them as adjoining quads, shifted left by the
 * time since the first draw. init must run before draw with a GL context current; running it again
 * restarts the scroll at the next draw.
 */
#include "greets_scroller.h"

#include <GL/gl.h>

#include <iostream>

namespace {

void quad(float left, float right) {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(left, 0.48f, -0.75f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(right, 0.48f, -0.75f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(right, -0.48f, -0.75f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(left, -0.48f, -0.75f);
  glEnd();
}

}  // namespace

void cGreetsScroller::init() {
  const bool leftLoaded = leftRaster.load(leftPath);
  const bool rightLoaded = rightRaster.load(rightPath);
  if (leftLoaded) std::cout << "loading " << leftPath << " ok" << std::endl;
  if (rightLoaded) std::cout << "loading " << rightPath << " ok" << std::endl;
  // Each texture holds the address of a member raster, so the raster must stay in place while the
  // texture uses it.
  leftTexture.raster = &leftRaster;
  leftTexture.make();
  rightTexture.raster = &rightRaster;
  rightTexture.make();
  leftRaster.makeTexture();
  rightRaster.makeTexture();
  started = false;
}

void cGreetsScroller::draw(double t) {
  if (!started) {
    started = true;
    scrollStart = t;
  }
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glPushMatrix();
  glLoadIdentity();
  // Two seconds after the first draw the shift is -0.45.
  glTranslatef(static_cast<float>(-(t - scrollStart) * speed), 0.0f, 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  leftTexture.bind();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Left for later draws that blend without choosing a function.
  glBlendFunc(GL_SRC_ALPHA, GL_DST_COLOR);
  quad(-0.64f, 4.48f);
  // The right part starts exactly where the left one ends (4.48).
  glTranslatef(5.12f, 0.0f, 0.0f);
  rightTexture.bind();
  // The shift puts this quad at 4.48 to 7.04. Nothing wraps: its right end reaches the screen's
  // right edge after 6.4 / 0.225, about 28.4 seconds.
  quad(-0.64f, 1.92f);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}
