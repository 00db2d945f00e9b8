// Records the immediate-mode calls that drawers send: the executable that links this file defines
// those GL entry points itself, so the calls land here instead of in libGL.
#pragma once

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

struct cGlCall {
  std::string name;  // begin, end, push, pop, vertex, normal, tex
  std::array<float, 3> v{};
  bool operator==(const cGlCall&) const = default;
};

// The calls since the last clear.
std::vector<cGlCall>& recordedCalls();
