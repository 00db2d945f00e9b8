// The generated song, heard through libopenmpt (the show's player) and read by libxmp.
#include <gtest/gtest.h>
#include <xmp.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "song_listening.h"

namespace {

const std::string songPath = std::string(DATAGEN_OUTPUT) + "/Data/mus.xm";

// Heard once per test process; ten seconds of the loop after the first pass.
const cSongListening& song() {
  static const cSongListening heard = listenToSong(songPath, 10.0);
  return heard;
}

class cXmpModule {
 public:
  explicit cXmpModule(const std::string& path) : context_(xmp_create_context()) {
    loaded_ = xmp_load_module(context_, path.c_str()) == 0;
    if (loaded_) xmp_get_module_info(context_, &info_);
  }
  ~cXmpModule() {
    if (loaded_) xmp_release_module(context_);
    xmp_free_context(context_);
  }
  cXmpModule(const cXmpModule&) = delete;
  cXmpModule& operator=(const cXmpModule&) = delete;

  bool loaded() const { return loaded_; }
  const xmp_module& module() const { return *info_.mod; }
  // The length of the first pass in seconds, as libxmp's own scan measures it.
  double seconds() {
    xmp_start_player(context_, 44100, 0);
    xmp_frame_info frame;
    xmp_get_frame_info(context_, &frame);
    xmp_end_player(context_);
    return frame.total_time / 1000.0;
  }

 private:
  xmp_context context_;
  xmp_module_info info_{};
  bool loaded_ = false;
};

TEST(Song, OrdersStartOnTheShowsFlashMoments) {
  struct cMoment {
    int order;
    double seconds;
  };
  const cMoment moments[] = {{1, 6.893},   {2, 13.786},  {4, 27.572},  {6, 41.358},  {9, 62.137},
                             {13, 89.709}, {17, 117.381}, {19, 131.267}, {20, 138.16}, {24, 165.732}};
  for (const cMoment& m : moments) {
    SCOPED_TRACE("order " + std::to_string(m.order));
    ASSERT_TRUE(song().starts.count(m.order));
    EXPECT_NEAR(song().starts.at(m.order), m.seconds, 0.010);
  }
}

TEST(Song, PlaysItsOrdersInSequenceThenLoopsTheOutro) {
  EXPECT_GE(song().orders, 26);
  // Every order is heard in the first pass, in order.
  double previous = -1;
  for (int order = 0; order < song().orders; ++order) {
    SCOPED_TRACE("order " + std::to_string(order));
    ASSERT_TRUE(song().starts.count(order));
    EXPECT_GT(song().starts.at(order), previous);
    previous = song().starts.at(order);
  }
  // Once played through, the song repeats its last order, which keeps the show on its final picture.
  ASSERT_FALSE(song().ordersAfterPass.empty());
  EXPECT_EQ(song().ordersAfterPass, std::set<int>{song().orders - 1});
}

TEST(Song, LoudnessAndPeakStayInBounds) {
  EXPECT_LE(toDb(song().peak), -1.0);
  const double body = song().rmsDb(4, 23);  // from the full beat to the end of the climax
  EXPECT_GE(body, -20.0);
  EXPECT_LE(body, -10.0);
}

TEST(Song, NoOrderIsSilent) {
  for (int order = 0; order < song().orders; ++order) {
    SCOPED_TRACE("order " + std::to_string(order));
    EXPECT_GT(song().rmsDb(order, order), -40.0);
  }
}

TEST(Song, IsStereo) {
  // Panned instruments leave a side signal well above rounding noise: at least 1 % of the mid's energy.
  EXPECT_GT(song().sideEnergy, 0.01 * song().midEnergy);
}

TEST(Song, LibxmpReadsTheSameSong) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  EXPECT_EQ(xmp.module().len, song().orders);
  EXPECT_EQ(xmp.module().rst, song().orders - 1);
  EXPECT_NEAR(xmp.seconds(), song().passSeconds, 0.01 * song().passSeconds);
}

TEST(Song, IsAnXm104WithEnvelopedSixteenBitInstruments) {
  std::ifstream in(songPath, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 60u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), "Extended Module: ");
  EXPECT_EQ(bytes[58] | (bytes[59] << 8), 0x0104);

  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  const xmp_module& m = xmp.module();
  EXPECT_GE(m.ins, 5);
  std::set<int> pannings;
  for (int i = 0; i < m.ins; ++i) {
    const xmp_instrument& ins = m.xxi[i];
    SCOPED_TRACE(std::string("instrument ") + ins.name);
    ASSERT_EQ(ins.nsm, 1);
    EXPECT_TRUE(ins.aei.flg & XMP_ENVELOPE_ON);
    const xmp_sample& sample = m.xxs[ins.sub[0].sid];
    EXPECT_TRUE(sample.flg & XMP_SAMPLE_16BIT);
    EXPECT_GT(sample.len, 0);
    pannings.insert(ins.sub[0].pan);
  }
  EXPECT_GE(pannings.size(), 3u);
}

}  // namespace
