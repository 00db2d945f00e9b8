#include "song_render.h"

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
  module->set_repeat_count(-1);
  return module;
}

cSongRender renderSong(openmpt::module_ext& module, double afterPassSeconds, const std::set<int>& muted) {
  auto* interactive = static_cast<openmpt::ext::interactive*>(module.get_interface(openmpt::ext::interactive_id));
  const int channels = module.get_num_channels();
  for (int c = 0; c < channels; ++c) interactive->set_channel_mute_status(c, muted.count(c) > 0);
  module.set_position_order_row(0, 0);

  cSongRender song;
  song.passFrames = std::lround(module.get_duration_seconds() * songRate);
  const long endFrames = song.passFrames + std::lround(afterPassSeconds * songRate);
  song.samples.reserve(2 * static_cast<std::size_t>(endFrames + songBlock));
  float buffer[2 * songBlock];
  long position = 0;
  while (position < endFrames) {
    const std::size_t got = module.read_interleaved_stereo(songRate, songBlock, buffer);
    if (got == 0) break;
    song.samples.insert(song.samples.end(), buffer, buffer + 2 * got);
    // A short block only comes at the very end; pad it so every block has its order.
    song.samples.resize(song.samples.size() + 2 * (songBlock - got), 0.0f);
    song.orders.push_back(module.get_current_order());
    position += static_cast<long>(songBlock);
  }
  return song;
}
