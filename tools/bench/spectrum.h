// How the energy of a stereo signal spreads over frequency.
#pragma once

#include <vector>

// The share (0..1) of the mid signal's energy above `hertz`, from Hann-windowed 4096-point spectra.
double energyShareAbove(const std::vector<float>& samples, int rate, double hertz);
