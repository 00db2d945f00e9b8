/*
 * Turns frame counts and elapsed time into one line of text.
 */
#include "progress.h"

#include <cmath>
#include <cstdio>

std::string progressLine(std::int64_t done, std::int64_t total, double elapsedSeconds) {
  char text[96];
  // Tested first, so 0 of 0 reads as done; the next test keeps a zero out of the division.
  if (done >= total) {
    std::snprintf(text, sizeof text, "frame %lld of %lld, done", static_cast<long long>(done),
                  static_cast<long long>(total));
    return text;
  }
  if (done <= 0) {
    std::snprintf(text, sizeof text, "frame 0 of %lld, --:-- left", static_cast<long long>(total));
    return text;
  }
  // 1200 of 10776 frames in 19 s: 19 / 1200 * 9576 = 151.62, rounded to 152, shown as 2:32.
  const double left = elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done);
  const long long seconds = std::llround(left);
  std::snprintf(text, sizeof text, "frame %lld of %lld, %lld:%02lld left", static_cast<long long>(done),
                static_cast<long long>(total), seconds / 60, seconds % 60);
  return text;
}
