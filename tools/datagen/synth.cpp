/*
 * Renders the song's instruments by arithmetic alone, each as a mono run of float samples.
 * One-shots take their time from i / synthRate(), multiply tones or noise by decaying or rising
 * exponentials, then go through fadeEnds. Looped sounds first ask loopFor for a length and cycle
 * count, derive every phase from those two numbers, and skip the fades, which would put a dip at
 * the seam. Levels are relative until toPcm16 scales a finished sound, and no filter or noise
 * generator is shared between sounds.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "noise.h"

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Drops the fraction: 0.0005 s is 22 samples, not 22.3.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * synthRate()); }

// One-pole high-pass, applied in place.
void highPass(std::vector<float>& s, double cutoff) {
  const double rc = 1.0 / (twoPi * cutoff);
  const double alpha = rc / (rc + 1.0 / synthRate());
  double y = 0, previous = 0;
  for (float& x : s) {
    y = alpha * (y + x - previous);
    // Saved before x is overwritten, because the next step needs the unfiltered input.
    previous = x;
    x = static_cast<float>(y);
  }
}

// One-pole low-pass, applied in place.
void lowPass(std::vector<float>& s, double cutoff) {
  // The share of the gap to the input closed per sample: a 5200 Hz cutoff gives about 0.52.
  const double k = 1.0 - std::exp(-twoPi * cutoff / synthRate());
  double y = 0;
  for (float& x : s) {
    y += k * (x - y);
    x = static_cast<float>(y);
  }
}

// A state-variable filter in its trapezoidal form: stable at any cutoff below half the rate.
class cBandPass {
 public:
  // Returns the band-pass output, whose gain at the cutoff is q, not 1. Coefficients are worked
  // out afresh for each sample so that the cutoff can move while the state carries on. The cutoff
  // must stay below half the rate, where the tangent blows up, and q must not be zero.
  float process(float x, double cutoff, double q) {
    const double g = std::tan(std::numbers::pi * cutoff / synthRate());
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return static_cast<float>(v1);
  }

 private:
  // Memory of the two integrators; a new sound needs a new object to start from silence.
  double ic1_ = 0, ic2_ = 0;
};

// The six square waves of an analogue drum machine's cymbals: clangorous, not pitched.
double metal(double t) {
  static constexpr double partials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double sum = 0;
  for (double f : partials) sum += std::sin(twoPi * f * 1.9 * t) >= 0 ? 1.0 : -1.0;
  return sum / 6.0;
}

// Short linear fades at both ends, so a one-shot neither clicks on nor off.
void fadeEnds(std::vector<float>& s, double fadeInSeconds, double fadeOutSeconds) {
  // Clamping to the sound's size keeps both loops in bounds; in a very short sound the fades
  // overlap and multiply. The first and last samples become exactly zero whenever their fade has
  // at least one sample.
  const std::size_t in = std::min(s.size(), samplesFor(fadeInSeconds));
  const std::size_t out = std::min(s.size(), samplesFor(fadeOutSeconds));
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Soft saturation that keeps small signals linear.
float saturate(double x, double drive) { return static_cast<float>(std::tanh(drive * x) / std::tanh(drive)); }

// A band-limited sawtooth built from the harmonics below `ceiling` Hz, each weighted further by `tone`.
template <typename Tone>
double additiveSaw(double phase, double frequency, double ceiling, Tone tone) {
  double sum = 0;
  for (int h = 1; h * frequency < ceiling; ++h) sum += tone(h * frequency) / h * std::sin(h * phase);
  return sum;
}

// Picks a loop length near `seconds` that holds a whole number of cycles of `frequency`; returns the
// length and the cycle count.
std::pair<std::size_t, int> loopFor(double frequency, double seconds) {
  const int cycles = static_cast<int>(std::lround(frequency * seconds));
  return {static_cast<std::size_t>(std::lround(cycles * synthRate() / frequency)), cycles};
}

}  // namespace

// About 44,653 Hz. The 29 here must match the one in relativeNoteFor.
double synthRate() { return 8363.0 * std::pow(2.0, 29.0 / 12.0); }

// Root 61 gives 17: note 61 plus 17 is 78, the same sum as note 49 plus 29, so the sample plays at
// synthRate.
int relativeNoteFor(int rootNote) { return 29 + 49 - rootNote; }

// Note 58 is the 440 Hz A; note 49 comes out at about 261.6 Hz.
double noteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 58) / 12.0); }

std::vector<std::int16_t> toPcm16(const std::vector<float>& sound, double peak) {
  float loudest = 0;
  for (float x : sound) loudest = std::max(loudest, std::fabs(x));
  // Silence gets scale 0 instead of a division by zero. At peak 0.9 the loudest sample lands on
  // 29490; the clamp below matters only for a peak above 1.
  const double scale = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
  std::vector<std::int16_t> pcm(sound.size());
  for (std::size_t i = 0; i < sound.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(sound[i] * scale, -32767.0, 32767.0)));
  return pcm;
}

std::vector<float> synthKick() {
  std::vector<float> s(samplesFor(0.45));
  cNoise noise(11);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / synthRate();
    const double f = 46.0 + 130.0 * std::exp(-t / 0.028) + 40.0 * std::exp(-t / 0.12);
    // The pitch falls from 216 Hz towards 46 Hz, so phase is accumulated; multiplying the current
    // frequency by t would bend the pitch wrongly.
    phase += twoPi * f / synthRate();
    const double body = std::sin(phase) * std::exp(-t / 0.24);
    const double click = noise.next() * std::exp(-t / 0.0025) * 0.35;
    s[i] = saturate(body + click, 1.6);
  }
  fadeEnds(s, 0.0005, 0.03);
  return s;
}

std::vector<float> synthSnare() {
  std::vector<float> s(samplesFor(0.32));
  // Noise is kept apart so that its 900 Hz high-pass does not thin the 182 and 331 Hz tones.
  std::vector<float> rattle(s.size());
  cNoise noise(23);
  for (float& x : rattle) x = noise.next();
  // The rattle's body sits below 5 kHz: above it a snare only hisses.
  highPass(rattle, 900);
  // Each one-pole pass is gentle; repeating it steepens the slope.
  for (int pass = 0; pass < 3; ++pass) lowPass(rattle, 5200);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / synthRate();
    const double tone = 0.55 * std::sin(twoPi * 182 * t) * std::exp(-t / 0.055) +
                        0.3 * std::sin(twoPi * 331 * t) * std::exp(-t / 0.035);
    s[i] = saturate(tone + 1.1 * rattle[i] * std::exp(-t / 0.10), 1.3);
  }
  fadeEnds(s, 0.0005, 0.03);
  return s;
}

namespace {

std::vector<float> hat(double seconds, double decay, unsigned seed) {
  std::vector<float> s(samplesFor(seconds));
  cNoise noise(seed);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / synthRate();
    s[i] = static_cast<float>((0.6 * metal(t) + 0.8 * noise.next()) * std::exp(-t / decay));
  }
  highPass(s, 6500);
  highPass(s, 6500);
  lowPass(s, 9500);
  lowPass(s, 9500);
  fadeEnds(s, 0.0003, 0.01);
  return s;
}

}  // namespace

// By 0.09 s the closed hat is down to exp(-5), under 1%. The open hat still holds about 3% at its
// end, which the 10 ms fade removes.
std::vector<float> synthClosedHat() { return hat(0.09, 0.018, 31); }
std::vector<float> synthOpenHat() { return hat(0.55, 0.16, 37); }

std::vector<float> synthCrash() {
  std::vector<float> s(samplesFor(2.6));
  cNoise noise(41);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / synthRate();
    s[i] = static_cast<float>((0.35 * metal(t * 1.31) + noise.next()) * std::exp(-t / 0.75));
  }
  highPass(s, 3200);
  lowPass(s, 9000);
  lowPass(s, 9000);
  fadeEnds(s, 0.001, 0.2);
  return s;
}

std::vector<float> synthTom() {
  std::vector<float> s(samplesFor(0.5));
  cNoise noise(53);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / synthRate();
    phase += twoPi * (92.0 + 70.0 * std::exp(-t / 0.045)) / synthRate();
    s[i] = saturate(std::sin(phase) * std::exp(-t / 0.22) + 0.15 * noise.next() * std::exp(-t / 0.01), 1.4);
  }
  fadeEnds(s, 0.0005, 0.04);
  return s;
}

std::vector<float> synthSwell(double seconds) {
  std::vector<float> s(samplesFor(seconds));
  cNoise noise(61);
  // Measured from the truncated sample count, so the envelope peaks right at the last sample.
  const double length = static_cast<double>(s.size()) / synthRate();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / synthRate();
    s[i] = static_cast<float>((0.3 * metal(t * 1.31) + noise.next()) * std::exp(-(length - t) / 0.45));
  }
  highPass(s, 2800);
  fadeEnds(s, 0.01, 0.004);
  return s;
}

std::vector<float> synthRiser(double seconds) {
  std::vector<float> s(samplesFor(seconds));
  cNoise noise(67);
  cBandPass filter;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double progress = static_cast<double>(i) / s.size();
    // Exponential, so each octave takes equal time: halfway through, the cutoff is about 1715 Hz.
    const double cutoff = 350.0 * std::pow(24.0, progress);  // 350 Hz up to 8.4 kHz
    const float band = filter.process(noise.next(), cutoff, 4.0);
    s[i] = static_cast<float>(band * (0.15 + 0.85 * progress * progress));
  }
  fadeEnds(s, 0.05, 0.004);
  return s;
}

std::vector<float> synthBass() {
  const double f = noteFrequency(bassRoot);
  const auto [length, cycles] = loopFor(f, 0.12);
  std::vector<float> s(length);
  // Falls to 0.71 at 1100 Hz and 0.24 at 2200 Hz, which keeps the bass dark.
  const auto tone = [](double hz) { return 1.0 / std::sqrt(1.0 + std::pow(hz / 1100.0, 4.0)); };
  for (std::size_t i = 0; i < length; ++i) {
    const double phase = twoPi * cycles * static_cast<double>(i) / length;
    s[i] = static_cast<float>(additiveSaw(phase, f, 6000, tone) + 0.4 * std::sin(phase));
  }
  return s;
}

std::vector<float> synthPad() {
  // Five sawtooths, each one whole cycle per loop apart: a slow chorus of about 1.1 Hz steps.
  const double f = noteFrequency(padRoot);
  const auto [length, cycles] = loopFor(f, 0.91);
  std::vector<float> s(length, 0.0f);
  cNoise noise(71);
  const auto tone = [](double hz) { return 1.0 / (1.0 + std::pow(hz / 3500.0, 2.0)); };
  for (int voice = -2; voice <= 2; ++voice) {
    // A constant offset per voice keeps the sawtooths from lining up at the loop start, without
    // disturbing their whole cycles.
    const double offset = twoPi * (noise.next() + 1.0);
    // With 238 cycles at the root, the voices run 236 to 240.
    const int voiceCycles = cycles + voice;
    const double voiceFrequency = f * voiceCycles / cycles;
    for (std::size_t i = 0; i < length; ++i) {
      const double phase = twoPi * voiceCycles * static_cast<double>(i) / length + offset;
      s[i] += static_cast<float>(additiveSaw(phase, voiceFrequency, 7000, tone));
    }
  }
  return s;
}

std::vector<float> synthLead() {
  // Two sawtooths a loop-cycle either side of the root, and a square an octave below for body.
  const double f = noteFrequency(leadRoot);
  // The loop is fitted to the lower octave, so the square closes too: 131 of its cycles make 262
  // of the root, and the sawtooths run 261 and 263.
  const auto [length, subCycles] = loopFor(f / 2, 0.5);
  const int cycles = 2 * subCycles;
  std::vector<float> s(length, 0.0f);
  const auto bright = [](double hz) { return 1.0 / (1.0 + std::pow(hz / 8000.0, 2.0)); };
  for (std::size_t i = 0; i < length; ++i) {
    const double progress = static_cast<double>(i) / length;
    double x = 0;
    for (int voice : {-1, 1}) {
      const double voiceCycles = cycles + voice;
      x += additiveSaw(twoPi * voiceCycles * progress + voice, f * voiceCycles / cycles, 11000, bright);
    }
    const double subPhase = twoPi * subCycles * progress;
    // Odd harmonics at 1/h make a square; h stops at 21, since 23 would pass 6000 Hz.
    for (int h = 1; h * f / 2 < 6000; h += 2) x += 0.5 * std::sin(h * subPhase) / h;
    s[i] = static_cast<float>(x);
  }
  return s;
}

std::vector<float> synthPluck() {
  const double f = noteFrequency(pluckRoot);
  std::vector<float> s(samplesFor(1.4), 0.0f);
  cNoise noise(79);
  for (int h = 1; h * f < 15000; ++h) {
    const double phase = twoPi * (noise.next() + 1.0);
    // Higher harmonics die sooner, as on a string: the first decays at 3.1 per second, the tenth
    // at about 22.
    const double damping = 2.2 + 0.9 * std::pow(h, 1.35);
    const double weight = 1.0 / std::pow(h, 1.1);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = i / synthRate();
      s[i] += static_cast<float>(weight * std::sin(twoPi * h * f * t + phase) * std::exp(-t * damping));
    }
  }
  fadeEnds(s, 0.001, 0.05);
  return s;
}

std::vector<float> synthKeys() {
  // Two-operator FM, ratio 1:1, with a bright modulation index that settles: an electric piano.
  const double f = noteFrequency(keysRoot);
  std::vector<float> s(samplesFor(2.0));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / synthRate();
    // The index drops from 2.6 towards 0.4, so the attack is bright and the tail nearly a sine.
    const double index = 0.4 + 2.2 * std::exp(-t / 0.25);
    // Added inside the carrier's phase, not to its output: a brief shimmer at 14 times the root
    // that fades within tens of milliseconds.
    const double tine = 0.12 * std::sin(twoPi * 14 * f * t) * std::exp(-t / 0.03);
    const double carrier = std::sin(twoPi * f * t + index * std::sin(twoPi * f * t) + tine);
    s[i] = static_cast<float>(carrier * std::exp(-t / 0.9));
  }
  fadeEnds(s, 0.002, 0.08);
  return s;
}
