// The sounds of the song, synthesised. Every sound is rendered at synthRate, the rate at which an XM
// sample with relative note 29 plays when its note is C-4; pitched sounds hold their root note and
// play at other pitches through the tracker's resampling. Looped sounds are whole loops: their
// partials complete whole cycles over the sample, so the loop has no seam.
#pragma once

#include <cstdint>
#include <vector>

// 8363 * 2^(29/12) Hz.
double synthRate();

// The XM relative note that makes a sound synthesised at `rootNote` (an XM note number, 49 = C-4)
// sound at its own pitch when that note plays.
int relativeNoteFor(int rootNote);

// Frequency in Hz of an XM note number.
double noteFrequency(int note);

// Converts to 16-bit samples, scaled so that the loudest sample reaches `peak` of full scale.
std::vector<std::int16_t> toPcm16(const std::vector<float>& sound, double peak = 0.9);

// One-shot drums and effects, played at C-4.
std::vector<float> synthKick();
std::vector<float> synthSnare();
std::vector<float> synthClosedHat();
std::vector<float> synthOpenHat();
std::vector<float> synthCrash();
std::vector<float> synthTom();
// A reversed cymbal that swells over `seconds` and stops dead: a lead-in to a downbeat.
std::vector<float> synthSwell(double seconds);
// Noise through a band-pass sweeping upwards over `seconds`, growing louder.
std::vector<float> synthRiser(double seconds);

// Pitched sounds. Looped ones return exactly one loop.
inline constexpr int bassRoot = 25;   // C-2
inline constexpr int padRoot = 49;    // C-4
inline constexpr int leadRoot = 61;   // C-5
inline constexpr int pluckRoot = 61;  // C-5
inline constexpr int keysRoot = 61;   // C-5
std::vector<float> synthBass();   // looped
std::vector<float> synthPad();    // looped
std::vector<float> synthLead();   // looped
std::vector<float> synthPluck();  // one-shot
std::vector<float> synthKeys();   // one-shot
