// The song's meters on signals whose figures are known: EBU's loudness test signals (stereo 1 kHz
// sines) and tones either side of the top-end split.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "loudness.h"
#include "spectrum.h"

namespace {

constexpr int rate = 44100;

// Stereo, the same in both channels: `seconds` of a sine of `hertz` at `dbfs` peak, per stretch.
std::vector<float> tones(const std::vector<std::pair<double, double>>& stretches, double hertz) {
  std::vector<float> out;
  for (const auto& [seconds, dbfs] : stretches) {
    const double amplitude = std::pow(10.0, dbfs / 20.0);
    const std::size_t start = out.size() / 2;
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * rate); ++i) {
      const float x = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hertz * (start + i) / rate));
      out.push_back(x);
      out.push_back(x);
    }
  }
  return out;
}

TEST(SongMeters, LoudnessOfEbuTestSignals) {
  struct cCase {
    std::vector<std::pair<double, double>> stretches;
    double integrated, range;
  };
  const cCase cases[] = {
      {{{20, -23}}, -23.0, 0.0},
      {{{20, -33}}, -33.0, 0.0},
      // Integrated loudness is the mean power of the blocks that pass the gates: both halves here,
      {{{20, -20}, {20, -30}}, -22.6, 10.0},
      {{{20, -20}, {20, -15}}, -16.8, 5.0},
      // and here all but the -50 stretches, which fall under both relative gates.
      {{{20, -50}, {20, -35}, {20, -20}, {20, -35}, {20, -50}}, -24.5, 15.0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE("starting at " + std::to_string(c.stretches.front().second) + " dBFS");
    const cLoudness l = measureLoudness(tones(c.stretches, 1000.0), rate);
    EXPECT_NEAR(l.integratedLufs, c.integrated, 0.1);
    EXPECT_NEAR(l.rangeLu, c.range, 1.0);
  }
}

TEST(SongMeters, EnergyAboveASplit) {
  const std::vector<float> low = tones({{2, -6}}, 1000.0), high = tones({{2, -6}}, 12000.0);
  EXPECT_LT(energyShareAbove(low, rate, 8000.0), 0.001);
  EXPECT_GT(energyShareAbove(high, rate, 8000.0), 0.999);
  std::vector<float> both(low.size());
  for (std::size_t i = 0; i < both.size(); ++i) both[i] = 0.5f * (low[i] + high[i]);
  EXPECT_NEAR(energyShareAbove(both, rate, 8000.0), 0.5, 0.01);
}

}  // namespace
