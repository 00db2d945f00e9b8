/*
 * Measures how much of a stereo signal's energy lies above a frequency: both channels are averaged
 * into one, cut into half-overlapping windowed blocks, and the power of each block's FFT bins is
 * summed.
 */
#include "spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

namespace {

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& x) {
  const std::size_t n = x.size();
  // Bit-reversed order lets the butterflies below work in place. j counts with its carry running
  // downwards from the top bit: for n = 8 it goes 4, 2, 6, 1, 5, 3, 7. The i < j test swaps each
  // pair only once.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / len);
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
        x[i + k] = a + b;
        x[i + k + len / 2] = a - b;
      }
    }
  }
}

}  // namespace

double energyShareAbove(const std::vector<float>& samples, int rate, double hertz) {
  constexpr std::size_t size = 4096;
  std::vector<double> window(size);
  for (std::size_t i = 0; i < size; ++i) window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / size);
  // Bin k lies at k * rate / 4096 hertz; 1000 Hz at a rate of 44100 gives 92.9, so counting starts
  // at bin 93.
  const std::size_t firstHigh = static_cast<std::size_t>(std::ceil(hertz * size / rate));
  double total = 0, high = 0;
  std::vector<std::complex<double>> x(size);
  const std::size_t frames = samples.size() / 2;
  // Frames after the last full block are not counted, and a signal shorter than 4096 frames gives
  // 0.
  for (std::size_t start = 0; start + size <= frames; start += size / 2) {
    for (std::size_t i = 0; i < size; ++i)
      x[i] = window[i] * 0.5 * (samples[2 * (start + i)] + samples[2 * (start + i) + 1]);
    fft(x);
    // Bin 0, the constant offset, is left out; the bins past size / 2 only mirror these for real
    // input.
    for (std::size_t k = 1; k <= size / 2; ++k) {
      const double power = std::norm(x[k]);
      total += power;
      if (k >= firstHigh) high += power;
    }
  }
  return total > 0 ? high / total : 0.0;
}
