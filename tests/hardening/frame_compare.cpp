/*
 * Measures how far two RGB frames differ, and cuts a screenshot down to a frame that can be
 * compared likewise.
 */
#include "frame_compare.h"

#include <algorithm>
#include <cstdlib>

cFrameDifference compareFrames(const cFrame& before, const cFrame& after) {
  cFrameDifference out;
  if (before.width != after.width || before.height != after.height || before.rgb.size() != after.rgb.size()) {
    // At least one, so that an empty second frame still counts as different from a real one.
    out.differing = out.differingNotWhite = std::max<std::size_t>(1, after.rgb.size() / 3);
    out.largestStep = 255;
    return out;
  }
  for (std::size_t i = 0; i + 2 < after.rgb.size(); i += 3) {
    int step = 0;
    // The largest channel difference, not the sum: (10, 20, 30) against (12, 20, 25) gives 5.
    for (std::size_t c = 0; c < 3; ++c) step = std::max(step, std::abs(before.rgb[i + c] - after.rgb[i + c]));
    if (step == 0) continue;
    ++out.differing;
    out.largestStep = std::max(out.largestStep, step);
    if (after.rgb[i] != 255 || after.rgb[i + 1] != 255 || after.rgb[i + 2] != 255) ++out.differingNotWhite;
  }
  return out;
}

cFrame cropScreen(const std::vector<std::uint8_t>& screen, int screenWidth, int width, int height) {
  cFrame frame;
  if (screenWidth < width || screen.size() < static_cast<std::size_t>(screenWidth) * height * 3) return frame;
  frame.width = width;
  frame.height = height;
  for (int y = 0; y < height; ++y) {
    // Rows lie screenWidth pixels apart: at 1024 wide, row 1 starts at byte 3072.
    const auto row = screen.begin() + static_cast<std::ptrdiff_t>(y) * screenWidth * 3;
    frame.rgb.insert(frame.rgb.end(), row, row + width * 3);
  }
  return frame;
}
