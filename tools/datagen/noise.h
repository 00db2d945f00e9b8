// A small deterministic pseudo-random generator (xorshift32), so that every run writes the same bytes.
#pragma once

#include <cstdint>

class cNoise {
 public:
  explicit cNoise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t nextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  double next() { return nextBits() / 2147483648.0 - 1.0; }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * (next() + 1.0) / 2.0; }

 private:
  std::uint32_t state_;
};
