#include "demo.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

using eKind = cWindowEvent::eKind;

timeval at(long sec, long usec) { return timeval{sec, usec}; }

// Drives mainLoop with scripted events (each batch is drained before one frame) and clock readings.
struct cScriptedLoop {
  std::deque<std::vector<cWindowEvent>> batches;
  std::deque<timeval> clock;
  std::vector<double> frameTimes;  // elapsedTime seen by each frame
  std::size_t pendingBatch = 0;
  std::string output;

  void run(timeval start) {
    // The previous run leaves done set and an elapsed time behind; both are cleared so that runs
    // don't depend on each other.
    demo.done = 0;
    demo.elapsedTime = 0.0;
    cLoopIo io;
    // Looks at the front batch only, so an empty batch means a frame without events, and later
    // batches stay hidden until drawFrame removes this one.
    io.eventsPending = [&] { return !batches.empty() && !batches.front().empty(); };
    // Takes from the front batch without checking it, so it may be called only after eventsPending
    // has returned true.
    io.nextEvent = [&] {
      cWindowEvent e = batches.front().front();
      batches.front().erase(batches.front().begin());
      return e;
    };
    io.handleEvent = handleEvent;
    io.drawFrame = [&] {
      frameTimes.push_back(demo.elapsedTime);
      if (!batches.empty()) batches.pop_front();
      if (clock.empty()) demo.done = 1;  // the script ran out: stop rather than spin
    };
    io.clock = [&] {
      const timeval now = clock.front();
      // The last reading stays in the queue and repeats, so front() remains valid however often
      // the loop asks, provided the script starts with at least one reading.
      if (clock.size() > 1) clock.pop_front();
      return now;
    };
    testing::internal::CaptureStdout();
    mainLoop(io, start);
    // Text printed through stdio may still sit in its buffer; the flush moves it into the capture
    // before that ends.
    std::fflush(stdout);
    output = testing::internal::GetCapturedStdout();
  }
};

cWindowEvent key(unsigned long keysym) {
  cWindowEvent e;
  e.kind = eKind::keyPress;
  e.keysym = keysym;
  return e;
}

cWindowEvent ofKind(eKind kind) {
  cWindowEvent e;
  e.kind = kind;
  return e;
}

cWindowEvent clientMessage(std::string type) {
  cWindowEvent e = ofKind(eKind::clientMessage);
  e.messageType = std::move(type);
  return e;
}

}  // namespace

// The two empty batches give two frames, and the third frame follows the quit event. The fourth
// batch is there to be left over: a loop that drew once more after quitting would record four
// frames. All readings lie in second 10, so no fps line mixes with the handler's own text.
TEST(MainLoop, EveryQuitIsFollowedByExactlyOneFrame) {
  const struct {
    const char* name;
    cWindowEvent event;
    const char* output;
  } cases[] = {
      {"Escape", key(XK_Escape), ""},
      {"mouse button", ofKind(eKind::buttonPress), ""},
      {"close request", clientMessage("WM_PROTOCOLS"), "Exiting sanely...\n"},
  };
  for (const auto& c : cases) {
    cScriptedLoop loop;
    loop.batches = {{}, {}, {c.event}, {}};
    loop.clock = {at(10, 100000), at(10, 200000), at(10, 300000), at(10, 400000)};
    loop.run(at(10, 0));
    EXPECT_EQ(loop.frameTimes.size(), 3u) << c.name;  // two frames before the event, one after it
    EXPECT_EQ(loop.output, c.output) << c.name;
    EXPECT_TRUE(demo.done) << c.name;
  }
}

// All five harmless events sit in the first batch, before the first frame. If one of them quit,
// the loop would stop after one frame and never reach the Escape that ends the second batch.
TEST(MainLoop, OtherKeysAndMessagesDoNotQuit) {
  cScriptedLoop loop;
  loop.batches = {{key(XK_a), key(XK_F2), clientMessage("_NET_WM_PING"), clientMessage(""), ofKind(eKind::other)},
                  {key(XK_Escape)}};
  loop.clock = {at(5, 1), at(5, 2), at(5, 3)};
  loop.run(at(5, 0));
  EXPECT_EQ(loop.frameTimes.size(), 2u);
  EXPECT_EQ(loop.output, "");
}

// The first frame sees the reset value, 0.0. The reading after it, 100.25 against a start of
// 100.0, gives the second frame 0.25, and 101.0 gives the third 1.0. The reading after the last
// frame, 101.5, reaches no frame but stays in demo.elapsedTime as 1.5.
TEST(MainLoop, FramesSeeTheTimeTakenAfterThePreviousFrame) {
  cScriptedLoop loop;
  loop.batches = {{}, {}, {key(XK_Escape)}};
  loop.clock = {at(100, 250000), at(101, 0), at(101, 500000)};
  loop.run(at(100, 0));
  ASSERT_EQ(loop.frameTimes.size(), 3u);
  EXPECT_EQ(loop.frameTimes[0], 0.0);
  EXPECT_DOUBLE_EQ(loop.frameTimes[1], 0.25);
  EXPECT_DOUBLE_EQ(loop.frameTimes[2], 1.0);
  EXPECT_DOUBLE_EQ(demo.elapsedTime, 1.5);
}

// The reading at 101.1 prints 4 and restarts the count, so the one at 103.2 prints 1. Second 102
// has no frame and gets no line of its own, and the frames ending at 103.4 and 103.6 go unreported
// because the loop quits before another second begins.
TEST(MainLoop, ReportsFramesOncePerWallClockSecond) {
  cScriptedLoop loop;
  // Three frames end in second 100 (the start's), one in 101, none in 102, two in 103.
  loop.clock = {at(100, 300000), at(100, 600000), at(100, 900000), at(101, 100000),
                at(103, 200000), at(103, 400000), at(103, 600000)};
  std::vector<cWindowEvent> none;
  for (int i = 0; i < 6; ++i) loop.batches.push_back(none);
  loop.batches.push_back({key(XK_Escape)});
  loop.run(at(100, 0));
  // The first report counts the frames up to and including the one that ended in the new second.
  EXPECT_EQ(loop.output, "fps: 4\nfps: 1\n");
}

// The 1499 readings run from 7.000001 to 7.001499, all within the start's second, and the 1500th
// opens second 8. The batches match them one to one, with Escape before the last frame, so the
// only report counts all 1500.
TEST(MainLoop, ReportsACountWithoutDecimalsAndLargeCountsInTheStreamsFormat) {
  cScriptedLoop loop;
  for (int i = 0; i < 1499; ++i) loop.clock.push_back(at(7, 1 + i));
  loop.clock.push_back(at(8, 0));
  for (std::size_t i = 0; i + 1 < loop.clock.size(); ++i) loop.batches.push_back({});
  loop.batches.push_back({key(XK_Escape)});
  loop.run(at(7, 0));
  EXPECT_EQ(loop.output, "fps: 1500\n");
}

// The rows depend on their order: each is compared with the size the row before it left, and the
// first with the stored 800x600. The fourth row changes only the height and the fifth only the
// width, so either one alone must count as a resize.
TEST(EventTable, ResizeOnlyWhenTheSizeChanges) {
  storeWindowSize(800, 600);
  demo.done = 0;
  const struct {
    unsigned width, height;
    const char* output;
  } cases[] = {
      {800, 600, ""},
      {640, 480, "Resize event\n"},
      {640, 480, ""},
      {640, 600, "Resize event\n"},
      {800, 600, "Resize event\n"},
  };
  for (const auto& c : cases) {
    cWindowEvent e = ofKind(eKind::configure);
    e.width = c.width;
    e.height = c.height;
    testing::internal::CaptureStdout();
    handleEvent(e);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.width << "x" << c.height;
    EXPECT_EQ(windowWidth(), c.width);
    EXPECT_EQ(windowHeight(), c.height);
  }
  EXPECT_FALSE(demo.done);
}
