/*
 * Reduces lists of measured times to a few figures, and repeated figures to a median with its
 * extremes as text. Both summaries go through median, and an empty list gives zeros instead of an
 * error. The functions that sort take their list by value, so the caller's samples keep their
 * order.
 */
#include "bench_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  // Ranks count from 1: ten samples at 0.95 give ceil(9.5) = 10, so index 9. Rank 0 is held at the
  // first sample.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
  return samples[rank == 0 ? 0 : std::min(rank, samples.size()) - 1];
}

double median(std::vector<double> samples) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
}

cFrameFigures frameFigures(const std::vector<double>& frameTimes) {
  if (frameTimes.empty()) return {};
  return {median(frameTimes), percentile(frameTimes, 0.95), *std::max_element(frameTimes.begin(), frameTimes.end())};
}

cSpread spreadOf(const std::vector<double>& runs) {
  if (runs.empty()) return {};
  const auto [low, high] = std::minmax_element(runs.begin(), runs.end());
  return {median(runs), *low, *high};
}

std::string formatSpread(const cSpread& s, int decimals) {
  char text[96];
  if (s.low == s.high) {
    std::snprintf(text, sizeof text, "%.*f", decimals, s.median);
  } else {
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, s.median, decimals, s.low, decimals, s.high);
  }
  return text;
}
