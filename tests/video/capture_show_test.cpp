// The capture tool's show modes on the default data: frames are deterministic (the proof that
// performance work changed no pixel rests on it), a show frame is the program's frame at its time
// with the song's order, and the video and the contact sheet come out as asked.
#include "capture_frames.h"
#include "contact_sheet.h"
#include "run_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

const std::string show = SHOW_DIR;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

cCaptureRun capture(const cScratchDir& dir, const std::string& arguments) {
  return runCapture(dir.path(), "-C " + shellQuote(show) + " " + arguments);
}

// A time inside every scene of the default show, with the song's order there.
const struct {
  double time;
  int order;
} sceneTimes[] = {{3, 0}, {10, 1}, {22.3, 3}, {31, 4}, {45, 6}, {70, 10}, {100, 14}, {120, 17}, {134, 19}, {150, 21}, {170, 24}};

TEST(CaptureDeterminism, TwoRendersOfTheSameFramesAreIdentical) {
  cScratchDir first, second;
  std::ostringstream a, b;
  for (const auto& s : sceneTimes) {
    a << s.time << ' ' << s.order << ' ' << first.file(std::to_string(s.order) + ".png") << ' ';
    b << s.time << ' ' << s.order << ' ' << second.file(std::to_string(s.order) + ".png") << ' ';
  }
  ASSERT_EQ(capture(first, a.str()).status, 0);
  ASSERT_EQ(capture(second, b.str()).status, 0);
  std::set<std::string> distinct;
  for (const auto& s : sceneTimes) {
    const std::string name = std::to_string(s.order) + ".png";
    const std::string bytes = bytesOf(first.file(name));
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(bytes == bytesOf(second.file(name))) << "order " << s.order << " at " << s.time << " s";
    distinct.insert(bytes);
  }
  EXPECT_EQ(distinct.size(), std::size(sceneTimes)) << "every scene draws a frame of its own";
}

TEST(CaptureDeterminism, TwoRunsOfTheShowAreIdentical) {
  // Through the box trails, which step once per frame, and into the street, which keeps its own
  // clock from its first frame.
  cScratchDir first, second;
  std::ostringstream a, b;
  for (double t : {44.0, 50.0, 61.0, 141.0}) {
    a << t << ' ' << first.file(std::to_string(static_cast<int>(t)) + ".png") << ' ';
    b << t << ' ' << second.file(std::to_string(static_cast<int>(t)) + ".png") << ' ';
  }
  ASSERT_EQ(capture(first, "show -r 2 " + a.str()).status, 0);
  ASSERT_EQ(capture(second, "show -r 2 " + b.str()).status, 0);
  for (const char* name : {"44.png", "50.png", "61.png", "141.png"}) {
    ASSERT_FALSE(bytesOf(first.file(name)).empty()) << name;
    EXPECT_TRUE(bytesOf(first.file(name)) == bytesOf(second.file(name))) << name;
  }
}

TEST(CaptureShow, AFrameIsTheProgramsFrameAtItsTimeWithTheSongsOrder) {
  // Scenes whose frame does not depend on the frames before it (the plasma cube, for one, draws
  // with the state a flash leaves behind): drawn alone or in the show, the frame is the same.
  cScratchDir dir;
  const struct {
    double time;
    int order;
  } stateless[] = {{3, 0}, {10, 1}, {120, 17}, {134, 19}};
  std::ostringstream alone, inShow;
  for (const auto& s : stateless) {
    alone << s.time << ' ' << s.order << ' ' << dir.file("alone" + std::to_string(s.order) + ".png") << ' ';
    inShow << s.time << ' ' << dir.file("show" + std::to_string(s.order) + ".png") << ' ';
  }
  ASSERT_EQ(capture(dir, alone.str()).status, 0);
  const cCaptureRun run = capture(dir, "show -r 2 " + inShow.str());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& s : stateless) {
    const std::string n = std::to_string(s.order) + ".png";
    ASSERT_FALSE(bytesOf(dir.file("alone" + n)).empty());
    EXPECT_TRUE(bytesOf(dir.file("show" + n)) == bytesOf(dir.file("alone" + n))) << "at " << s.time << " s";
  }
  EXPECT_NE(run.err.find("show: frame 269 of 269, done"), std::string::npos) << run.err;
}

TEST(CaptureShow, AKeptFrameIsTheSameWhetherTheFramesBeforeItWereKeptOrNot) {
  // Frames nobody keeps are drawn without their pixels. Through the scene changes and into the box
  // trails, which step once per frame: every frame kept in one run, two of them in the other.
  cScratchDir dir;
  std::ostringstream every;
  constexpr int last = 100;  // 50 s at 2 frames a second
  for (int k = 0; k <= last; ++k) every << k * 0.5 << ' ' << shellQuote(dir.file("every" + std::to_string(k) + ".png")) << ' ';
  const cCaptureRun all = capture(dir, "show -r 2 -s 160x120 " + every.str());
  ASSERT_EQ(all.status, 0) << all.err;
  const cCaptureRun two = capture(dir, "show -r 2 -s 160x120 20 " + shellQuote(dir.file("at20.png")) + " 50 " +
                                           shellQuote(dir.file("at50.png")));
  ASSERT_EQ(two.status, 0) << two.err;
  for (const auto& [kept, alone] : {std::pair{"every40.png", "at20.png"}, std::pair{"every100.png", "at50.png"}}) {
    ASSERT_FALSE(bytesOf(dir.file(alone)).empty()) << alone;
    EXPECT_TRUE(bytesOf(dir.file(kept)) == bytesOf(dir.file(alone))) << kept << " and " << alone;
  }
}

TEST(CaptureVideo, ASecondsLongVideoWithItsMusicAndTheFlash) {
  cScratchDir dir;
  const cCaptureRun run = capture(dir, "video -r 10 -s 160x120 -t 8 " + shellQuote(dir.file("v.mp4")));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("video: frame 80 of 80, done"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("v.wav"))) << "the music's WAV is left behind";
  const cCommandResult check =
      runCommand(shellQuote(CHECK_VIDEO) + " " + shellQuote(dir.file("v.mp4")) + " 160x120 10 8 6.893 2>&1");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("flash at 6.893 s: brightness"), std::string::npos) << check.output;
}

TEST(CaptureVideo, SaysWhenTheSongOrFfmpegFails) {
  cScratchDir dir, empty;
  std::filesystem::create_directories(empty.file("Data"));
  const cCaptureRun noSong = runCapture(dir.path(), "-C " + shellQuote(empty.path()) + " video " + shellQuote(dir.file("v.mp4")));
  EXPECT_EQ(noSong.status, 1);
  EXPECT_NE(noSong.err.find("capture: cannot open Data/mus.xm"), std::string::npos) << noSong.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("v.wav")));
  // ffmpeg cannot guess a container for this name and gives up.
  const cCaptureRun noContainer = capture(dir, "video -r 5 -s 160x120 -t 1 " + shellQuote(dir.file("v.nothing")));
  EXPECT_EQ(noContainer.status, 1);
  EXPECT_NE(noContainer.err.find("capture: ffmpeg failed with status"), std::string::npos) << noContainer.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("v.wav")));
}

TEST(CaptureSheet, EveryFrameShrunkWithItsLabel) {
  cScratchDir dir;
  ASSERT_EQ(capture(dir, "3 0 " + shellQuote(dir.file("intro.png")) + " 120 17 " + shellQuote(dir.file("tunnel.png"))).status, 0);
  const cCaptureRun run = capture(dir, "sheet -r 2 -c 2 " + shellQuote(dir.file("sheet.png")) + " 3 120 10");
  ASSERT_EQ(run.status, 0) << run.err;
  const cFrame sheet = readFrame(dir.file("sheet.png"));
  const int cellWidth = 800 / sheetShrink, cellHeight = 600 / sheetShrink + sheetLabelHeight;
  ASSERT_EQ(sheet.width, sheetGap + 2 * (cellWidth + sheetGap));
  ASSERT_EQ(sheet.height, sheetGap + 2 * (cellHeight + sheetGap));
  // Cells left to right, then the next row: the intro and the tunnel on top.
  const struct {
    const char* file;
    int left, top;
  } cells[] = {{"intro.png", sheetGap, sheetGap}, {"tunnel.png", 2 * sheetGap + cellWidth, sheetGap}};
  for (const auto& cell : cells) {
    const cFrame full = readFrame(dir.file(cell.file));
    const capture::cRgbImage small = shrinkImage(capture::cRgbImage(full.width, full.height, full.rgb), sheetShrink);
    int same = 0;
    for (int y = 0; y < small.height; y += 7) {
      for (int x = 0; x < small.width; x += 7) {
        const auto p = small.pixel(x, y);
        same += sheet.at(cell.left + x, cell.top + y) == tColour{p.r, p.g, p.b};
      }
    }
    EXPECT_EQ(same, ((small.height + 6) / 7) * ((small.width + 6) / 7)) << cell.file;
    int ink = 0;
    for (int y = cell.top + small.height; y < cell.top + cellHeight; ++y) {
      for (int x = cell.left; x < cell.left + cellWidth; ++x) ink += sheet.at(x, y) == tColour{235, 235, 235};
    }
    EXPECT_GT(ink, 100) << "no label under " << cell.file;
  }
  // The fourth place stays empty.
  EXPECT_EQ(sheet.at(2 * sheetGap + cellWidth + 10, 2 * sheetGap + cellHeight + 10), (tColour{20, 20, 20}));
}

}  // namespace
