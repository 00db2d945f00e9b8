// The sound layer against SDL's dummy and disk drivers: no sound card needed.
#include "sound.h"
#include "test_song.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives every test the dummy driver and a fresh folder, with the process id in its name so that
// test processes running side by side don't share files. Opening the device is left to the tests,
// because some need another driver or a layer that is not initialised yet.
class SoundLayer : public testing::Test {
 protected:
  void SetUp() override {
    // Set anew for each test, overwriting the old value, because some tests leave another driver
    // name in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() / ("sound_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Runs after a failed assertion as well, and also for tests that never opened the device or
    // have already closed it, so the call must cope with nothing being open.
    FSOUND_Close();
    fs::remove_all(dir_);
  }
  std::string file(const char* name) const { return (dir_ / name).string(); }
  std::string writeBytes(const char* name, const std::vector<char>& bytes) const {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(file(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file(name);
  }

  // Loads a song of short orders (12.5 ms a row, four rows an order) written to `name`.
  FMUSIC_MODULE* loadFastSong(const char* name, int orders, int restart) const {
    // At speed 1 a row is one tick, and a tick lasts 2.5 / bpm seconds: 2.5 / 200 is 12.5 ms, and
    // four rows make an order of 50 ms. A null result can mean that writing failed as well as
    // loading; only loading sets the layer's error code.
    cTestSongShape shape;
    shape.orders = orders;
    shape.restart = restart;
    shape.rows = 4;
    shape.speed = 1;
    shape.bpm = 200;
    if (!writeTestSong(file(name), shape)) return nullptr;
    return FMUSIC_LoadSong(file(name).c_str());
  }

  fs::path dir_;
};

TEST_F(SoundLayer, CallsBeforeInitFailWithTheUninitialisedCode) {
  EXPECT_EQ(FMUSIC_LoadSong(file("x.xm").c_str()), nullptr);
  EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_UNINITIALIZED);
}

TEST_F(SoundLayer, InitTwiceIsRefused) {
  ASSERT_TRUE(FSOUND_Init(44100, 64, 2));
  EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_NONE);
  EXPECT_FALSE(FSOUND_Init(44100, 64, 2));
  EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_BUSY);
}

TEST_F(SoundLayer, NoOutputDeviceIsTheInitError) {
  // Must come before FSOUND_Init, since SDL looks up the driver name when its audio starts.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(FSOUND_Init(44100, 64, 2));
  EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_INIT);
  EXPECT_STREQ(soundErrorText(FSOUND_GetError()), "Error initializing output device.");
}

// --no-sound on a machine with no device: the song still runs at its own pace, order after order;
// asked for a device again, the layer tries the real one.
TEST_F(SoundLayer, SilentOutputNeedsNoDeviceAndKeepsTheSongsClock) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setSilentSoundOutput(true);
  const bool opened = FSOUND_Init(44100, 64, 2);
  // Switched back before the assertion, because a failing ASSERT_TRUE leaves the test at once and
  // the setting would carry over into later tests.
  setSilentSoundOutput(false);
  ASSERT_TRUE(opened) << soundErrorText(FSOUND_GetError());
  FMUSIC_MODULE* song = loadFastSong("silent.xm", 6, 3);  // 50 ms an order
  ASSERT_NE(song, nullptr) << soundErrorText(FSOUND_GetError());
  ASSERT_TRUE(FMUSIC_PlaySong(song));
  const auto start = std::chrono::steady_clock::now();
  std::vector<int> seen;
  while (std::chrono::steady_clock::now() < start + 1s && (seen.empty() || seen.back() != 5)) {
    const int order = FMUSIC_GetOrder(song);
    // Stores changes only, so polls that read 0, 0, 1, 1 leave 0, 1.
    if (seen.empty() || seen.back() != order) seen.push_back(order);
    std::this_thread::sleep_for(1ms);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 5) << "the last order within a second";
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "poll " << i;
  // Order 5 begins 5 x 50 = 250 ms into the song, so the bound leaves 50 ms of slack, while a song
  // advancing as fast as it can be decoded would arrive far sooner.
  EXPECT_GE(took, 200ms) << "orders come at the song's pace, not as fast as it decodes";
  EXPECT_TRUE(FMUSIC_FreeSong(song));
  FSOUND_Close();

  // The environment still names the missing driver, so this failure shows that the layer went back
  // to looking for a real device.
  EXPECT_FALSE(FSOUND_Init(44100, 64, 2)) << "the dummy driver stays with the call that asked for it";
  EXPECT_EQ(FSOUND_GetError(), FMOD_ERR_INIT);
}

TEST_F(SoundLayer, LoadFailuresCarryTheirCodes) {
  ASSERT_TRUE(FSOUND_Init(44100, 64, 2));
  fs::create_directories(dir_ / "folder.xm");
  std::vector<std::uint8_t> song = makeTestSong();
  // A path that doesn't exist, a path that exists but is a folder, and readable bytes that are no
  // complete song each get a different code. The last row keeps the first 40 bytes of a good song,
  // so a cut-off file counts as a format error. The helper writes its files while the table is
  // being built, before any load.
  const struct {
    std::string path;
    int code;
  } cases[] = {
      {file("missing.xm"), FMOD_ERR_FILE_NOTFOUND},
      {file("missing-dir/mus.xm"), FMOD_ERR_FILE_NOTFOUND},
      {file("folder.xm"), FMOD_ERR_FILE_BAD},
      {writeBytes("empty.xm", {}), FMOD_ERR_FILE_FORMAT},
      {writeBytes("text.xm", {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'}), FMOD_ERR_FILE_FORMAT},
      {writeBytes("header.xm", std::vector<char>(song.begin(), song.begin() + 40)), FMOD_ERR_FILE_FORMAT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FMUSIC_LoadSong(c.path.c_str()), nullptr) << c.path;
    EXPECT_EQ(FSOUND_GetError(), c.code) << c.path;
  }
}

TEST_F(SoundLayer, PlaysFromOrderZeroAndLoopsFromTheRestartPosition) {
  ASSERT_TRUE(FSOUND_Init(44100, 64, 2));
  FMUSIC_MODULE* song = loadFastSong("loop.xm", 6, 3);  // 300 ms through the song
  ASSERT_NE(song, nullptr) << soundErrorText(FSOUND_GetError());
  EXPECT_EQ(FMUSIC_GetOrder(song), 0);

  ASSERT_TRUE(FMUSIC_PlaySong(song));
  std::vector<int> seen;
  // The first pass takes 6 x 50 = 300 ms and each repeat of orders 3 to 5 another 150 ms, so the
  // window has room for several repeats even with output latency.
  const auto end = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < end) {
    const int order = FMUSIC_GetOrder(song);
    if (seen.empty() || seen.back() != order) seen.push_back(order);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 0);
  // Through the song once in rising order (a busy machine may poll past an order), then round the
  // restart position for good.
  std::size_t wrap = 1;
  while (wrap < seen.size() && seen[wrap] > seen[wrap - 1]) ++wrap;
  // wrap is the index of the first entry that doesn't rise: for 0 1 2 3 4 5 3 4 it is 6, and the
  // entry before it is the last order of the first pass. Without a loop it reaches the size, and
  // seen[wrap] would be out of range.
  ASSERT_LT(wrap, seen.size()) << "the song did not loop in 1.5 s";
  EXPECT_EQ(seen[wrap - 1], 5);
  for (std::size_t i = wrap; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], 3) << "poll " << i;
    EXPECT_LE(seen[i], 5) << "poll " << i;
  }

  EXPECT_TRUE(FMUSIC_StopSong(song));
  const int stoppedAt = FMUSIC_GetOrder(song);
  // 200 ms is four orders, one more than the loop of three, so a song still running would show a
  // different order and not happen to be back at the same one.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(FMUSIC_GetOrder(song), stoppedAt);
  EXPECT_TRUE(FMUSIC_FreeSong(song));
}

TEST_F(SoundLayer, PlayRestartsFromTheBeginning) {
  ASSERT_TRUE(FSOUND_Init(44100, 64, 2));
  FMUSIC_MODULE* song = loadFastSong("again.xm", 4, 0);
  ASSERT_NE(song, nullptr);
  FMUSIC_PlaySong(song);
  // 120 ms falls in the third of four 50 ms orders. The wait has to end before 200 ms, where the
  // song wraps to order 0 and the check for a position above 0 could fail.
  std::this_thread::sleep_for(120ms);
  FMUSIC_StopSong(song);
  EXPECT_GT(FMUSIC_GetOrder(song), 0);
  FMUSIC_PlaySong(song);
  EXPECT_EQ(FMUSIC_GetOrder(song), 0);
  FMUSIC_FreeSong(song);
}

TEST_F(SoundLayer, TheDeviceHearsTheSong) {
  const std::string wave = file("out.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  // SDL's disk driver writes the samples it is given to this file, so the test can inspect what
  // would have been heard. Both variables have to be set before FSOUND_Init.
  setenv("SDL_DISKAUDIOFILE", wave.c_str(), 1);
  ASSERT_TRUE(FSOUND_Init(44100, 64, 2));
  ASSERT_TRUE(writeTestSong(file("tone.xm")));
  FMUSIC_MODULE* song = FMUSIC_LoadSong(file("tone.xm").c_str());
  ASSERT_NE(song, nullptr);
  FMUSIC_PlaySong(song);
  std::this_thread::sleep_for(400ms);
  FMUSIC_StopSong(song);
  FMUSIC_FreeSong(song);
  // Closed before the file is read, so that all output has been written.
  FSOUND_Close();

  std::ifstream in(wave, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 44100 frames of 4 bytes are 176400 bytes a second, so 400 ms of play gives about 70000 and the
  // bound leaves room for a slow start.
  ASSERT_GE(bytes.size(), 44100u);  // at least a quarter second of 16-bit stereo
  const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
  int peak = 0;
  // Each sample is widened to int before abs, so -32768 becomes 32768 without overflow.
  for (std::size_t i = 0; i < bytes.size() / 2; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  EXPECT_GT(peak, 1000);
}

}  // namespace
