/*
 * Stands in for a handful of GL functions and turns each call into a line of text in one shared
 * log. Every entry point passes its name and arguments to record, which appends to the vector
 * behind glCalls(); tests clear that vector, draw, and compare the lines. Nothing is drawn, and
 * glGenLists answers with whatever name was set last.
 */
#include "gl_call_log.h"

#include <sstream>

namespace {

GLuint nextListName = 1;

template <class... T>
void record(const char* name, T... values) {
  // A new stream per call gives the default six significant digits, so a third is logged as
  // 0.333333.
  std::ostringstream line;
  line << name;
  ((line << ' ' << values), ...);
  glCalls().push_back(line.str());
}

const char* modeName(GLenum mode) {
  switch (mode) {
    case GL_TRIANGLES:
      return "triangles";
    case GL_LINE_LOOP:
      return "loop";
    case GL_QUADS:
      return "quads";
    default:
      return "?";
  }
}

}  // namespace

std::vector<std::string>& glCalls() {
  // Created on first use, so the log exists however early a GL call comes.
  static std::vector<std::string> calls;
  return calls;
}

// A call matches if it is the bare name or the name and a space, so "end" does not pick up
// "endlist".
std::vector<std::string> glCallsOf(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& call : glCalls())
    if (call == name || call.rfind(name + " ", 0) == 0) out.push_back(call);
  return out;
}

void setNextListName(GLuint name) { nextListName = name; }

extern "C" {
void glBegin(GLenum mode) { record("begin", modeName(mode)); }
void glEnd() { record("end"); }
// Adding 0 turns -0 into 0, which then prints the same.
void glNormal3fv(const GLfloat* n) { record("normal", n[0] + 0.0f, n[1] + 0.0f, n[2] + 0.0f); }
void glTexCoord2d(GLdouble s, GLdouble t) { record("tex", s, t); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { record("vertex", x, y, z); }
GLuint glGenLists(GLsizei range) {
  record("genlists", range);
  // The name does not count up: two calls in a row return the same one unless setNextListName is
  // called between them.
  return nextListName;
}
void glNewList(GLuint list, GLenum mode) { record("newlist", list, mode == GL_COMPILE ? "compile" : "?"); }
void glEndList() { record("endlist"); }
void glCallList(GLuint list) { record("calllist", list); }
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { record("rotate", angle, x, y, z); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("translate", x, y, z); }
}
