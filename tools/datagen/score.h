// The score of the show's song: its chords, melodies and drum patterns, and one section per order
// saying which parts play and how. The arrangement (song.cpp) turns it into patterns.
#pragma once

#include <array>
#include <string_view>

inline constexpr int scoreOrders = 26;
inline constexpr int rowsPerOrder = 64;  // four bars of sixteenth notes
inline constexpr int rowsPerBar = 16;

struct cChord {
  int bass;
  std::array<int, 3> pad;
  std::array<int, 4> arp;
};

// The chord's bass note, pad voicing and arpeggio notes (XM note numbers), by name: "Am", "F", ...
cChord chordNamed(std::string_view name);

using cProgression = std::array<std::string_view, 4>;  // one chord a bar

enum class eBass { none, whole, pulse, offbeat, syncopated, rolling, walking };
enum class eArp { none, eighths, sixteenths };
enum class eLead2 { none, echo, harmony };
enum class eFill { none, snareRoll, toms, both };
enum class eLeadIn { none, swell, riser };
enum class eCrash { none, first, everyBar };

struct cSection {
  cProgression chords{};
  int transpose = 0;
  std::string_view kick{}, snare{}, hats{};
  eBass bass = eBass::none;
  int bassLevel = 0;
  int padLevel = 0;
  eArp arp = eArp::none;
  int arpShape = 0;  // 0 up and down, 1 broken, 2 falling, 3 rising in pairs
  int arpLevel = 0;
  std::string_view lead{};
  std::string_view pickup{};  // notes that lead into the lead's first one, ending where the order starts
  int leadLevel = 0;
  eLead2 lead2 = eLead2::none;
  std::string_view keys{};
  int keysLevel = 0;
  eFill fill = eFill::none;
  eLeadIn leadIn = eLeadIn::none;
  eCrash crash = eCrash::none;
};

// One section per order; melodies are four bars long, drum patterns one bar.
const std::array<cSection, scoreOrders>& sections();
