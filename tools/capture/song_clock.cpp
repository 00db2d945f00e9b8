#include "song_clock.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <streambuf>

namespace {

// libopenmpt reports loader warnings on a stream; standard output belongs to the show.
class cNullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The sound layer's slice: it notes the order before each one.
constexpr std::size_t sliceFrames = 256;

}  // namespace

bool cSongClock::load(const std::string& path, std::string& error, const cSampleSink& sink) {
  starts_.clear();
  frames_ = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  cNullBuffer nullBuffer;
  std::ostream nullLog(&nullBuffer);
  try {
    openmpt::module module(data, nullLog);
    module.set_repeat_count(0);  // one pass: the end is where the song would loop
    std::int16_t slice[2 * sliceFrames];
    for (;;) {
      const int order = module.get_current_order();
      if (starts_.empty() || starts_.back().order != order) starts_.push_back({frames_, order});
      const std::size_t got = module.read_interleaved_stereo(rate, sliceFrames, slice);
      if (got == 0) break;
      if (sink) sink(slice, got);
      frames_ += static_cast<std::int64_t>(got);
    }
  } catch (const openmpt::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

int cSongClock::orderAt(double t) const {
  if (starts_.empty()) return 0;
  if (!(t >= 0.0)) return starts_.front().order;
  // A hair over the product, so that a time made from a frame number (frame / rate) finds that frame.
  const auto frame = static_cast<std::int64_t>(std::floor(t * rate + 1e-6));
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), frame,
                                      [](std::int64_t f, const cStart& start) { return f < start.frame; });
  return std::prev(after)->order;
}

std::vector<cSongClock::cOrderStart> cSongClock::starts() const {
  std::vector<cOrderStart> out;
  for (const cStart& s : starts_) out.push_back({static_cast<double>(s.frame) / rate, s.order});
  return out;
}
