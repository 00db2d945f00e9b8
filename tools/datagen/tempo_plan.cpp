#include "tempo_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Tempo pairs up to this far apart give a fine enough step between the split points, and a change
// of at most two percent is not heard as a stumble.
constexpr int widestPair = 3;

}  // namespace

long samplesPerTick(int bpm, int rate) { return rate * 5L / (2L * bpm); }

std::vector<cOrderTempo> planTempo(const std::vector<double>& starts, int rows, int speed, int rate) {
  std::vector<cOrderTempo> plan;
  long position = 0;
  for (std::size_t order = 0; order + 1 < starts.size(); ++order) {
    const long wanted = std::lround(starts[order + 1] * rate) - position;
    cOrderTempo best;
    long bestError = std::numeric_limits<long>::max();
    for (int first = 32; first < 255; ++first) {
      for (int second = first + 1; second <= std::min(255, first + widestPair); ++second) {
        const long slow = samplesPerTick(first, rate) * speed;
        const long fast = samplesPerTick(second, rate) * speed;
        for (int k = 0; k <= rows; ++k) {
          const long samples = k * slow + (rows - k) * fast;
          const long error = std::labs(samples - wanted);
          if (error < bestError) {
            bestError = error;
            best = {first, k, second, samples};
          }
        }
      }
    }
    plan.push_back(best);
    position += best.samples;
  }
  return plan;
}
