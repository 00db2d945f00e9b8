// The bench's sound measuring run, started under a sound server (its client environment added):
//   bench-sound ORDERS MODE [fresh]
// MODE: `buffer` takes one device buffer off the position, as the layer used to; `layer` keeps what
// the layer chooses for its driver. The song starts a second after the device opened, or 150 ms
// after with `fresh` (as in the show, whose scenes load meanwhile). Plays a test song whose every row sounds (0.48-second orders) through the sound layer, with SDL
// choosing its driver, while parec records the null sink's monitor; reports on file descriptor 3:
//   sound <driver> <latency ms> <start ms> <offset ms>...
// start: from FMUSIC_PlaySong to the song's first sample on the monitor; each offset: when
// FMUSIC_GetOrder first reported an order minus when that order's first sample reached the monitor
// (positive: reported late), for the first ORDERS order changes.
//
// The monitor's clock: each block parec delivers is stamped on arrival, and a frame's moment is the
// earliest arrival of the blocks soon after it, counted back (a block is never delivered before its
// last sample was played), so it is known to about the server's block size.
#include "reports.h"
#include "sound.h"
#include "test_song.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rate = 44100;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int fail(const std::string& message) {
  std::fprintf(stderr, "bench-sound: %s\n", message.c_str());
  return 1;
}

// parec on the null sink's monitor: 16-bit stereo frames, each block stamped on arrival.
class cMonitorRecording {
 public:
  cMonitorRecording() {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], STDOUT_FILENO);
      close(ends[0]);
      close(ends[1]);
      execlp("parec", "parec", "-d", "null.monitor", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
             "--latency-msec=5", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    reader_ = std::thread([this, fd = ends[0]] { read(fd); });
  }
  ~cMonitorRecording() { stop(); }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
  }

  // The first frame louder than `threshold` from `from` on, or -1.
  std::int64_t firstLoud(std::int64_t from, int threshold) const {
    for (std::size_t i = static_cast<std::size_t>(std::max<std::int64_t>(from, 0)) * 2; i < samples_.size(); ++i) {
      if (std::abs(static_cast<int>(samples_[i])) > threshold) return static_cast<std::int64_t>(i / 2);
    }
    return -1;
  }
  // Where each of `songFrames` (ascending) of a song that sounds without a break from `start` on lies
  // in the recording: runs of silence the server put in while the stream was starved (a busy
  // machine) are not the song's.
  std::vector<std::int64_t> songFramesAt(std::int64_t start, const std::vector<std::int64_t>& songFrames) const {
    constexpr int quiet = 64;
    constexpr std::int64_t gap = 32;  // silent frames in a row that make a break
    std::vector<std::int64_t> out;
    std::int64_t song = 0;
    std::int64_t silentRun = 0;
    const std::int64_t total = static_cast<std::int64_t>(samples_.size() / 2);
    for (std::int64_t i = start; i < total && out.size() < songFrames.size(); ++i) {
      const bool silent = std::abs(static_cast<int>(samples_[2 * i])) < quiet && std::abs(static_cast<int>(samples_[2 * i + 1])) < quiet;
      silentRun = silent ? silentRun + 1 : 0;
      if (silentRun == gap) song -= gap - 1;  // the run so far was counted: take it back
      if (silentRun >= gap) continue;
      if (song == songFrames[out.size()]) out.push_back(i);
      ++song;
    }
    return out;
  }
  // The moment frame `frame` reached the monitor: a block holding it or a later frame arrives no
  // sooner than its last frame was played, so the earliest such arrival within half a second,
  // counted back to `frame`, bounds it most tightly. Local, so a burst of stale silence when the
  // recording starts or frames dropped on a busy machine do not move it.
  std::int64_t frameNs(std::int64_t frame) const {
    std::int64_t best = INT64_MAX;
    for (const auto& [frames, at] : arrivals_) {
      if (frames < frame || frames - frame > rate / 2) continue;
      best = std::min<std::int64_t>(best, at - (frames - frame) * 1'000'000'000LL / rate);
    }
    return best;
  }
  std::int64_t frames() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::int64_t>(samples_.size() / 2);
  }

 private:
  void read(int fd) {
    std::vector<char> bytes;
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      const std::int64_t at = nowNs();
      bytes.insert(bytes.end(), buffer, buffer + got);
      const std::size_t whole = bytes.size() / 2;
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < whole; ++i) {
        samples_.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                     static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
      }
      bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole * 2));
      arrivals_.emplace_back(static_cast<std::int64_t>(samples_.size() / 2), at);
    }
    close(fd);
  }

  int pid_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;                          // reader thread until stop()
  std::vector<std::pair<std::int64_t, std::int64_t>> arrivals_;  // frames so far, arrival
};

}  // namespace

int main(int argc, char** argv) {
  const int changes = argc > 2 ? std::atoi(argv[1]) : 0;
  const std::string mode = argc > 2 ? argv[2] : "";
  const bool fresh = argc > 3 && std::string(argv[3]) == "fresh";
  if (changes < 1 || changes > 100 || (mode != "buffer" && mode != "layer") || (argc > 3 && !fresh)) {
    return fail("usage: bench-sound ORDERS buffer|layer [fresh]");
  }
  unsetenv("SDL_AUDIODRIVER");  // SDL chooses, as on a desktop

  cTestSongShape shape;
  shape.orders = changes + 2;
  shape.rows = 8;
  shape.speed = 3;
  shape.bpm = 125;  // 882 frames a tick at 44.1 kHz: an order is exactly 21,168 frames
  const std::int64_t orderFrames = static_cast<std::int64_t>(shape.rows) * shape.speed * rate * 5 / 2 / shape.bpm;
  const std::string song = (std::filesystem::temp_directory_path() / ("bench-sound-" + std::to_string(getpid()) + ".xm")).string();
  if (!writeTestSong(song, shape)) return fail("cannot write " + song);

  // An idle null sink sleeps through its long block before it takes up a stream's low latency (up
  // to 2 s on PulseAudio, with no callbacks meanwhile): the recording must be running first.
  cMonitorRecording monitor;
  const std::int64_t waitEnd = nowNs() + 10'000'000'000LL;
  while (monitor.frames() == 0 && nowNs() < waitEnd) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (monitor.frames() == 0) return fail("nothing from the monitor");
  if (!FSOUND_Init(rate, 64, 2)) return fail(soundErrorText(FSOUND_GetError()));
  FMUSIC_MODULE* mod = FMUSIC_LoadSong(song.c_str());
  std::filesystem::remove(song);
  if (mod == nullptr) return fail(soundErrorText(FSOUND_GetError()));
  const std::string driver = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "?";
  if (mode == "buffer") setSoundLatencyFrames(soundBufferFrames());
  // The song starts on a stream that has run a while, or (fresh) 150 ms after the device was
  // opened, about as long as the show's scenes take to load.
  std::this_thread::sleep_for(std::chrono::milliseconds(fresh ? 150 : 1000));
  const std::int64_t silentUntil = monitor.frames();

  const double latencyMs = 1000.0 * soundLatencyFrames() / rate;
  const std::int64_t playedNs = nowNs();
  FMUSIC_PlaySong(mod);
  std::vector<std::int64_t> reportedNs;
  int order = 0;
  const std::int64_t end = playedNs + (static_cast<std::int64_t>(changes) + 1) * orderFrames * 1'000'000'000LL / rate + 2'000'000'000LL;
  while (static_cast<int>(reportedNs.size()) < changes && nowNs() < end) {
    const int now = FMUSIC_GetOrder(mod);
    if (now != order) {
      reportedNs.push_back(nowNs());
      order = now;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  monitor.stop();
  FMUSIC_StopSong(mod);
  FMUSIC_FreeSong(mod);
  FSOUND_Close();
  if (static_cast<int>(reportedNs.size()) < changes) return fail("the order did not advance");

  const std::int64_t start = monitor.firstLoud(silentUntil, 256);
  if (start < 0) return fail("nothing reached the monitor");
  const std::int64_t startNs = monitor.frameNs(start);
  std::ostringstream out;
  out << "sound " << driver << ' ' << latencyMs << ' ' << static_cast<double>(startNs - playedNs) / 1e6;
  std::vector<std::int64_t> orderStarts;
  for (int k = 1; k <= changes; ++k) orderStarts.push_back(k * orderFrames);
  const std::vector<std::int64_t> heard = monitor.songFramesAt(start, orderStarts);
  if (heard.size() < orderStarts.size()) return fail("the recording ends before the last order");
  for (int k = 0; k < changes; ++k) {
    const std::int64_t heardNs = monitor.frameNs(heard[static_cast<std::size_t>(k)]);
    out << ' ' << static_cast<double>(reportedNs[static_cast<std::size_t>(k)] - heardNs) / 1e6;
  }
  const std::string text = out.str() + "\n";
  std::fprintf(stderr, "%s", text.c_str());
  if (fcntl(reportFd, F_GETFD) != -1 && write(reportFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    return fail("cannot report");
  }
  return 0;
}
