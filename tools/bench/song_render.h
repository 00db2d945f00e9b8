// Renders a module through libopenmpt as the show plays it: 44.1 kHz stereo, default settings,
// looping from the restart position. Shared by the song's figures and the generator's song tests.
#pragma once

#include <libopenmpt/libopenmpt_ext.hpp>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

inline constexpr int songRate = 44100;
inline constexpr std::size_t songBlock = 16;  // frames: order changes are seen to within 0.4 ms

struct cSongRender {
  std::vector<float> samples;  // interleaved stereo
  std::vector<int> orders;     // the order playing after each block of songBlock frames
  std::vector<int> rows;       // and the row
  long passFrames = 0;         // frames of one pass through the song; the rest is the loop after it

  std::size_t frames() const { return samples.size() / 2; }
  int orderAt(std::size_t frame) const { return orders[frame / songBlock]; }
  // The first frame of the block in which the first pass reaches `row` of `order`; -1 if it does not.
  long frameOf(int order, int row) const;
};

// How far the level falls just after each of `moments` (frames) below where it stood just before: the
// mean over the half second before against the quietest 50 ms of the 0.75 s after, in dB.
std::vector<double> dipsAfter(const cSongRender& song, const std::vector<long>& moments);

// Throws std::runtime_error when the file cannot be read or loaded. libopenmpt's messages are
// swallowed.
std::unique_ptr<openmpt::module_ext> loadSong(const std::string& path);

// Plays `module` from its start for one pass and `afterPassSeconds` more, with the channels in
// `muted` silent.
cSongRender renderSong(openmpt::module_ext& module, double afterPassSeconds, const std::set<int>& muted = {});
