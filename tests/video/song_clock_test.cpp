// The song's order against time, read from the default song: every order once, in playing order,
// each starting where the data generator placed it, and the pass ending with the last order.
#include "song.h"
#include "song_clock.h"

#include <gtest/gtest.h>

namespace {

const std::string songPath = std::string(SHOW_DIR) + "/Data/mus.xm";

// The order is noted between slices of 256 frames; the generator meets its times within 10 ms.
constexpr double slice = 256.0 / cSongClock::rate;
constexpr double placed = 0.010;

TEST(SongClock, OrdersStartWhereTheSongPlacesThem) {
  cSongClock clock;
  std::string error;
  ASSERT_TRUE(clock.load(songPath, error)) << error;
  const std::vector<double> wanted = wantedOrderStarts();
  const auto starts = clock.starts();
  ASSERT_EQ(starts.size(), 26u);
  for (int n = 0; n < 26; ++n) {
    EXPECT_EQ(starts[n].order, n);
    EXPECT_NEAR(starts[n].seconds, wanted[n], placed + slice) << "order " << n;
  }
  // libopenmpt plays the last row's ticks out a little past the planned end.
  EXPECT_NEAR(clock.seconds(), wanted[26], 0.15);
}

TEST(SongClock, TheOrderAtATimeIsTheLastOneStarted) {
  cSongClock clock;
  std::string error;
  ASSERT_TRUE(clock.load(songPath, error)) << error;
  const auto starts = clock.starts();
  for (int n = 1; n < 26; ++n) {
    EXPECT_EQ(clock.orderAt(starts[n].seconds), n);
    EXPECT_EQ(clock.orderAt(starts[n].seconds - 1e-4), n - 1);
    EXPECT_EQ(clock.orderAt((starts[n - 1].seconds + starts[n].seconds) / 2), n - 1);
  }
  EXPECT_EQ(clock.orderAt(0.0), 0);
  EXPECT_EQ(clock.orderAt(-5.0), 0);
  EXPECT_EQ(clock.orderAt(clock.seconds() + 100), 25);
}

TEST(SongClock, HandsOverEveryFrameOfTheMusic) {
  cSongClock clock;
  std::string error;
  std::size_t frames = 0;
  long long loud = 0;
  ASSERT_TRUE(clock.load(songPath, error, [&](const std::int16_t* s, std::size_t n) {
    frames += n;
    for (std::size_t i = 0; i < 2 * n; ++i) loud += s[i] > 1000 || s[i] < -1000;
  })) << error;
  EXPECT_EQ(static_cast<double>(frames) / cSongClock::rate, clock.seconds());
  EXPECT_GT(loud, static_cast<long long>(frames) / 10) << "the music is mostly silence";
}

TEST(SongClock, SaysWhatItCannotRead) {
  cSongClock clock;
  std::string error;
  EXPECT_FALSE(clock.load(std::string(SHOW_DIR) + "/Data/no-such-song.xm", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  EXPECT_FALSE(clock.load(std::string(SHOW_DIR) + "/Data/se.bmp", error));
  EXPECT_NE(error.find("se.bmp"), std::string::npos) << error;
  EXPECT_EQ(clock.orderAt(3.0), 0);
}

}  // namespace
