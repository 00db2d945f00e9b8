/*
 * Measures how loud interleaved stereo is and how long a level holds. measureLoudness filters each
 * channel, adds up the power in 100 ms steps and builds both window lengths from the same steps,
 * four for the integrated figure and thirty for the short-term one; gating then drops the quiet
 * windows. windowRmsDb works on the unfiltered samples, and longestPlateau on a list of evenly
 * spaced values.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

// A second-order filter in transposed direct form II, its coefficients already divided by a0. z1
// and z2 carry over from sample to sample, so each channel needs its own copy and must be fed in
// order.
struct cBiquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages designed for any rate from their analogue prototypes (the published
// coefficients are for 48 kHz only).
cBiquad shelfStage(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

cBiquad highPassStage(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  // The numerator sums to zero (1 - 2 + 1), so a constant offset in the signal adds no lasting
  // power.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Needs a power above 0, as the logarithm of 0 is minus infinity; the callers rule that out first.
double lufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

// Mean squares of windows of `span` steps of 100 ms, moved 100 ms at a time.
std::vector<double> slidingMeans(const std::vector<double>& steps, std::size_t span) {
  std::vector<double> means;
  double sum = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    sum += steps[i];
    // A running sum: with a span of 4 the first mean comes out at i = 3, and from i = 4 the oldest
    // step drops out. Rounding can leave the sum slightly below zero after a loud passage, hence
    // the clamp at 0.
    if (i >= span) sum -= steps[i - span];
    if (i + 1 >= span) means.push_back(std::max(0.0, sum) / span);
  }
  return means;
}

// The mean squares louder than -70 LUFS and than `relative` LU under the mean power of those.
std::vector<double> gated(const std::vector<double>& means, double relative) {
  std::vector<double> loud;
  double mean = 0;
  for (double m : means)
    if (m > 0 && lufs(m) > -70.0) loud.push_back(m);
  // Averages powers, not decibels. With a positive `relative` the loudest window always passes the
  // second gate, so the result is empty only when nothing passed the first.
  for (double m : loud) mean += m / loud.size();
  std::vector<double> kept;
  for (double m : loud)
    if (lufs(m) > lufs(mean) - relative) kept.push_back(m);
  return kept;
}

}  // namespace

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Four values at p = 50 give at = 1.5, halfway between the second and third. p has to stay
  // within 0 to 100, since the lower index isn't clamped.
  const double at = p / 100.0 * (values.size() - 1);
  const std::size_t low = static_cast<std::size_t>(at);
  const std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (at - low) * (values[high] - values[low]);
}

cLoudness measureLoudness(const std::vector<float>& samples, int rate) {
  // K-weighted power summed over both channels, per 100 ms step.
  cBiquad shelf[2] = {shelfStage(rate), shelfStage(rate)};
  cBiquad highPass[2] = {highPassStage(rate), highPassStage(rate)};
  const std::size_t stepFrames = static_cast<std::size_t>(rate / 10);
  std::vector<double> steps;
  double sum = 0;
  const std::size_t frames = samples.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double y = highPass[c].process(shelf[c].process(samples[2 * i + c]));
      sum += y * y;
    }
    // A step cut short by the end of the samples is left out.
    if ((i + 1) % stepFrames == 0) {
      steps.push_back(sum / stepFrames);
      sum = 0;
    }
  }

  cLoudness out;
  const std::vector<double> blocks = gated(slidingMeans(steps, 4), 10.0);  // 400 ms, 75 % overlap
  if (!blocks.empty()) {
    double mean = 0;
    for (double m : blocks) mean += m / blocks.size();
    out.integratedLufs = lufs(mean);
  }
  // Silent windows get -200 so that the list keeps one entry per 100 ms.
  for (double m : slidingMeans(steps, 30)) out.shortTermLufs.push_back(m > 0 ? lufs(m) : -200.0);
  std::vector<double> shortTerm;  // 3 s
  for (double m : gated(slidingMeans(steps, 30), 20.0)) shortTerm.push_back(lufs(m));
  out.rangeLu = percentile(shortTerm, 95) - percentile(shortTerm, 10);
  return out;
}

std::vector<double> windowRmsDb(const std::vector<float>& samples, int rate, double windowSeconds) {
  // Counts single floats, two to a frame: 0.4 s at 44100 Hz is 17640 frames, so 35280. A shorter
  // remainder at the end is ignored.
  const std::size_t window = 2 * static_cast<std::size_t>(windowSeconds * rate);
  std::vector<double> out;
  for (std::size_t start = 0; start + window <= samples.size(); start += window) {
    double sum = 0;
    for (std::size_t i = start; i < start + window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    if (sum > 0) out.push_back(10.0 * std::log10(sum / window));
  }
  return out;
}

cPlateau longestPlateau(const std::vector<double>& values, double stepSeconds, double bandDb) {
  cPlateau best;
  // Sorted, so the lowest and highest value sit at its ends. Erasing through find removes one
  // copy; erasing by value would drop equal values still inside the run.
  std::multiset<double> window;
  std::size_t first = 0;
  for (std::size_t last = 0; last < values.size(); ++last) {
    window.insert(values[last]);
    while (*window.rbegin() - *window.begin() > bandDb) window.erase(window.find(values[first++]));
    const double seconds = static_cast<double>(last - first + 1) * stepSeconds;
    // The strict comparison keeps the earliest of equally long runs.
    if (seconds > best.seconds) best = {seconds, static_cast<double>(first) * stepSeconds};
  }
  return best;
}
