// The capture tool's command line: the four forms, their options, and what each refuses.
#include "capture_args.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Splits at white space only, with no quoting, so no argument in these tables can contain a space.
// An empty line gives no arguments at all.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// One command line and everything parsing it should produce. Where a line doesn't set an option,
// the row holds the default: 60 frames a second, 800x600, 4 columns, and -1 seconds for a length
// that was not given.
struct cAccepted {
  const char* line;
  eCaptureMode mode;
  std::string workDir;
  double rate;
  int width, height;
  double seconds;
  int columns;
  std::string output;
  std::size_t frames;  // frames (time order file) or show frames (time file)
  std::size_t times;   // sheet times
};

// A line that names no mode takes three arguments a frame, so six words make two frames; show
// takes two a frame. The order may be -1, as in the second row, and a rate need not be whole.
TEST(CaptureArgs, AcceptsEveryForm) {
  const cAccepted table[] = {
      {"0 0 a.png 6.893 1 b.png", eCaptureMode::frames, "", 60, 800, 600, -1, 4, "", 2, 0},
      {"-C build 1.5 -1 a.png", eCaptureMode::frames, "build", 60, 800, 600, -1, 4, "", 1, 0},
      {"video out.mp4", eCaptureMode::video, "", 60, 800, 600, -1, 4, "out.mp4", 0, 0},
      {"-C b video -r 30 -s 1024x768 -t 8.5 v.mp4", eCaptureMode::video, "b", 30, 1024, 768, 8.5, 4, "v.mp4", 0, 0},
      {"video -r 29.97 v.mp4", eCaptureMode::video, "", 29.97, 800, 600, -1, 4, "v.mp4", 0, 0},
      {"sheet s.png 1 2 3", eCaptureMode::sheet, "", 60, 800, 600, -1, 4, "s.png", 0, 3},
      {"sheet -c 3 -r 10 s.png 0", eCaptureMode::sheet, "", 10, 800, 600, -1, 3, "s.png", 0, 1},
      {"show 3 a.png 41.5 b.png", eCaptureMode::show, "", 60, 800, 600, -1, 4, "", 2, 0},
      {"show -s 160x120 -r 5 3 a.png", eCaptureMode::show, "", 5, 160, 120, -1, 4, "", 1, 0},
  };
  for (const cAccepted& row : table) {
    // Fresh for each row, so a value left by one line can't make the next one pass.
    cCaptureArgs args;
    std::string error;
    ASSERT_TRUE(parseCaptureArgs(words(row.line), args, error)) << row.line << ": " << error;
    EXPECT_EQ(args.mode, row.mode) << row.line;
    EXPECT_EQ(args.workDir, row.workDir) << row.line;
    EXPECT_DOUBLE_EQ(args.rate, row.rate) << row.line;
    EXPECT_EQ(args.width, row.width) << row.line;
    EXPECT_EQ(args.height, row.height) << row.line;
    EXPECT_DOUBLE_EQ(args.seconds, row.seconds) << row.line;
    EXPECT_EQ(args.columns, row.columns) << row.line;
    EXPECT_EQ(args.output, row.output) << row.line;
    EXPECT_EQ(args.frames.size(), row.frames) << row.line;
    EXPECT_EQ(args.times.size(), row.times) << row.line;
  }
}

TEST(CaptureArgs, KeepsEachFramesTimeOrderAndFile) {
  cCaptureArgs args;
  std::string error;
  ASSERT_TRUE(parseCaptureArgs(words("show 3.25 a.png 41 b.png"), args, error)) << error;
  EXPECT_DOUBLE_EQ(args.frames[1].time, 41.0);
  EXPECT_EQ(args.frames[1].output, "b.png");
  ASSERT_TRUE(parseCaptureArgs(words("2.5 7 c.png"), args, error)) << error;
  EXPECT_DOUBLE_EQ(args.frames[0].time, 2.5);
  EXPECT_EQ(args.frames[0].order, 7);
  ASSERT_TRUE(parseCaptureArgs(words("sheet s.png 6.893 0"), args, error)) << error;
  EXPECT_DOUBLE_EQ(args.times[0], 6.893);
  EXPECT_DOUBLE_EQ(args.times[1], 0.0);
}

// The reason is matched as a part of the message, so the rest of the wording can change without
// touching the table.
struct cRefused {
  const char* line;
  const char* reason;  // part of the error
};

// Options belong to particular forms: -c is unknown to video, -s to sheet and -t to show. A
// negative time is refused although a negative order is accepted. Sizes fail when a dimension is
// missing, when the width is odd as in 801x600, or when they are as small as 8x6.
TEST(CaptureArgs, RefusesWhatMakesNoFrameOrNoSense) {
  const cRefused table[] = {
      {"", "no frames"},
      {"0 0", "three arguments"},
      {"video", "one output file"},
      {"video a.mp4 b.mp4", "one output file"},
      {"video -r 0 a.mp4", "frame rate"},
      {"video -r fast a.mp4", "frame rate"},
      {"video -s 800 a.mp4", "size"},
      {"video -s 801x600 a.mp4", "size"},
      {"video -s 8x6 a.mp4", "size"},
      {"video -t 0 a.mp4", "length"},
      {"video -r", "needs a value"},
      {"video -c 2 a.mp4", "unknown option -c"},
      {"sheet", "output file"},
      {"sheet s.png", "no frames"},
      {"sheet s.png -1", "time"},
      {"sheet -s 160x120 s.png 1", "unknown option -s"},
      {"sheet -c 0 s.png 1", "columns"},
      {"show", "no frames"},
      {"show 1", "two arguments"},
      {"show x a.png", "time"},
      {"show -t 5 1 a.png", "unknown option -t"},
  };
  for (const cRefused& row : table) {
    cCaptureArgs args;
    std::string error;
    EXPECT_FALSE(parseCaptureArgs(words(row.line), args, error)) << row.line;
    EXPECT_NE(error.find(row.reason), std::string::npos) << row.line << ": " << error;
  }
}

}  // namespace
