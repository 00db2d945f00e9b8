#include "show_pace.h"

#include <cmath>

std::int64_t showFrameCount(double seconds, double rate) {
  if (!(seconds > 0.0)) return 0;
  auto n = static_cast<std::int64_t>(std::ceil(seconds * rate));
  // The product may round across a whole number; settle on the exact test.
  while (n > 0 && showFrameTime(n - 1, rate) >= seconds) --n;
  while (showFrameTime(n, rate) < seconds) ++n;
  return n;
}

std::int64_t nearestShowFrame(double seconds, double rate) {
  if (!(seconds > 0.0)) return 0;
  return static_cast<std::int64_t>(std::floor(seconds * rate + 0.5));
}
