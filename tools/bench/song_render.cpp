/*
 * Loads a module and renders it in small blocks, storing the order and row beside the samples so
 * that later code can map between song positions and frames. frameOf and dipsAfter work on the
 * finished render alone.
 */
#include "song_render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

std::unique_ptr<openmpt::module_ext> loadSong(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ostringstream quiet;
  auto module = std::make_unique<openmpt::module_ext>(bytes, quiet);
  // Repeats without end, so a render can read on past the first pass.
  module->set_repeat_count(-1);
  return module;
}

cSongRender renderSong(openmpt::module_ext& module, double afterPassSeconds, const std::set<int>& muted) {
  auto* interactive = static_cast<openmpt::ext::interactive*>(module.get_interface(openmpt::ext::interactive_id));
  const int channels = module.get_num_channels();
  // Sets every channel, not just the muted ones, so that no mute from an earlier render survives.
  for (int c = 0; c < channels; ++c) interactive->set_channel_mute_status(c, muted.count(c) > 0);
  module.set_position_order_row(0, 0);

  cSongRender song;
  song.passFrames = std::lround(module.get_duration_seconds() * songRate);
  const long endFrames = song.passFrames + std::lround(afterPassSeconds * songRate);
  song.samples.reserve(2 * static_cast<std::size_t>(endFrames + songBlock));
  float buffer[2 * songBlock];
  long position = 0;
  // Advances in whole blocks, so 100 wanted frames become 7 blocks, or 112 frames. One orders and
  // rows entry per block is what orderAt relies on.
  while (position < endFrames) {
    const std::size_t got = module.read_interleaved_stereo(songRate, songBlock, buffer);
    if (got == 0) break;
    song.samples.insert(song.samples.end(), buffer, buffer + 2 * got);
    // A short block only comes at the very end; pad it so every block has its order.
    song.samples.resize(song.samples.size() + 2 * (songBlock - got), 0.0f);
    song.orders.push_back(module.get_current_order());
    song.rows.push_back(module.get_current_row());
    position += static_cast<long>(songBlock);
  }
  return song;
}

long cSongRender::frameOf(int order, int row) const {
  // Stops at the end of the pass, so a row heard only in the loop is not found.
  for (std::size_t block = 0; block < orders.size() && static_cast<long>(block * songBlock) < passFrames; ++block)
    if (orders[block] == order && rows[block] == row) return static_cast<long>(block * songBlock);
  return -1;
}

std::vector<double> dipsAfter(const cSongRender& song, const std::vector<long>& moments) {
  const auto power = [&](long from, long frames) {
    double sum = 0;
    long count = 0;
    // Clips the range to the render; count rises by 2 a frame, one for each channel.
    for (long f = std::max(0L, from); f < from + frames && f < static_cast<long>(song.frames()); ++f, count += 2)
      sum += static_cast<double>(song.samples[2 * f]) * song.samples[2 * f] +
             static_cast<double>(song.samples[2 * f + 1]) * song.samples[2 * f + 1];
    return count > 0 ? sum / count : 0.0;
  };
  std::vector<double> dips;
  for (long at : moments) {
    const double before = power(at - songRate / 2, songRate / 2);
    // Starting from the level before means a dip is never negative.
    double quietest = before;
    // Windows of 2205 frames start every 441 frames, and the last ends 0.75 s after the moment.
    for (long f = at; f + songRate / 20 <= at + songRate * 3 / 4; f += songRate / 100)
      quietest = std::min(quietest, power(f, songRate / 20));
    // The floor avoids dividing by zero. A fall from 0.01 to 0.0025 gives about 6 dB; silence
    // before gives 0.
    dips.push_back(before > 0 ? 10.0 * std::log10(before / std::max(quietest, 1e-30)) : 0.0);
  }
  return dips;
}
