// Plays a module through libopenmpt as the show does (44.1 kHz stereo, looping from the restart
// position) and notes what is heard: when each order starts, how loud each order is, the peak, and
// which orders play once the song has been played through.
#pragma once

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

struct cSongListening {
  int orders = 0;                // libopenmpt's order count
  double passSeconds = 0;        // libopenmpt's length of one pass through the song
  std::map<int, double> starts;  // order -> seconds at which it is first heard
  std::map<int, double> energy;  // order -> sum of squared samples, both channels, first pass
  std::map<int, long> samples;   // order -> samples summed into energy
  double peak = 0;               // largest absolute sample, first pass and the loop after it
  double midEnergy = 0, sideEnergy = 0;  // (L+R)^2 and (L-R)^2 summed: how wide the stereo is
  std::set<int> ordersAfterPass; // orders heard in the seconds after one pass

  double rmsDb(int firstOrder, int lastOrder) const;  // over the orders' samples together
};

// Throws std::runtime_error when the file cannot be read or loaded. `afterPassSeconds` of looping
// are heard after the first pass.
cSongListening listenToSong(const std::string& path, double afterPassSeconds);

inline double toDb(double amplitude) { return 20.0 * std::log10(amplitude); }
