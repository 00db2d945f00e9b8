#include "flash.h"

#include <GL/gl.h>

#include <cmath>

float flashAlpha(double d) {
  // 3.1415, not pi: the curve ends a hair above zero.
  return static_cast<float>(std::sin((d + 0.5) * 3.1415));
}

void drawFlash(double t, double T) {
  const double d = T - t;
  if (!(d < 0.5 && d > -0.5)) return;  // NaN lands here too
  glColor4f(1.0f, 1.0f, 1.0f, flashAlpha(d));
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
  glLoadIdentity();
  glBegin(GL_QUADS);
  glVertex3f(-0.64f, 0.48f, -0.75f);
  glVertex3f(0.64f, 0.48f, -0.75f);
  glVertex3f(0.64f, -0.48f, -0.75f);
  glVertex3f(-0.64f, -0.48f, -0.75f);
  glEnd();
}
