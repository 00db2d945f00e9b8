#include "song_position.h"

#include <gtest/gtest.h>

namespace {

constexpr int rate = 1000;  // frames per second, for round numbers
constexpr std::int64_t ms = 1'000'000;

}  // namespace

TEST(SongPosition, BeforeAnyBufferTheStartOrderIsHeard) {
  cSongPosition p;
  p.reset(0, rate, 100, 100);
  EXPECT_EQ(p.heardOrder(123 * ms), 0);
  EXPECT_EQ(p.heardFrame(123 * ms), 0);
}

TEST(SongPosition, TheOrderChangesWhenItIsHeardNotWhenItIsRendered) {
  cSongPosition p;
  p.reset(0, rate, 100, 100);  // 100 frames of latency = 100 ms
  p.bufferStarts(0, 0);
  p.orderStartsAt(50, 1);  // order 1 rendered from frame 50 on
  p.bufferStarts(100, 100 * ms);
  p.orderStartsAt(180, 2);
  p.bufferStarts(200, 200 * ms);
  const struct {
    std::int64_t now;
    std::int64_t frame;
    int order;
  } cases[] = {
      {0, 0, 0},                 // the first buffer is still behind the latency
      {99 * ms, 0, 0},           // clamped: the wall clock never runs past one latency
      {100 * ms, 0, 0},          // second buffer handed over: frame 0 heard
      {149 * ms, 49, 0},
      {150 * ms, 50, 1},         // order 1 heard 100 ms after it was rendered... from frame 50
      {200 * ms, 100, 1},
      {279 * ms, 179, 1},
      {280 * ms, 180, 2},
      {900 * ms, 200, 2},        // no newer buffer: stop at what was rendered
  };
  for (const auto& c : cases) {
    // Only buffers handed over by c.now count; replay them into a fresh position.
    cSongPosition q;
    q.reset(0, rate, 100, 100);
    q.bufferStarts(0, 0);
    q.orderStartsAt(50, 1);
    if (c.now >= 100 * ms) q.bufferStarts(100, 100 * ms);
    q.orderStartsAt(180, 2);
    if (c.now >= 200 * ms) q.bufferStarts(200, 200 * ms);
    EXPECT_EQ(q.heardFrame(c.now), c.frame) << c.now / ms << " ms";
    EXPECT_EQ(q.heardOrder(c.now), c.order) << c.now / ms << " ms";
  }
  EXPECT_EQ(p.heardOrder(300 * ms), 2);
}

// A driver that calls back when half its buffer is free: 50 frames of latency, 100-frame buffers.
// Between hand-overs the heard frame runs on through the whole buffer, not only through the latency.
TEST(SongPosition, WithLatencyShorterThanABufferThePositionRunsOnUntilTheNextHandOver) {
  const struct {
    std::int64_t now;
    std::int64_t frame;
  } cases[] = {
      {0, 50},         // buffer at frame 100 handed over: frame 50 is being heard
      {49 * ms, 99},
      {60 * ms, 110},  // past the latency, still the wall clock
      {99 * ms, 149},
      {150 * ms, 150},  // the next hand-over is late: hold at what a buffer's time allows
  };
  for (const auto& c : cases) {
    cSongPosition p;
    p.reset(0, rate, 50, 100);
    p.orderStartsAt(100, 1);
    p.orderStartsAt(140, 2);
    p.bufferStarts(100, 0);
    EXPECT_EQ(p.heardFrame(c.now), c.frame) << c.now / ms << " ms";
    EXPECT_EQ(p.heardOrder(c.now), c.frame >= 140 ? 2 : c.frame >= 100 ? 1 : 0) << c.now / ms << " ms";
  }
}

TEST(SongPosition, ALoopBackToAnEarlierOrderIsReported) {
  cSongPosition p;
  p.reset(0, rate, 0, 0);
  p.orderStartsAt(0, 4);
  p.orderStartsAt(1000, 5);
  p.orderStartsAt(2000, 3);  // restart position
  p.bufferStarts(2500, 0);
  EXPECT_EQ(p.heardOrder(0), 3);
  p.bufferStarts(1500, 0);
  EXPECT_EQ(p.heardOrder(0), 5);
}

TEST(SongPosition, OldStartsFallOutOfTheRingWithoutBreakingTheAnswer) {
  cSongPosition p;
  p.reset(0, rate, 0, 0);
  for (int i = 1; i <= 500; ++i) p.orderStartsAt(i * 10, i);
  p.bufferStarts(5000, 0);
  EXPECT_EQ(p.heardOrder(0), 500);
  p.bufferStarts(4995, 0);
  EXPECT_EQ(p.heardOrder(0), 499);
  p.bufferStarts(0, 0);  // older than anything kept: the oldest kept start answers
  EXPECT_EQ(p.heardOrder(0), 500 - 63);
}
