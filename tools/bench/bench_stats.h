// Summaries of measured times: the frame-time figures of one run (median, 95th percentile, maximum)
// and the median of several runs with their spread (lowest and highest).
#pragma once

#include <string>
#include <vector>

// The value below which `fraction` of the samples lie, by the nearest-rank method (the smallest
// sample with at least that share of samples at or below it); 0 for no samples.
double percentile(std::vector<double> samples, double fraction);
// The middle sample, or the mean of the two middle ones; 0 for no samples.
double median(std::vector<double> samples);

struct cFrameFigures {
  double median = 0.0;
  double p95 = 0.0;
  double max = 0.0;
};
cFrameFigures frameFigures(const std::vector<double>& frameTimes);

struct cSpread {
  double median = 0.0;
  double low = 0.0;
  double high = 0.0;
};
cSpread spreadOf(const std::vector<double>& runs);

// "12.3 (11.9-13.0)" with `decimals` decimals; just the median when there was one run.
std::string formatSpread(const cSpread& s, int decimals);
