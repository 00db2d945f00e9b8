// Recorded GL calls as short text, "Name(arg, arg, ...)" with %g numbers, for comparing sequences.
#pragma once

#include "gl_calls.h"

#include <cstdio>
#include <string>
#include <vector>

inline std::string callText(const cGlCall& call) {
  std::string text = call.name + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", call.args[i]);
    text += (i == 0 ? "" : ", ") + std::string(number);
  }
  return text + ")";
}

// The calls other than vertices, texture coordinates, normals and Begin/End, as text.
inline std::vector<std::string> stateCalls(const std::vector<cGlCall>& calls) {
  std::vector<std::string> out;
  for (const cGlCall& call : calls) {
    if (call.name == "Vertex3f" || call.name == "TexCoord2f" || call.name == "Normal3f" || call.name == "Begin" ||
        call.name == "End")
      continue;
    out.push_back(callText(call));
  }
  return out;
}

// A GL enum as its number in the call text.
inline std::string num(double value) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", value);
  return number;
}
