#include "song_listening.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

double cSongListening::rmsDb(int firstOrder, int lastOrder) const {
  double sum = 0;
  long count = 0;
  for (int o = firstOrder; o <= lastOrder; ++o) {
    if (energy.count(o)) sum += energy.at(o);
    if (samples.count(o)) count += samples.at(o);
  }
  return count > 0 ? 10.0 * std::log10(sum / count) : -1000.0;
}

cSongListening listenToSong(const std::string& path, double afterPassSeconds) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ostringstream quiet;  // libopenmpt's loader messages
  openmpt::module module(bytes, quiet);
  module.set_repeat_count(-1);

  constexpr int rate = 44100;
  constexpr std::size_t chunk = 16;  // frames: order changes are seen to within 0.4 ms
  cSongListening heard;
  heard.orders = module.get_num_orders();
  heard.passSeconds = module.get_duration_seconds();
  const long passFrames = std::lround(heard.passSeconds * rate);
  const long endFrames = passFrames + std::lround(afterPassSeconds * rate);

  std::vector<float> buffer(2 * chunk);
  long position = 0;
  while (position < endFrames) {
    const std::size_t frames = module.read_interleaved_stereo(rate, chunk, buffer.data());
    if (frames == 0) break;
    const int order = module.get_current_order();
    const bool firstPass = position < passFrames;
    // The order changed somewhere in this chunk: take its middle.
    if (firstPass && !heard.starts.count(order)) heard.starts[order] = (position + frames / 2.0) / rate;
    if (!firstPass) heard.ordersAfterPass.insert(order);
    for (std::size_t i = 0; i < frames; ++i) {
      const double left = buffer[2 * i], right = buffer[2 * i + 1];
      heard.peak = std::max({heard.peak, std::fabs(left), std::fabs(right)});
      if (!firstPass) continue;
      heard.energy[order] += left * left + right * right;
      heard.samples[order] += 2;
      heard.midEnergy += (left + right) * (left + right);
      heard.sideEnergy += (left - right) * (left - right);
    }
    position += static_cast<long>(frames);
  }
  return heard;
}
