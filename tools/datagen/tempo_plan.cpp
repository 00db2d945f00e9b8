#include "tempo_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A tempo change costs as much as this many samples of error (half a millisecond): one is made only
// where it brings the order's end that much nearer.
constexpr long changeCost = 22;

struct cSearch {
  cSearch(int bars, long barTicks, int rate, long wanted)
      : bars(bars), barTicks(barTicks), rate(rate), wanted(wanted), tempos(bars + 1, 0) {}
  const int bars;
  const long barTicks;
  const int rate;
  const long wanted;
  long bestCost = std::numeric_limits<long>::max();
  std::vector<int> tempos, best;
  long bestSamples = 0;

  // Tries every tempo for bar `bar` within one BPM of the bar before.
  void from(int bar, long samples, int changes) {
    if (bar == bars) {
      const long cost = std::labs(samples - wanted) + changeCost * changes;
      if (cost < bestCost) {
        bestCost = cost;
        best = tempos;
        bestSamples = samples;
      }
      return;
    }
    const int previous = tempos[bar];  // the tempo in force when the bar starts
    for (int bpm = std::max(32, previous - 1); bpm <= std::min(255, previous + 1); ++bpm) {
      tempos[bar + 1] = bpm;
      from(bar + 1, samples + barTicks * samplesPerTick(bpm, rate), changes + (bpm != previous));
    }
  }
};

}  // namespace

long samplesPerTick(int bpm, int rate) { return rate * 5L / (2L * bpm); }

std::vector<cOrderTempo> planTempo(const std::vector<double>& starts, int bars, int rowsPerBar, int speed, int rate) {
  std::vector<cOrderTempo> plan;
  long position = 0;
  int inForce = 0;  // none before the first order: it may start at any tempo
  for (std::size_t order = 0; order + 1 < starts.size(); ++order) {
    cSearch search(bars, static_cast<long>(rowsPerBar) * speed, rate, std::lround(starts[order + 1] * rate) - position);
    const int lowest = inForce ? inForce : 32, highest = inForce ? inForce : 255;
    for (int start = lowest; start <= highest; ++start) {
      search.tempos[0] = start;
      search.from(0, 0, 0);
    }
    plan.push_back({std::vector<int>(search.best.begin() + 1, search.best.end()), search.bestSamples});
    position += search.bestSamples;
    inForce = plan.back().barBpm.back();
  }
  return plan;
}
