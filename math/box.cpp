/*
 * Sends a cube as four explicit vertices per face through one function, to which the two drawers
 * pass different primitives. GL keeps the current normal until it changes, so one call before a
 * face's vertices serves all four.
 */
#include "box.h"

#include <GL/gl.h>

namespace {

void emitBox(double edge, GLenum primitive) {
  if (edge == 0.0) return;
  // An edge of 2 puts the corners at -1 and 1. A negative edge mirrors them through the origin
  // while the normals stay, so those then point inwards.
  const auto h = static_cast<GLfloat>(edge * 0.5);
  glPushMatrix();
  glBegin(primitive);
  glVertex3f(-h, -h, h);
  glVertex3f(h, -h, h);
  glVertex3f(h, h, h);
  glVertex3f(-h, h, h);

  glNormal3f(0.0f, 0.0f, -1.0f);
  glTexCoord2f(1.0f, 0.0f), glVertex3f(-h, -h, -h);
  glTexCoord2f(1.0f, 1.0f), glVertex3f(-h, h, -h);
  glTexCoord2f(0.0f, 1.0f), glVertex3f(h, h, -h);
  glTexCoord2f(0.0f, 0.0f), glVertex3f(h, -h, -h);

  glNormal3f(0.0f, 1.0f, 0.0f);
  glTexCoord2f(0.0f, 1.0f), glVertex3f(-h, h, -h);
  glTexCoord2f(0.0f, 0.0f), glVertex3f(-h, h, h);
  glTexCoord2f(1.0f, 0.0f), glVertex3f(h, h, h);
  glTexCoord2f(1.0f, 1.0f), glVertex3f(h, h, -h);

  glNormal3f(0.0f, -1.0f, 0.0f);
  glTexCoord2f(1.0f, 1.0f), glVertex3f(-h, -h, -h);
  glTexCoord2f(0.0f, 1.0f), glVertex3f(h, -h, -h);
  glTexCoord2f(0.0f, 0.0f), glVertex3f(h, -h, h);
  glTexCoord2f(1.0f, 0.0f), glVertex3f(-h, -h, h);

  glNormal3f(1.0f, 0.0f, 0.0f);
  glTexCoord2f(1.0f, 0.0f), glVertex3f(h, -h, -h);
  glTexCoord2f(1.0f, 1.0f), glVertex3f(h, h, -h);
  glTexCoord2f(0.0f, 1.0f), glVertex3f(h, h, h);
  glTexCoord2f(0.0f, 0.0f), glVertex3f(h, -h, h);

  glNormal3f(-1.0f, 0.0f, 0.0f);
  glTexCoord2f(0.0f, 0.0f), glVertex3f(-h, -h, -h);
  glTexCoord2f(1.0f, 0.0f), glVertex3f(-h, -h, h);
  glTexCoord2f(1.0f, 1.0f), glVertex3f(-h, h, h);
  glTexCoord2f(0.0f, 1.0f), glVertex3f(-h, h, -h);
  glEnd();
  glPopMatrix();
}

}  // namespace

void drawBox(double edge) { emitBox(edge, GL_QUADS); }
// The loop does not restart at each face: it also draws the links between faces, such as a
// diagonal across the x = -h side from the first face to the second.
void drawBoxOutline(double edge) { emitBox(edge, GL_LINE_LOOP); }
