// Records what the scenes send to GL: this executable defines the GL entry points the scenes call,
// so their calls land here instead of in libGL (no context needed). Alongside each call it keeps
// its own modelview stack and current colour, so a vertex is recorded where GL would put it in eye
// space and with the colour it would get.
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

struct cGlCall {
  std::string name;  // the GL function without its "gl" prefix: "Begin", "Vertex3f", "Translatef", ...
  std::vector<double> args;
  int depth = 0;                  // modelview pushes open when the call was made
  std::array<double, 3> eye{};    // Vertex3f: the position after the modelview matrix
  std::array<float, 4> colour{};  // Vertex3f: the current colour
};

// Runs `draw` from a fresh state (identity matrix, depth 0, colour (1, 1, 1, 1)) and gives its calls.
std::vector<cGlCall> recordCalls(const std::function<void()>& draw);

// The calls of one name, in order.
std::vector<cGlCall> callsNamed(const std::vector<cGlCall>& calls, const std::string& name);

// One primitive between Begin and End: its mode and vertices.
struct cPrimitive {
  GLenum mode = 0;
  std::vector<cGlCall> vertices;
};
std::vector<cPrimitive> primitives(const std::vector<cGlCall>& calls);
