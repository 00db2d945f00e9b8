/*
 * Stands in for seven GL entry points, each appending its name and arguments, padded with zeros to
 * three floats, to one shared list that grows until a caller clears it.
 */
#include "gl_recorder.h"

std::vector<cGlCall>& recordedCalls() {
  // Built on first use and kept until exit.
  static std::vector<cGlCall> calls;
  return calls;
}

extern "C" {
void glBegin(GLenum mode) { recordedCalls().push_back({"begin", {static_cast<float>(mode), 0, 0}}); }
void glEnd() { recordedCalls().push_back({"end"}); }
void glPushMatrix() { recordedCalls().push_back({"push"}); }
void glPopMatrix() { recordedCalls().push_back({"pop"}); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { recordedCalls().push_back({"vertex", {x, y, z}}); }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { recordedCalls().push_back({"normal", {x, y, z}}); }
void glTexCoord2f(GLfloat s, GLfloat t) { recordedCalls().push_back({"tex", {s, t, 0}}); }
}
