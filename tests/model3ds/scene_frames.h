// Frames of the show at orders 9 to 12 rendered by the capture tool from generated models and a
// plain background picture, read back as RGB; and the data generator run into a scratch folder.
#pragma once

#include "image_fixtures.h"

#include <array>
#include <string>

using tRgb = std::array<std::uint8_t, 3>;

struct cFrame {
  int width = 0;
  int height = 0;
  tBytes rgb;  // rows top first
  tRgb at(int x, int y) const;
};

struct cCaptureRun {
  int status = -1;
  std::string out;
};

// Runs the data generator: dir/Data/ then holds the show's files.
bool generateData(const std::string& dir);
// Runs the capture tool in dir with these arguments ("time order file.png ...").
cCaptureRun runCapture(const std::string& dir, const std::string& arguments);
cFrame readFrame(const std::string& path);
