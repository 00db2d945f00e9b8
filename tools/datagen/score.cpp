#include "score.h"

#include "melody.h"

namespace {

constexpr cProgression progA = {"Am", "F", "C", "G"};
constexpr cProgression progB = {"F", "G", "Em", "Am"};
constexpr cProgression progC = {"Dm", "Am", "F", "E"};
constexpr cProgression progD = {"F", "C", "G", "Am"};
constexpr cProgression progEnd = {"F", "G", "Am", "Am"};

// ---- Melodies, four bars each ------------------------------------------------------------------

constexpr std::string_view themeA =  // over progA
    "a4:3 c5:3 e5:4 d5:2 c5:2 b4:2 | c5:6 a4:2 f4:4 g4:2 a4:2 | g4:3 c5:3 e5:4 g5:4 e5:2 | d5:8 b4:4 g4:4";
constexpr std::string_view themeB =  // over progB
    "a5:3 g5:3 f5:4 e5:2 f5:2 e5:2 | d5:6 b4:2 g4:4 d5:4 | e5:3 g5:3 b5:4 a5:2 g5:2 e5:2 | a5:12 -:4";
constexpr std::string_view tuneC =  // over progC
    "d5:2 e5:2 f5:4 a5:4 g5:2 f5:2 | c5:2 d5:2 e5:4 d5:2 c5:2 a4:4 | c5:2 f5:2 a5:4 c6:4 a5:4 | g#5:8 b5:4 e5:4";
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
constexpr std::string_view keysEnd =  // over progEnd: down each chord onto the tonic, and held
    "c5:6 a4:2 f4:8 | d5:4 b4:4 g4:8 | e5:4 c5:4 a4:8 | a4:16";

// Pickups into the themes, over the last chord of the order before: down by step onto A, and into the
// climax's B from over E.
constexpr std::string_view pickupA = "c5:2 b4:2";
constexpr std::string_view pickupClimax = "e5:2 c#5:2";

// ---- Drum patterns, one bar each: '.' rest, 'x' hit, 'X' accent, 'g' ghost, 'o' open hat;
// ghosts on the off sixteenths swing ------

constexpr std::string_view kickFour = "x...x...x...x...";
constexpr std::string_view kickHalf = "x.......x.......";
constexpr std::string_view kickBar = "x...............";
constexpr std::string_view kickDrive = "x...x...x...x.x.";
constexpr std::string_view kickPush = "x...x...x..x..x.";
constexpr std::string_view snareBack = "....X.......X...";
constexpr std::string_view snareGhost = "....X..g.g..X..g";
constexpr std::string_view hatOff = "..x...x...x...x.";
constexpr std::string_view hatEight = "g.x.g.x.g.x.g.x.";
constexpr std::string_view hatSwing = "x.x.x.xgx.x.x.xg";
constexpr std::string_view hatSixteen = "x.Xgx.Xgx.Xgx.Xg";
constexpr std::string_view hatOpen = "g.o.g.o.g.o.g.og";

}  // namespace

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

// Levels are 0..64. The sections follow the scenes: calm title cards (0-1), a build under the plasma
// cube (2-3), the full beat from the logo on (4-5), variations for the credits (6-8), the models
// (9-12) and the greetings (13-16), each with an order where parts drop out (7, 10 and, down to a kick a bar, 14), the tunnel
// at full strength (17-18), a breakdown for the backdrop (19), the climax a whole tone up for the
// street (20-23) and an outro back home whose last order ends on the tonic and loops (24-25).
const std::array<cSection, scoreOrders>& sections() {
  static const std::array<cSection, scoreOrders> table = {{
      // 0-1: title cards
      {.chords = progA, .padLevel = 42, .arp = eArp::eighths, .arpLevel = 28, .leadIn = eLeadIn::swell},
      {.chords = progA, .bass = eBass::whole, .bassLevel = 30, .padLevel = 32, .arp = eArp::eighths, .arpShape = 3,
       .arpLevel = 24, .keys = keysTheme, .keysLevel = 40, .leadIn = eLeadIn::swell, .crash = eCrash::first},
      // 2-3: build
      {.chords = progA, .kick = kickHalf, .hats = hatOff, .bass = eBass::pulse, .bassLevel = 40,
       .padLevel = 38, .arp = eArp::eighths, .arpLevel = 30, .crash = eCrash::first},
      {.chords = progB, .kick = kickFour, .hats = hatEight, .bass = eBass::pulse, .bassLevel = 44,
       .padLevel = 38, .arp = eArp::eighths, .arpShape = 1, .arpLevel = 32, .fill = eFill::snareRoll,
       .leadIn = eLeadIn::riser},
      // 4-5: full beat
      {.chords = progA, .kick = kickFour, .snare = snareBack, .hats = hatSwing, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::eighths, .arpLevel = 24, .lead = themeA,
       .pickup = pickupA, .leadLevel = 44, .lead2 = eLead2::echo, .crash = eCrash::first},
      {.chords = progB, .kick = kickFour, .snare = snareBack, .hats = hatSwing, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::eighths, .arpLevel = 24, .lead = themeB,
       .leadLevel = 44, .lead2 = eLead2::echo, .fill = eFill::toms, .leadIn = eLeadIn::swell},
      // 6-8: credits; 7 without snare and arpeggio, the bass walking
      {.chords = progC, .kick = kickFour, .snare = snareGhost, .hats = hatEight, .bass = eBass::syncopated,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::eighths, .arpShape = 1, .arpLevel = 26, .lead = tuneC,
       .leadLevel = 42, .lead2 = eLead2::echo, .crash = eCrash::first},
      {.chords = progD, .kick = kickHalf, .hats = hatOff, .bass = eBass::walking,
       .bassLevel = 50, .padLevel = 30, .lead = tuneD, .leadLevel = 40, .lead2 = eLead2::echo},
      {.chords = progC, .kick = kickFour, .snare = snareGhost, .hats = hatSwing, .bass = eBass::syncopated,
       .bassLevel = 52, .padLevel = 30, .arp = eArp::eighths, .arpShape = 2, .arpLevel = 26, .lead = tuneC,
       .leadLevel = 42, .lead2 = eLead2::harmony, .fill = eFill::snareRoll, .leadIn = eLeadIn::swell},
      // 9-12: models; 10 without the pad
      {.chords = progA, .kick = kickPush, .snare = snareBack, .hats = hatSwing, .bass = eBass::syncopated,
       .bassLevel = 50, .padLevel = 32, .arp = eArp::eighths, .arpShape = 3, .arpLevel = 26, .lead = riffA,
       .leadLevel = 40, .lead2 = eLead2::echo, .crash = eCrash::first},
      {.chords = progB, .kick = kickPush, .hats = hatEight, .bass = eBass::walking,
       .bassLevel = 48, .arp = eArp::eighths, .arpShape = 1, .arpLevel = 24, .lead = riffB,
       .leadLevel = 40, .lead2 = eLead2::echo},
      {.chords = progA, .kick = kickPush, .snare = snareGhost, .hats = hatSwing, .bass = eBass::syncopated,
       .bassLevel = 50, .padLevel = 32, .arp = eArp::eighths, .arpLevel = 24, .lead = riffA,
       .leadLevel = 40, .lead2 = eLead2::harmony, .keys = keysTheme, .keysLevel = 26},
      {.chords = progD, .kick = kickPush, .snare = snareGhost, .hats = hatSwing, .bass = eBass::syncopated,
       .bassLevel = 50, .padLevel = 32, .arp = eArp::eighths, .arpShape = 2, .arpLevel = 24, .lead = riffD,
       .leadLevel = 40, .lead2 = eLead2::harmony, .fill = eFill::toms, .leadIn = eLeadIn::swell},
      // 13-16: greetings; 14 without snare and arpeggio
      {.chords = progA, .kick = kickFour, .snare = snareGhost, .hats = hatSwing, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 32, .arp = eArp::eighths, .arpLevel = 24, .lead = themeA,
       .pickup = pickupA, .leadLevel = 42, .lead2 = eLead2::harmony, .crash = eCrash::first},
      {.chords = progB, .kick = kickBar, .hats = hatOff, .bass = eBass::walking,
       .bassLevel = 44, .padLevel = 30, .lead = themeB, .leadLevel = 40, .lead2 = eLead2::harmony},
      {.chords = progA, .kick = kickFour, .snare = snareGhost, .hats = hatOpen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 32, .arp = eArp::eighths, .arpShape = 3, .arpLevel = 24, .lead = riffA,
       .leadLevel = 40, .lead2 = eLead2::echo, .keys = keysTheme, .keysLevel = 30},
      {.chords = progC, .kick = kickFour, .snare = snareGhost, .hats = hatOpen, .bass = eBass::offbeat,
       .bassLevel = 52, .padLevel = 32, .arp = eArp::eighths, .arpShape = 1, .arpLevel = 24, .lead = tuneC,
       .leadLevel = 42, .lead2 = eLead2::harmony, .fill = eFill::snareRoll, .leadIn = eLeadIn::riser},
      // 17-18: tunnel
      {.chords = progA, .kick = kickFour, .snare = snareBack, .hats = hatOpen,
       .bass = eBass::pulse, .bassLevel = 52, .padLevel = 34, .arp = eArp::eighths, .arpShape = 3, .arpLevel = 26,
       .lead = themeA, .leadLevel = 42, .lead2 = eLead2::harmony, .crash = eCrash::first},
      {.chords = progB, .kick = kickFour, .snare = snareBack, .hats = hatOpen,
       .bass = eBass::pulse, .bassLevel = 52, .padLevel = 34, .arp = eArp::eighths, .arpShape = 2, .arpLevel = 26,
       .lead = themeB, .leadLevel = 42, .lead2 = eLead2::harmony, .fill = eFill::both,
       .leadIn = eLeadIn::swell},
      // 19: breakdown
      {.chords = progC, .bass = eBass::whole, .bassLevel = 24, .padLevel = 24, .arp = eArp::eighths,
       .arpLevel = 12, .lead = solo, .leadLevel = 32, .fill = eFill::snareRoll,
       .leadIn = eLeadIn::riser, .crash = eCrash::first},
      // 20-23: climax, a whole tone up
      {.chords = progA, .transpose = 2, .kick = kickDrive, .snare = snareBack, .hats = hatSixteen, .bass = eBass::rolling,
       .bassLevel = 62, .padLevel = 46, .arp = eArp::sixteenths, .arpLevel = 32, .lead = themeA,
       .pickup = pickupClimax, .leadLevel = 48, .lead2 = eLead2::harmony, .crash = eCrash::everyBar},
      {.chords = progB, .transpose = 2, .kick = kickDrive, .snare = snareBack, .hats = hatSixteen, .bass = eBass::rolling,
       .bassLevel = 62, .padLevel = 46, .arp = eArp::sixteenths, .arpShape = 1, .arpLevel = 32, .lead = themeB,
       .leadLevel = 48, .lead2 = eLead2::harmony, .crash = eCrash::everyBar},
      {.chords = progA, .transpose = 2, .kick = kickDrive, .snare = snareGhost, .hats = hatOpen, .bass = eBass::rolling,
       .bassLevel = 62, .padLevel = 46, .arp = eArp::sixteenths, .arpShape = 3, .arpLevel = 32, .lead = riffA,
       .leadLevel = 48, .lead2 = eLead2::harmony, .keys = keysTheme, .keysLevel = 36,
       .crash = eCrash::everyBar},
      {.chords = progD, .transpose = 2, .kick = kickDrive, .snare = snareGhost, .hats = hatOpen, .bass = eBass::rolling,
       .bassLevel = 62, .padLevel = 46, .arp = eArp::sixteenths, .arpShape = 2, .arpLevel = 32, .lead = tuneD,
       .leadLevel = 48, .lead2 = eLead2::harmony, .fill = eFill::both, .leadIn = eLeadIn::swell},
      // 24-25: outro, home again; 25 is the restart position and loops for as long as the final picture
      // shows: a cadence onto the tonic, held in its last bar
      {.chords = progA, .bass = eBass::whole, .bassLevel = 30, .padLevel = 32, .arp = eArp::eighths,
       .arpLevel = 22, .keys = themeA, .keysLevel = 40, .crash = eCrash::first},
      {.chords = progEnd, .bass = eBass::whole, .bassLevel = 26, .padLevel = 30, .arp = eArp::eighths, .arpShape = 2,
       .arpLevel = 20, .keys = keysEnd, .keysLevel = 34},
  }};
  return table;
}
