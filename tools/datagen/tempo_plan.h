// Tempo per bar, so that the orders start at fixed moments. A tick lasts floor(rate * 2.5 / bpm)
// samples when libopenmpt plays the song at `rate` Hz (it counts whole samples per tick and drops the
// fraction; over an order of 1536 ticks that fraction alone would add up to several milliseconds), and
// a row lasts `speed` ticks. The tempo changes only where a bar starts and then by one BPM, so that no
// one hears it move; the bars' tempos are chosen so that each order ends as close as possible to
// where the next one must start, measured from where this one really started, so errors do not add up.
#pragma once

#include <vector>

struct cOrderTempo {
  std::vector<int> barBpm;  // one tempo per bar
  long samples = 0;         // the order's length as played
};

// `starts` are the wanted start times in seconds, one per order, followed by the wanted end of the
// last order. Tempos stay within 32..255.
std::vector<cOrderTempo> planTempo(const std::vector<double>& starts, int bars, int rowsPerBar, int speed, int rate);

// Samples per tick at `rate` Hz and `bpm`, as the player counts them.
long samplesPerTick(int bpm, int rate);
