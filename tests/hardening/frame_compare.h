// Frames compared pixel by pixel: how many differ, and how many of those are not white in the
// second frame (a picture that did not load draws white where it would have been).
#pragma once

#include "capture_frames.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct cFrameDifference {
  std::size_t differing = 0;
  std::size_t differingNotWhite = 0;
  int largestStep = 0;  // the largest difference in any channel
};

// Frames of different sizes differ everywhere.
cFrameDifference compareFrames(const cFrame& before, const cFrame& after);

// The top-left width x height of a screenshot (RGB, rows top first, screenWidth wide).
cFrame cropScreen(const std::vector<std::uint8_t>& screen, int screenWidth, int width, int height);
