// The song's pattern order against elapsed time, from one pass of libopenmpt over the module as the
// sound layer plays it: 44.1 kHz stereo, the order noted between slices of 256 frames, from order 0
// to the end of the last order (where the song would loop back to its restart position).
// The off-screen renderers take the order of a frame at time t from here instead of from a clock
// that runs while the music plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class cSongClock {
 public:
  static constexpr int rate = 44100;
  // Interleaved stereo samples of one slice, left first.
  using cSampleSink = std::function<void(const std::int16_t* samples, std::size_t frames)>;

  // Decodes the module at `path` once; `sink`, when given, receives every slice of the music.
  // False with a one-line reason when the module cannot be read.
  bool load(const std::string& path, std::string& error, const cSampleSink& sink = {});

  // The order being heard at t seconds: the last one started at or before t (order 0 before 0,
  // the last order after the end).
  int orderAt(double t) const;
  // When the order at index i of the pass starts, in seconds; the pass's orders in playing order.
  struct cOrderStart {
    double seconds;
    int order;
  };
  std::vector<cOrderStart> starts() const;
  // Length of the pass in seconds.
  double seconds() const { return static_cast<double>(frames_) / rate; }

 private:
  struct cStart {
    std::int64_t frame;
    int order;
  };
  std::vector<cStart> starts_;
  std::int64_t frames_ = 0;
};
