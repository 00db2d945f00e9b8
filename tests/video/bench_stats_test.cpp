// The bench's arithmetic: percentiles by nearest rank, medians, spreads across runs, the scene table
// and the reports of its measuring runs.
#include "bench_stats.h"
#include "reports.h"
#include "scene_spans.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The k-th smallest value is k itself, so the expected values below can be read directly as ranks.
std::vector<double> oneTo(int n) {
  std::vector<double> v(static_cast<std::size_t>(n));
  std::iota(v.rbegin(), v.rend(), 1.0);  // descending: the functions must sort
  return v;
}

// The rank is the fraction times the count, and the sample at that rank is returned without
// interpolation: 0.95 x 120 = 114, and 0.5 x 10 gives 5, not 5.5. Fraction 0 still takes the first
// sample, and an empty set gives 0.
TEST(BenchStats, PercentilesByNearestRank) {
  const struct {
    std::vector<double> samples;
    double fraction, value;
  } table[] = {
      {oneTo(20), 0.95, 19}, {oneTo(100), 0.95, 95}, {oneTo(120), 0.95, 114}, {oneTo(10), 0.5, 5},
      {oneTo(10), 1.0, 10},  {oneTo(10), 0.0, 1},    {{7.5}, 0.95, 7.5},      {{}, 0.95, 0},
  };
  for (const auto& row : table) EXPECT_DOUBLE_EQ(percentile(row.samples, row.fraction), row.value) << row.samples.size();
}

// Unlike the percentile, the median of an even count averages the two middle values: of 1 to 40 it
// is (20 + 21) / 2 = 20.5, while p95 is the sample at rank 38. A spread from a single run is
// printed without a range.
TEST(BenchStats, MediansFiguresAndSpreads) {
  EXPECT_DOUBLE_EQ(median({3, 1, 2}), 2.0);
  EXPECT_DOUBLE_EQ(median({4, 1, 3, 2}), 2.5);
  EXPECT_DOUBLE_EQ(median({}), 0.0);
  const cFrameFigures f = frameFigures(oneTo(40));
  EXPECT_DOUBLE_EQ(f.median, 20.5);
  EXPECT_DOUBLE_EQ(f.p95, 38);
  EXPECT_DOUBLE_EQ(f.max, 40);
  const cSpread s = spreadOf({12.5, 11.9, 13.0, 12.3, 12.4});
  EXPECT_DOUBLE_EQ(s.median, 12.4);
  EXPECT_DOUBLE_EQ(s.low, 11.9);
  EXPECT_DOUBLE_EQ(s.high, 13.0);
  EXPECT_EQ(formatSpread(s, 2), "12.40 (11.90-13.00)");
  EXPECT_EQ(formatSpread(spreadOf({3.14159}), 1), "3.1");
}

// next holds the order at which the following group has to start, so a gap or an overlap fails at
// the group that causes it. Ending at 26 means that the last group closes with order 25.
TEST(SceneSpans, TheGroupsCoverEveryOrderOnceInShowOrder) {
  int next = 0;
  for (const cSceneGroup& g : sceneGroups()) {
    EXPECT_EQ(g.firstOrder, next) << g.name;
    EXPECT_LE(g.firstOrder, g.lastOrder) << g.name;
    next = g.lastOrder + 1;
  }
  EXPECT_EQ(next, 26);
  EXPECT_EQ(sceneGroups().size(), 11u);
}

// Group c covers orders 4 and 5 and so runs from 20 to the start of order 6 at 40. With no later
// order, the last scene ends with the show at 50; a scene whose order never started gets an empty
// span there.
TEST(SceneSpans, ASceneLastsFromItsFirstOrderToTheNextScene) {
  const std::vector<cSongClock::cOrderStart> starts = {{0, 0}, {5, 1}, {10, 2}, {12, 3}, {20, 4}, {30, 5}, {40, 6}};
  const struct {
    cSceneGroup group;
    double from, to;
  } table[] = {
      {{"a", 0, 0}, 0, 5}, {{"b", 2, 3}, 10, 20}, {{"c", 4, 5}, 20, 40}, {{"last", 6, 8}, 40, 50}, {{"never", 9, 9}, 50, 50},
  };
  for (const auto& row : table) {
    const cSpan span = sceneSpan(row.group, starts, 50);
    EXPECT_DOUBLE_EQ(span.from, row.from) << row.group.name;
    EXPECT_DOUBLE_EQ(span.to, row.to) << row.group.name;
  }
  // Four samples over 10 seconds are 2.5 apart, starting at the beginning of the span and leaving
  // out its end.
  EXPECT_EQ(sampleTimes({10, 20}, 4), (std::vector<double>{10, 12.5, 15, 17.5}));
}

// The renderer's name may contain spaces, and scenes may have different numbers of samples.
TEST(BenchReports, ReadsWhatTheMeasuringRunsWrite) {
  cFramesReport frames;
  EXPECT_TRUE(parseFramesReport("renderer llvmpipe (LLVM 15)\nscene 0 1.5 2\nscene 1 3\n", 2, frames));
  EXPECT_EQ(frames.renderer, "llvmpipe (LLVM 15)");
  EXPECT_EQ(frames.sceneMs, (std::vector<std::vector<double>>{{1.5, 2}, {3}}));
  // None of these texts has a line for scene 1 although two scenes are expected: it is missing,
  // numbered 2 or misspelt.
  for (const char* broken : {"scene 0 1\n", "scene 0 1\nscene 2 1\n", "scene 0 1\nscenery 1 1\n", ""}) {
    EXPECT_FALSE(parseFramesReport(broken, 2, frames)) << broken;
  }
  // A startup line needs all five numbers; the first and last are checked to pin down their order.
  cShowReport show;
  ASSERT_TRUE(parseShowReport("startup 10 20 30 40 55\n", show));
  EXPECT_EQ(show.mainNs, 10);
  EXPECT_EQ(show.firstFrameNs, 55);
  EXPECT_FALSE(parseShowReport("startup 10 20 30\n", show));
  EXPECT_FALSE(parseShowReport("frames 10 20 30 40 50\n", show));
}

}  // namespace
