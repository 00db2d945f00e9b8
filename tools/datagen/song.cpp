#include "song.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "instruments.h"
#include "melody.h"
#include "tempo_plan.h"

namespace {

constexpr int orderCount = 26;
constexpr int rowsPerOrder = 64;
constexpr int rowsPerBar = 16;
constexpr int speed = 6;
constexpr int playerRate = 44100;

// The fixed moments of the show, in seconds: the start of these orders.
struct cFixedStart {
  int order;
  double seconds;
};
constexpr cFixedStart fixedStarts[] = {{1, 6.893},    {2, 13.786},   {4, 27.572},  {6, 41.358},
                                       {9, 62.137},   {13, 89.709},  {17, 117.381}, {19, 131.267},
                                       {20, 138.16},  {24, 165.732}};
constexpr double plainOrderSeconds = 6.893;

enum eChannel {
  chKick,
  chSnare,
  chHat,
  chCymbal,  // crashes, and the swells and risers that lead into them
  chTom,
  chBass,
  chPad,  // three channels, one per chord voice
  chArp = chPad + 3,
  chArpEcho,
  chLead,
  chLead2,  // the lead's echo or its harmony
  chKeys,
  channelCount
};

// ---- Harmony ---------------------------------------------------------------------------------

struct cChord {
  int bass;
  std::array<int, 3> pad;
  std::array<int, 4> arp;
};

cChord chordNamed(std::string_view name) {
  struct cEntry {
    std::string_view name, bass;
    std::array<std::string_view, 3> pad;
    std::array<std::string_view, 4> arp;
  };
  static constexpr cEntry table[] = {
      {"Am", "a1", {"a3", "c4", "e4"}, {"e4", "a4", "c5", "e5"}},
      {"F", "f1", {"a3", "c4", "f4"}, {"f4", "a4", "c5", "f5"}},
      {"C", "c2", {"g3", "c4", "e4"}, {"e4", "g4", "c5", "e5"}},
      {"G", "g1", {"g3", "b3", "d4"}, {"d4", "g4", "b4", "d5"}},
      {"Dm", "d2", {"a3", "d4", "f4"}, {"d4", "f4", "a4", "d5"}},
      {"Em", "e2", {"g3", "b3", "e4"}, {"e4", "g4", "b4", "e5"}},
      {"E", "e2", {"g#3", "b3", "e4"}, {"e4", "g#4", "b4", "e5"}},
  };
  for (const cEntry& e : table) {
    if (e.name != name) continue;
    cChord chord{noteNumber(e.bass), {}, {}};
    for (int i = 0; i < 3; ++i) chord.pad[i] = noteNumber(e.pad[i]);
    for (int i = 0; i < 4; ++i) chord.arp[i] = noteNumber(e.arp[i]);
    return chord;
  }
  return chordNamed("Am");
}

using cProgression = std::array<std::string_view, 4>;  // one chord a bar
constexpr cProgression progA = {"Am", "F", "C", "G"};
constexpr cProgression progB = {"F", "G", "Em", "Am"};
constexpr cProgression progC = {"Dm", "Am", "F", "E"};
constexpr cProgression progD = {"F", "C", "G", "Am"};

// ---- Melodies, four bars each ------------------------------------------------------------------

constexpr std::string_view themeA =  // over progA
    "a4:3 c5:3 e5:4 d5:2 c5:2 b4:2 | c5:6 a4:2 f4:4 a4:4 | g4:3 c5:3 e5:4 g5:4 e5:2 | d5:8 b4:4 g4:4";
constexpr std::string_view themeB =  // over progB
    "a5:3 g5:3 f5:4 e5:2 f5:2 e5:2 | d5:6 b4:2 g4:4 d5:4 | e5:3 g5:3 b5:4 a5:2 g5:2 e5:2 | a5:12 -:4";
constexpr std::string_view tuneC =  // over progC
    "d5:2 f5:2 a5:4 f5:2 d5:2 a4:4 | c5:2 e5:2 a5:4 e5:2 c5:2 a4:4 | c5:2 f5:2 a5:4 c6:4 a5:4 | g#5:8 b5:4 e5:4";
constexpr std::string_view tuneD =  // over progD
    "a5:4 g5:2 f5:2 c5:4 f5:4 | e5:4 d5:2 c5:2 g4:4 c5:4 | d5:4 e5:2 f5:2 g5:4 b5:4 | a5:10 e5:2 a5:4";
constexpr std::string_view riffA =  // over progA
    "-:2 e5:2 -:2 e5:2 a5:3 g5:3 e5:2 | -:2 f5:2 -:2 f5:2 a5:3 g5:3 f5:2 | "
    "-:2 g5:2 -:2 g5:2 c6:3 b5:3 g5:2 | -:2 d5:2 -:2 g5:2 b5:4 a5:2 g5:2";
constexpr std::string_view riffB =  // over progB
    "-:2 c5:2 -:2 c5:2 f5:3 e5:3 c5:2 | -:2 d5:2 -:2 d5:2 g5:3 f5:3 d5:2 | "
    "-:2 b4:2 -:2 e5:2 g5:3 e5:3 b4:2 | -:2 c5:2 -:2 e5:2 a5:8";
constexpr std::string_view riffD =  // over progD
    "-:2 a4:2 -:2 c5:2 f5:3 e5:3 c5:2 | -:2 g4:2 -:2 c5:2 e5:3 d5:3 c5:2 | "
    "-:2 b4:2 -:2 d5:2 g5:3 f5:3 d5:2 | e5:4 c5:4 a4:8";
constexpr std::string_view solo =  // over progC, slow
    "a5:8 f5:4 d5:4 | e5:12 c5:4 | f5:6 a5:6 c6:4 | b5:8 g#5:8";
constexpr std::string_view keysTheme =  // over progA, calm
    "e5:6 a4:2 c5:8 | c5:6 f4:2 a4:8 | g4:4 c5:4 e5:8 | d5:6 b4:2 g4:8";

// ---- Drum patterns, one bar each: '.' rest, 'x' hit, 'X' accent, 'g' ghost, 'o' open hat ------

constexpr std::string_view kickFour = "x...x...x...x...";
constexpr std::string_view kickHalf = "x.......x.......";
constexpr std::string_view kickDrive = "x...x...x...x.x.";
constexpr std::string_view kickPush = "x...x...x..x..x.";
constexpr std::string_view snareBack = "....X.......X...";
constexpr std::string_view snareGhost = "....X..g.g..X..g";
constexpr std::string_view hatOff = "..x...x...x...x.";
constexpr std::string_view hatEight = "g.x.g.x.g.x.g.x.";
constexpr std::string_view hatSixteen = "gxXxgxXxgxXxgxXg";
constexpr std::string_view hatOpen = "g.o.g.o.g.o.g.og";

enum class eBass { none, whole, pulse, offbeat, syncopated, rolling };
enum class eArp { none, eighths, sixteenths };
enum class eLead2 { none, echo, harmony };
enum class eFill { none, snareRoll, toms, both };
enum class eLeadIn { none, swell, riser };
enum class eCrash { none, first, everyBar };

struct cSection {
  cProgression chords = progA;
  int transpose = 0;
  std::string_view kick{}, snare{}, hats{};
  eBass bass = eBass::none;
  int bassLevel = 0;
  int padLevel = 0;
  eArp arp = eArp::none;
  int arpLevel = 0;
  std::string_view lead{};
  int leadLevel = 0;
  eLead2 lead2 = eLead2::none;
  std::string_view keys{};
  int keysLevel = 0;
  eFill fill = eFill::none;
  eLeadIn leadIn = eLeadIn::none;
  eCrash crash = eCrash::none;
};

// Levels are 0..64. The sections follow the scenes: calm title cards (0-1), a build under the plasma
// cube (2-3), the full beat from the logo on (4-5), variations for the credits (6-8), the models
// (9-12) and the greetings (13-16), a lift a tone up for the tunnel (17-18), a breakdown for the
// backdrop (19), the climax for the street (20-23) and an outro that loops (24-25).
const std::array<cSection, orderCount>& sections() {
  static const std::array<cSection, orderCount> table = {{
      // 0-1: title cards
      {.chords = progA, .padLevel = 44, .arp = eArp::eighths, .arpLevel = 26, .leadIn = eLeadIn::swell},
      {.chords = progA, .bass = eBass::whole, .bassLevel = 34, .padLevel = 44, .arp = eArp::eighths,
       .arpLevel = 28, .keys = keysTheme, .keysLevel = 40, .leadIn = eLeadIn::swell, .crash = eCrash::first},
      // 2-3: build
      {.chords = progA, .kick = kickHalf, .hats = hatOff, .bass = eBass::pulse, .bassLevel = 40,
       .padLevel = 38, .arp = eArp::sixteenths, .arpLevel = 30, .crash = eCrash::first},
      {.chords = progB, .kick = kickFour, .hats = hatEight, .bass = eBass::pulse, .bassLevel = 44,
       .padLevel = 38, .arp = eArp::sixteenths, .arpLevel = 32, .fill = eFill::snareRoll,
       .leadIn = eLeadIn::riser},
      // 4-5: full beat
      {.chords = progA, .kick = kickFour, .snare = snareBack, .hats = hatSixteen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::sixteenths, .arpLevel = 24, .lead = themeA,
       .leadLevel = 44, .lead2 = eLead2::echo, .crash = eCrash::first},
      {.chords = progB, .kick = kickFour, .snare = snareBack, .hats = hatSixteen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::sixteenths, .arpLevel = 24, .lead = themeB,
       .leadLevel = 44, .lead2 = eLead2::echo, .fill = eFill::toms, .leadIn = eLeadIn::swell},
      // 6-8: credits
      {.chords = progC, .kick = kickFour, .snare = snareGhost, .hats = hatEight, .bass = eBass::syncopated,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::sixteenths, .arpLevel = 26, .lead = tuneC,
       .leadLevel = 42, .lead2 = eLead2::echo, .crash = eCrash::first},
      {.chords = progD, .kick = kickFour, .snare = snareGhost, .hats = hatEight, .bass = eBass::syncopated,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::sixteenths, .arpLevel = 26, .lead = tuneD,
       .leadLevel = 42, .lead2 = eLead2::echo},
      {.chords = progC, .kick = kickFour, .snare = snareGhost, .hats = hatSixteen, .bass = eBass::syncopated,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::sixteenths, .arpLevel = 26, .lead = tuneC,
       .leadLevel = 42, .lead2 = eLead2::harmony, .fill = eFill::snareRoll, .leadIn = eLeadIn::swell},
      // 9-12: models
      {.chords = progA, .kick = kickPush, .snare = snareBack, .hats = hatSixteen, .bass = eBass::syncopated,
       .bassLevel = 50, .padLevel = 32, .arp = eArp::eighths, .arpLevel = 26, .lead = riffA,
       .leadLevel = 40, .lead2 = eLead2::echo, .crash = eCrash::first},
      {.chords = progB, .kick = kickPush, .snare = snareBack, .hats = hatSixteen, .bass = eBass::syncopated,
       .bassLevel = 50, .padLevel = 32, .arp = eArp::eighths, .arpLevel = 26, .lead = riffB,
       .leadLevel = 40, .lead2 = eLead2::echo},
      {.chords = progA, .kick = kickPush, .snare = snareGhost, .hats = hatSixteen, .bass = eBass::syncopated,
       .bassLevel = 50, .padLevel = 32, .arp = eArp::sixteenths, .arpLevel = 24, .lead = riffA,
       .leadLevel = 40, .lead2 = eLead2::harmony, .keys = keysTheme, .keysLevel = 30},
      {.chords = progD, .kick = kickPush, .snare = snareGhost, .hats = hatSixteen, .bass = eBass::syncopated,
       .bassLevel = 50, .padLevel = 32, .arp = eArp::sixteenths, .arpLevel = 24, .lead = riffD,
       .leadLevel = 40, .lead2 = eLead2::harmony, .fill = eFill::toms, .leadIn = eLeadIn::swell},
      // 13-16: greetings
      {.chords = progA, .kick = kickFour, .snare = snareGhost, .hats = hatSixteen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 32, .arp = eArp::sixteenths, .arpLevel = 24, .lead = themeA,
       .leadLevel = 42, .lead2 = eLead2::harmony, .crash = eCrash::first},
      {.chords = progB, .kick = kickFour, .snare = snareGhost, .hats = hatSixteen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 32, .arp = eArp::sixteenths, .arpLevel = 24, .lead = themeB,
       .leadLevel = 42, .lead2 = eLead2::harmony},
      {.chords = progA, .kick = kickFour, .snare = snareGhost, .hats = hatOpen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 32, .arp = eArp::sixteenths, .arpLevel = 24, .lead = riffA,
       .leadLevel = 40, .lead2 = eLead2::echo, .keys = keysTheme, .keysLevel = 30},
      {.chords = progC, .kick = kickFour, .snare = snareGhost, .hats = hatOpen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 32, .arp = eArp::sixteenths, .arpLevel = 24, .lead = tuneC,
       .leadLevel = 42, .lead2 = eLead2::harmony, .fill = eFill::snareRoll, .leadIn = eLeadIn::riser},
      // 17-18: tunnel, a whole tone up
      {.chords = progA, .transpose = 2, .kick = kickFour, .snare = snareBack, .hats = hatOpen,
       .bass = eBass::pulse, .bassLevel = 52, .padLevel = 34, .arp = eArp::sixteenths, .arpLevel = 26,
       .lead = themeA, .leadLevel = 44, .lead2 = eLead2::harmony, .crash = eCrash::everyBar},
      {.chords = progB, .transpose = 2, .kick = kickFour, .snare = snareBack, .hats = hatOpen,
       .bass = eBass::pulse, .bassLevel = 52, .padLevel = 34, .arp = eArp::sixteenths, .arpLevel = 26,
       .lead = themeB, .leadLevel = 44, .lead2 = eLead2::harmony, .fill = eFill::both,
       .leadIn = eLeadIn::swell},
      // 19: breakdown
      {.chords = progC, .bass = eBass::whole, .bassLevel = 40, .padLevel = 46, .arp = eArp::eighths,
       .arpLevel = 22, .lead = solo, .leadLevel = 40, .lead2 = eLead2::echo, .fill = eFill::snareRoll,
       .leadIn = eLeadIn::riser, .crash = eCrash::first},
      // 20-23: climax
      {.chords = progA, .kick = kickDrive, .snare = snareBack, .hats = hatSixteen, .bass = eBass::rolling,
       .bassLevel = 52, .padLevel = 34, .arp = eArp::sixteenths, .arpLevel = 26, .lead = themeA,
       .leadLevel = 46, .lead2 = eLead2::harmony, .crash = eCrash::everyBar},
      {.chords = progB, .kick = kickDrive, .snare = snareBack, .hats = hatSixteen, .bass = eBass::rolling,
       .bassLevel = 52, .padLevel = 34, .arp = eArp::sixteenths, .arpLevel = 26, .lead = themeB,
       .leadLevel = 46, .lead2 = eLead2::harmony, .crash = eCrash::first},
      {.chords = progA, .kick = kickDrive, .snare = snareGhost, .hats = hatOpen, .bass = eBass::rolling,
       .bassLevel = 52, .padLevel = 34, .arp = eArp::sixteenths, .arpLevel = 26, .lead = riffA,
       .leadLevel = 44, .lead2 = eLead2::harmony, .keys = keysTheme, .keysLevel = 32,
       .crash = eCrash::everyBar},
      {.chords = progD, .kick = kickDrive, .snare = snareGhost, .hats = hatOpen, .bass = eBass::rolling,
       .bassLevel = 52, .padLevel = 34, .arp = eArp::sixteenths, .arpLevel = 26, .lead = tuneD,
       .leadLevel = 46, .lead2 = eLead2::harmony, .fill = eFill::both, .leadIn = eLeadIn::swell},
      // 24-25: outro; 25 is the restart position and loops for as long as the final picture shows
      {.chords = progA, .bass = eBass::whole, .bassLevel = 36, .padLevel = 44, .arp = eArp::eighths,
       .arpLevel = 26, .keys = themeA, .keysLevel = 40, .crash = eCrash::first},
      {.chords = progA, .bass = eBass::whole, .bassLevel = 30, .padLevel = 40, .arp = eArp::eighths,
       .arpLevel = 24, .keys = keysTheme, .keysLevel = 34},
  }};
  return table;
}

// ---- Writing notes into the patterns --------------------------------------------------------

constexpr std::uint8_t effectPanning = 0x08;
constexpr std::uint8_t effectTempo = 0x0F;

// The balance of the mix: the sustained parts carry the loudness, the transients stay below the
// peak limit.
double mixGain(int instrument) {
  switch (instrument) {
    case insPad: return 1.3;
    case insLead: return 1.3;
    case insPluck: return 1.3;
    case insKeys: return 1.25;
    case insCrash: return 0.85;
    case insTom: return 0.8;
    case insSwell: return 0.8;
    case insKick: return 0.95;
    case insClosedHat: return 1.35;
    case insOpenHat: return 1.35;
    default: return 1.0;
  }
}

class cArranger {
 public:
  cArranger() : patterns_(orderCount, cXmPattern(rowsPerOrder, channelCount)) {}

  // Rows count from the start of the song; notes past its end are dropped. The level is scaled by
  // the instrument's place in the mix.
  void note(int row, int channel, int note, int instrument, double level) {
    cXmCell* c = cell(row, channel);
    if (!c) return;
    c->note = static_cast<std::uint8_t>(note);
    c->instrument = static_cast<std::uint8_t>(instrument);
    const int volume = static_cast<int>(std::lround(level * mixGain(instrument)));
    c->volume = static_cast<std::uint8_t>(0x10 + std::clamp(volume, 0, 64));
  }
  void keyOff(int row, int channel) {
    if (cXmCell* c = cell(row, channel)) *c = cXmCell{xmKeyOff, 0, 0, 0, 0};
  }
  // A key off that yields to any note already there.
  void keyOffIfFree(int row, int channel) {
    if (cXmCell* c = cell(row, channel); c && c->note == 0) c->note = xmKeyOff;
  }
  void effect(int row, int channel, std::uint8_t effect, std::uint8_t param) {
    if (cXmCell* c = cell(row, channel)) {
      c->effect = effect;
      c->param = param;
    }
  }
  std::vector<cXmPattern> take() { return std::move(patterns_); }

 private:
  cXmCell* cell(int row, int channel) {
    if (row < 0 || row >= orderCount * rowsPerOrder) return nullptr;
    return &patterns_[row / rowsPerOrder].at(row % rowsPerOrder, channel);
  }
  std::vector<cXmPattern> patterns_;
};

constexpr int middleC = 49;  // drums play at their own pitch on C-4

double velocity(char hit) {
  switch (hit) {
    case 'X': return 1.0;
    case 'x': return 0.85;
    case 'o': return 0.85;
    case 'g': return 0.45;
    default: return 0.0;
  }
}

void writeDrums(cArranger& a, int order, const cSection& s) {
  const int first = order * rowsPerOrder;
  const bool fillBar = s.fill != eFill::none;
  for (int row = 0; row < rowsPerOrder; ++row) {
    const int step = row % rowsPerBar;
    const bool inFill = fillBar && row >= 56;
    const bool tomFill = (s.fill == eFill::toms || s.fill == eFill::both) && row > 56;
    if (!s.kick.empty() && s.kick[step] != '.' && !tomFill)  // the toms alone carry the end of the fill
      a.note(first + row, chKick, middleC, insKick, 60 * velocity(s.kick[step]));
    if (!s.snare.empty() && s.snare[step] != '.' && !inFill)
      a.note(first + row, chSnare, middleC, insSnare, 54 * velocity(s.snare[step]));
    if (!s.hats.empty() && s.hats[step] != '.') {
      const bool open = s.hats[step] == 'o';
      a.note(first + row, chHat, middleC, open ? insOpenHat : insClosedHat, (open ? 40 : 42) * velocity(s.hats[step]));
    }
  }
  if (s.fill == eFill::snareRoll || s.fill == eFill::both) {
    for (int i = 0; i < 8; ++i) a.note(first + 56 + i, chSnare, middleC, insSnare, 22 + 5 * i);
  }
  if (s.fill == eFill::toms || s.fill == eFill::both) {
    static constexpr int toms[] = {58, 59, 60, 61, 62, 63};
    static constexpr std::string_view pitches[] = {"e4", "e4", "c4", "c4", "a3", "a3"};
    static constexpr std::uint8_t pans[] = {0x48, 0x48, 0x80, 0x80, 0xB8, 0xB8};  // the fill travels across
    for (int i = 0; i < 6; ++i) {
      a.note(first + toms[i], chTom, noteNumber(pitches[i]), insTom, 38);
      a.effect(first + toms[i], chTom, effectPanning, pans[i]);
    }
  }
  if (s.crash != eCrash::none) a.note(first, chCymbal, middleC, insCrash, 50);
  if (s.crash == eCrash::everyBar)
    for (int bar = 1; bar < 4; ++bar) a.note(first + bar * rowsPerBar, chCymbal, middleC, insCrash, 28);
  if (order + 1 < orderCount) {
    if (s.leadIn == eLeadIn::swell) a.note(first + 48, chCymbal, middleC, insSwell, 44);
    if (s.leadIn == eLeadIn::riser) a.note(first + 32, chCymbal, middleC, insRiser, 40);
  }
}

void writeBass(cArranger& a, int order, const cSection& s) {
  if (s.bass == eBass::none) return;
  // Steps of one bar: the row, and whether the note goes up an octave.
  struct cStep {
    int row;
    bool up;
  };
  static const std::vector<cStep> whole = {{0, false}};
  static const std::vector<cStep> pulse = {{0, false}, {2, false}, {4, true},   {6, false},
                                           {8, false}, {10, false}, {12, true}, {14, false}};
  static const std::vector<cStep> offbeat = {{2, false}, {6, false}, {10, true}, {14, false}};
  static const std::vector<cStep> syncopated = {{0, false}, {3, false}, {6, true},  {8, false},
                                                {10, false}, {11, true}, {14, false}};
  static const std::vector<cStep> rolling = {{0, false}, {2, false}, {3, true},  {4, false},
                                             {6, false}, {7, true},  {8, false}, {10, false},
                                             {11, true}, {12, false}, {14, false}, {15, true}};
  const std::vector<cStep>& steps = s.bass == eBass::whole      ? whole
                                    : s.bass == eBass::pulse    ? pulse
                                    : s.bass == eBass::offbeat  ? offbeat
                                    : s.bass == eBass::syncopated ? syncopated
                                                                  : rolling;
  for (int bar = 0; bar < 4; ++bar) {
    const int root = chordNamed(s.chords[bar]).bass + s.transpose;
    const int barRow = order * rowsPerOrder + bar * rowsPerBar;
    for (const cStep& step : steps) {
      const double accent = step.row % 4 == 0 ? 1.0 : 0.88;
      a.note(barRow + step.row, chBass, root + (step.up ? 12 : 0), insBass, s.bassLevel * accent);
      if (s.bass == eBass::offbeat) a.keyOffIfFree(barRow + step.row + 2, chBass);
    }
  }
  a.keyOffIfFree((order + 1) * rowsPerOrder, chBass);
}

// The pad holds each chord voice until it changes, so the chords flow rather than restart each bar.
void writePad(cArranger& a, int order, const cSection& s, std::array<int, 3>& held, int& heldLevel) {
  for (int bar = 0; bar < 4; ++bar) {
    const cChord chord = chordNamed(s.chords[bar]);
    const int row = order * rowsPerOrder + bar * rowsPerBar;
    for (int voice = 0; voice < 3; ++voice) {
      const int note = chord.pad[voice] + s.transpose;
      if (note != held[voice] || (bar == 0 && s.padLevel != heldLevel)) {
        static constexpr std::uint8_t spread[] = {0x38, 0x80, 0xC8};  // left, centre, right
        a.note(row, chPad + voice, note, insPad, s.padLevel);
        a.effect(row, chPad + voice, effectPanning, spread[voice]);
        held[voice] = note;
      }
    }
  }
  heldLevel = s.padLevel;
}

void writeArp(cArranger& a, int order, const cSection& s) {
  if (s.arp == eArp::none) return;
  static constexpr int shape[] = {0, 1, 2, 3, 2, 1};
  const int stride = s.arp == eArp::eighths ? 2 : 1;
  constexpr int echoDelay = 3;
  for (int bar = 0; bar < 4; ++bar) {
    const cChord chord = chordNamed(s.chords[bar]);
    const int barRow = order * rowsPerOrder + bar * rowsPerBar;
    for (int step = 0; step * stride < rowsPerBar; ++step) {
      const int row = barRow + step * stride;
      const int note = chord.arp[shape[step % 6]] + s.transpose + (s.arp == eArp::eighths ? 12 : 0);
      const bool left = step % 2 == 0;
      const double accent = step * stride % 4 == 0 ? 1.0 : 0.8;
      a.note(row, chArp, note, insPluck, s.arpLevel * accent);
      a.effect(row, chArp, effectPanning, left ? 0x40 : 0xC0);
      a.note(row + echoDelay, chArpEcho, note, insPluck, s.arpLevel * accent * 0.45);
      a.effect(row + echoDelay, chArpEcho, effectPanning, left ? 0xD8 : 0x28);
    }
  }
}

// Rests release the note when `keyOffs` is set; `releaseAtEnd` also releases the last note where
// the phrase ends, for when nothing follows on that channel.
void writeMelody(cArranger& a, int firstRow, int channel, std::string_view melody, int instrument,
                 double level, int transpose, bool keyOffs, bool releaseAtEnd) {
  for (const cMelodyNote& n : parseMelody(melody)) {
    if (n.note == 0) {
      if (keyOffs) a.keyOff(firstRow + n.start, channel);
      continue;
    }
    a.note(firstRow + n.start, channel, n.note + transpose, instrument, level);
  }
  if (releaseAtEnd) a.keyOffIfFree(firstRow + rowsPerOrder, channel);
}

void writeLead(cArranger& a, int order, const cSection& s, const cSection* next) {
  const int first = order * rowsPerOrder;
  if (!s.keys.empty()) writeMelody(a, first, chKeys, s.keys, insKeys, s.keysLevel, s.transpose, false, false);
  if (s.lead.empty()) return;
  const bool leadGoesOn = next && !next->lead.empty();
  const bool secondGoesOn = leadGoesOn && next->lead2 != eLead2::none;
  writeMelody(a, first, chLead, s.lead, insLead, s.leadLevel, s.transpose, true, !leadGoesOn);
  if (s.lead2 == eLead2::echo) {
    writeMelody(a, first + 3, chLead2, s.lead, insLead, s.leadLevel * 0.5, s.transpose, true, !secondGoesOn);
    a.effect(first + 3, chLead2, effectPanning, 0xC0);  // the echo answers from the right
  } else if (s.lead2 == eLead2::harmony) {
    for (const cMelodyNote& n : parseMelody(s.lead)) {
      if (n.note == 0) {
        a.keyOff(first + n.start, chLead2);
      } else {
        a.note(first + n.start, chLead2, diatonicShift(n.note, -2) + s.transpose, insLead, s.leadLevel * 0.62);
        a.effect(first + n.start, chLead2, effectPanning, 0x58);
      }
    }
    if (!secondGoesOn) a.keyOffIfFree(first + rowsPerOrder, chLead2);
  }
}

// Each order is its own pattern, so each can carry its own tempo.
void writeTempo(cArranger& a, const std::vector<cOrderTempo>& plan) {
  for (int order = 0; order < orderCount; ++order) {
    const cOrderTempo& t = plan[order];
    const int first = order * rowsPerOrder;
    if (t.rowsAtFirst > 0) a.effect(first, chKick, effectTempo, static_cast<std::uint8_t>(t.firstBpm));
    if (t.rowsAtFirst < rowsPerOrder)
      a.effect(first + t.rowsAtFirst, chKick, effectTempo, static_cast<std::uint8_t>(t.secondBpm));
  }
}

}  // namespace

std::vector<double> wantedOrderStarts() {
  std::vector<double> starts(orderCount + 1, 0.0);
  int previousOrder = 0;
  double previousSeconds = 0.0;
  for (const cFixedStart& fixed : fixedStarts) {
    for (int o = previousOrder + 1; o <= fixed.order; ++o)
      starts[o] = previousSeconds + (fixed.seconds - previousSeconds) * (o - previousOrder) / (fixed.order - previousOrder);
    previousOrder = fixed.order;
    previousSeconds = fixed.seconds;
  }
  for (int o = previousOrder + 1; o <= orderCount; ++o) starts[o] = starts[o - 1] + plainOrderSeconds;
  return starts;
}

cXmModule composeSong() {
  const std::vector<cOrderTempo> plan = planTempo(wantedOrderStarts(), rowsPerOrder, speed, playerRate);
  const double barSeconds = plainOrderSeconds / 4;

  cArranger a;
  std::array<int, 3> heldPad{};
  int heldPadLevel = -1;
  for (int order = 0; order < orderCount; ++order) {
    const cSection& s = sections()[order];
    writeDrums(a, order, s);
    writeBass(a, order, s);
    writePad(a, order, s, heldPad, heldPadLevel);
    writeArp(a, order, s);
    writeLead(a, order, s, order + 1 < orderCount ? &sections()[order + 1] : nullptr);
  }
  writeTempo(a, plan);

  cXmModule m;
  m.name = "Brokvarns designdemo";
  m.trackerName = "brokvarn datagen";
  m.channels = channelCount;
  m.speed = speed;
  m.tempo = plan.front().rowsAtFirst > 0 ? plan.front().firstBpm : plan.front().secondBpm;
  m.restart = orderCount - 1;
  m.patterns = a.take();
  for (int order = 0; order < orderCount; ++order) m.orders.push_back(static_cast<std::uint8_t>(order));
  m.instruments = makeInstruments(barSeconds);
  return m;
}
