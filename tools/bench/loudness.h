// Loudness after EBU R128 (ITU-R BS.1770 K-weighting, EBU Tech 3342 loudness range) of a stereo
// signal, and the plain RMS figures the song is judged by.
#pragma once

#include <vector>

struct cLoudness {
  double integratedLufs = 0;  // 400 ms blocks, gated at -70 LUFS and 10 LU under the gated mean
  double rangeLu = 0;         // short-term (3 s) loudness p95 - p10, gated at -70 LUFS and 20 LU under
  std::vector<double> shortTermLufs;  // 3 s loudness every 100 ms, ungated (from the end of the first 3 s)
};

// The longest run of `values` (taken every `stepSeconds`) that stays inside a band `bandDb` wide: its
// length in seconds and where it starts.
struct cPlateau {
  double seconds = 0, startSeconds = 0;
};
cPlateau longestPlateau(const std::vector<double>& values, double stepSeconds, double bandDb);

// `samples` interleaved stereo at `rate` Hz.
cLoudness measureLoudness(const std::vector<float>& samples, int rate);

// RMS of each 400 ms window of both channels together, in dBFS; windows of digital silence are left
// out.
std::vector<double> windowRmsDb(const std::vector<float>& samples, int rate, double windowSeconds = 0.4);

// The p-th percentile (0..100) by linear interpolation; 0 for an empty list.
double percentile(std::vector<double> values, double p);
