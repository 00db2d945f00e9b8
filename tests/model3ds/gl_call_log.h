// Records the GL calls that model drawing, display lists and the model scenes send: the executable
// that links this file defines those entry points itself, so the calls land here instead of in
// libGL. Other GL calls go to libGL, which does nothing without a current context.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

// One line per call: the name and its arguments, e.g. "vertex 1 0 0", "rotate 90 0 1 0".
std::vector<std::string>& glCalls();
// The calls of one kind (the first word), in order.
std::vector<std::string> glCallsOf(const std::string& name);
// The name glGenLists hands out next (0: GL has none to give).
void setNextListName(GLuint name);
