// The start-up GL state and the projection; shared by the window and the off-screen renderers.
#include "window.h"

#include <GL/gl.h>
#include <GL/glu.h>

bool initGLState(unsigned width, unsigned height) {
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);  // mid-grey until a scene sets its own
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  resizeViewport(width, height);
  glFlush();
  return true;
}

void resizeViewport(unsigned width, unsigned height) {
  if (height == 0) height = 1;
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The near plane is the single-precision 0.001 widened, as the demo has always passed it.
  gluPerspective(65.0, static_cast<double>(width) / static_cast<double>(height), static_cast<double>(0.001f),
                 100.0);
  glMatrixMode(GL_MODELVIEW);
}
