// The capture tool's command line:
//   capture [-C dir] time order file.png [time order file.png ...]
// time: elapsed seconds (a decimal number); order: the song's pattern order (an integer).
#pragma once

#include <string>
#include <vector>

struct cFrameRequest {
  double time = 0.0;
  int order = 0;
  std::string output;
};

struct cCaptureArgs {
  std::string workDir;  // holds Data/; empty for the current directory
  std::vector<cFrameRequest> frames;
};

inline constexpr const char* captureUsage = "usage: capture [-C dir] time order file.png [time order file.png ...]";

// False with a one-line reason when the arguments do not make at least one frame.
bool parseCaptureArgs(const std::vector<std::string>& args, cCaptureArgs& out, std::string& error);
