/*
 * Draws one textured quad whose leftward shift grows with the time since the first draw. The strip
 * given to the constructor supplies path, speed, right edge and texture range; init rearms the
 * start, so the next draw begins again at offset 0.
 */
#include "scroller.h"

#include <GL/gl.h>

float scrollOffset(double t, double start, double speed) { return static_cast<float>(-(t - start) * speed); }

bool cScroller::init() {
  const bool loaded = picture.load(strip_.path);
  started = false;
  return loaded;
}

void cScroller::draw(double t) {
  if (!started) {
    started = true;
    scrollStart = t;
  }
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glPushMatrix();
  // Starting from the identity keeps earlier modelview transforms from moving the strip; the pop
  // brings them back.
  glLoadIdentity();
  glTranslatef(scrollOffset(t, scrollStart, strip_.speed), 0.0f, 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  picture.texture.bind();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Left for later draws that blend without choosing a function.
  glBlendFunc(GL_SRC_ALPHA, GL_DST_COLOR);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-0.64f, 0.48f, -0.75f);
  glTexCoord2f(strip_.sMax, 1.0f);
  glVertex3f(strip_.right, 0.48f, -0.75f);
  glTexCoord2f(strip_.sMax, 0.0f);
  glVertex3f(strip_.right, -0.48f, -0.75f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-0.64f, -0.48f, -0.75f);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}
