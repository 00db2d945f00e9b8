// Frames of the show at a fixed rate, and the progress line of a long render.
#include "progress.h"
#include "show_pace.h"

#include <gtest/gtest.h>

namespace {

// Frame n starts at n / rate, so the count is seconds * rate rounded up, except where that product
// is a whole number but for floating-point error. At 0.31 s and 10 frames a second, frame 3 starts
// at 0.30 and still counts, which makes 4.
TEST(ShowPace, CountsTheFramesThatStartBeforeTheEnd) {
  const struct {
    double seconds, rate;
    std::int64_t frames;
  } table[] = {
      {1.0, 60.0, 60},
      {0.5, 10.0, 5},
      // 0.3 * 10 rounds to just above 3, but frame 3 starts at exactly 0.3: not before it.
      {0.3, 10.0, 3},
      {1.0 / 3.0, 3.0, 1},
      {0.31, 10.0, 4},
      {179.618, 60.0, 10778},
      {0.0, 60.0, 0},
      {-1.0, 60.0, 0},
  };
  for (const auto& row : table) {
    const std::int64_t n = showFrameCount(row.seconds, row.rate);
    EXPECT_EQ(n, row.frames) << row.seconds << " s at " << row.rate;
    // The last frame counted starts before the end and the next one does not, which leaves one
    // possible count. With no frames there is no last one to check.
    if (n > 0) {
      EXPECT_LT(showFrameTime(n - 1, row.rate), row.seconds);
    }
    EXPECT_GE(showFrameTime(n, row.rate), row.seconds);
  }
}

// 6.893 * 60 = 413.58 goes up to 414 and 6.89 * 60 = 413.4 down to 413. A half goes up, and times
// before the start give frame 0.
TEST(ShowPace, FindsTheNearestFrame) {
  const struct {
    double seconds, rate;
    std::int64_t frame;
  } table[] = {
      {6.893, 60.0, 414}, {6.89, 60.0, 413}, {0.05, 10.0, 1}, {0.04, 10.0, 0}, {0.0, 60.0, 0}, {-3.0, 60.0, 0},
  };
  for (const auto& row : table) EXPECT_EQ(nearestShowFrame(row.seconds, row.rate), row.frame) << row.seconds;
}

// The time left is the elapsed time scaled by frames left over frames done: 0.02 s * 10777 / 1 =
// 215.5 s, shown as 3:36. With no frame done there is no pace to scale, hence the dashes.
TEST(Progress, SaysFramesDoneTotalAndTimeLeft) {
  const struct {
    std::int64_t done, total;
    double elapsed;
    const char* line;
  } table[] = {
      {0, 100, 0.0, "frame 0 of 100, --:-- left"},
      {50, 100, 30.0, "frame 50 of 100, 0:30 left"},
      {1, 10778, 0.02, "frame 1 of 10778, 3:36 left"},
      {9000, 10778, 150.0, "frame 9000 of 10778, 0:30 left"},
      {100, 100, 80.0, "frame 100 of 100, done"},
  };
  for (const auto& row : table) EXPECT_EQ(progressLine(row.done, row.total, row.elapsed), row.line);
}

}  // namespace
