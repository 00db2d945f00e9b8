// Frames of the show drawn by the capture tool in a scratch directory, read back through libpng
// (fast enough for the few hundred frames of a whole show), and solid pictures for its Data/.
#pragma once

#include "image_fixtures.h"

#include <array>
#include <string>

using tColour = std::array<int, 3>;

struct cFrame {
  int width = 0;
  int height = 0;
  tBytes rgb;  // rows top first
  tColour at(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

struct cCaptureRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the capture tool in dir with these arguments ("time order file.png ...").
cCaptureRun runCapture(const std::string& dir, const std::string& arguments);

// An empty frame when the file cannot be read.
cFrame readFrame(const std::string& path);

// Writes dir/Data/<name>: a 16 x 16 picture of one colour.
bool writeSolidPicture(const std::string& dir, const std::string& name, tColour colour);

// Whether a is within `tolerance` of b in every channel.
bool near(const tColour& a, const tColour& b, int tolerance);
