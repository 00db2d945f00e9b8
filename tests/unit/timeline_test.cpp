#include "timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum eDrawStep;

// Runs the timeline with an order that reads `orders` one after another (the last value repeating)
// and returns the steps it drew and how many reads it made.
struct cRun {
  std::vector<eDrawStep> steps;
  std::size_t reads = 0;
};

cRun runWith(std::vector<int> orders) {
  cRun run;
  runTimeline(
      [&] {
        const int n = orders[std::min(run.reads, orders.size() - 1)];
        ++run.reads;
        return n;
      },
      [&](eDrawStep step) { run.steps.push_back(step); });
  return run;
}

}  // namespace

TEST(Timeline, EachOrderDrawsItsScenesInOrder) {
  const struct {
    int order;
    std::vector<eDrawStep> steps;
  } cases[] = {
      {-1, {}},
      {0, {introPicture1}},
      {1, {introPicture2}},
      {2, {openingEffect}},
      {3, {openingEffect}},
      {4, {logoScroller, firstCubeScene}},
      {5, {logoScroller, firstCubeScene}},
      {6, {creditsScroller, boxTrails}},
      {8, {creditsScroller, boxTrails}},
      {9, {firstModelScene, secondModelScene}},
      {12, {firstModelScene, secondModelScene}},
      {13, {greetingsScroller, secondCubeScene}},
      {16, {greetingsScroller, secondCubeScene}},
      {17, {tunnel}},
      {18, {tunnel}},
      {19, {backdrop}},
      {20, {street}},
      {23, {street}},
      {24, {finalPicture}},
      {25, {finalPicture}},
      {1000, {finalPicture}},
  };
  for (const auto& c : cases) EXPECT_EQ(runWith({c.order}).steps, c.steps) << "order " << c.order;
}

TEST(Timeline, ReadsTheOrderAfreshForEveryComparison) {
  // Eleven tests: two equalities, six ranges with a strict lower bound, "== 19", "20 <= n <= 23"
  // and "> 23". A range test reads twice when its lower bound holds, once when it fails.
  EXPECT_EQ(runWith({0}).reads, 2u + 6u + 1u + 1u + 1u);
  EXPECT_EQ(runWith({2}).reads, 2u + 6u + 1u + 1u + 1u + 1u);  // only "1 < n" holds among the lower bounds
  EXPECT_EQ(runWith({19}).reads, 2u + 12u + 1u + 1u + 1u);
  EXPECT_EQ(runWith({30}).reads, 2u + 12u + 1u + 2u + 1u);
}

TEST(Timeline, AnOrderChangeDuringTheFrameCanDrawTwoRowsOrNone) {
  // 0 at the first test, 1 from the second on: both intro pictures.
  EXPECT_EQ(runWith({0, 1}).steps, (std::vector<eDrawStep>{introPicture1, introPicture2}));
  // 1 for the first two tests, 2 from the third: the second intro picture and the opening.
  EXPECT_EQ(runWith({1, 1, 2}).steps, (std::vector<eDrawStep>{introPicture2, openingEffect}));
  // The opening's lower bound sees 3, its upper bound 4: only the next row draws.
  EXPECT_EQ(runWith({3, 3, 3, 4}).steps, (std::vector<eDrawStep>{logoScroller, firstCubeScene}));
  // The song loops back from 1 to 0 between the first two tests: nothing draws.
  EXPECT_EQ(runWith({1, 0}).steps, std::vector<eDrawStep>{});
  // 23 until the street's upper bound, 24 there: the street is skipped, the final picture drawn.
  std::vector<int> late(2 + 12 + 1 + 1, 23);  // up to and including the street's lower bound
  late.push_back(24);
  EXPECT_EQ(runWith(late).steps, (std::vector<eDrawStep>{finalPicture}));
}

TEST(Timeline, FlashMomentsAreMoreThanASecondApart) {
  for (std::size_t i = 1; i < flashMoments.size(); ++i) EXPECT_GT(flashMoments[i - 1] - flashMoments[i], 1.0);
  EXPECT_EQ(flashMoments.front(), 165.732);
  EXPECT_EQ(flashMoments.back(), 6.893);
}
