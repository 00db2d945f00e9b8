#include "song.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "instruments.h"
#include "melody.h"
#include "score.h"
#include "tempo_plan.h"

namespace {

constexpr int orderCount = scoreOrders;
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

// ---- Writing notes into the patterns --------------------------------------------------------

constexpr std::uint8_t effectPortamento = 0x03;   // 3xx: slide to the note at speed xx
constexpr std::uint8_t effectVibrato = 0x04;      // 4xy: speed x, depth y
constexpr std::uint8_t effectPanning = 0x08;
constexpr std::uint8_t effectSampleOffset = 0x09; // 9xx: start xx * 256 frames into the sample
constexpr std::uint8_t effectVolumeSlide = 0x0A;  // Axy: up x or down y per tick
constexpr std::uint8_t effectSetVolume = 0x0C;
constexpr std::uint8_t effectTempo = 0x0F;
constexpr std::uint8_t volumePortamento = 0xF0;  // volume column Fx: tone portamento at x * 16
constexpr std::uint8_t effectRetrigger = 0x1B;    // Rxy: retrigger every y ticks

// The balance of the mix: the sustained parts carry the loudness, the transients stay below the
// peak limit.
double mixGain(int instrument) {
  switch (instrument) {
    case insPad: return 0.78;
    case insLead: return 1.45;  // the verses' lead reaches the top of the volume column
    case insPluck: return 1.3;
    case insKeys: return 1.25;
    case insCrash: return 0.85;
    case insTom: return 0.8;
    case insSwell: return 0.8;
    case insKick: return 0.95;
    case insClosedHat: return 0.9;
    case insOpenHat: return 0.9;
    default: return 1.0;
  }
}

constexpr int echoDelay = 3;  // rows: a dotted eighth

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
  // A note that the sounding one glides to within a tick (a tone portamento of the volume column, at
  // its fastest), so the sample plays on and its envelope does not start again.
  void legato(int row, int channel, int note) {
    if (cXmCell* c = cell(row, channel)) {
      c->note = static_cast<std::uint8_t>(note);
      c->volume = volumePortamento | 0x0F;
    }
  }
  // Sets the channel's volume, scaled as note() scales it: in the volume column where it is free, or
  // with Cxx.
  void volume(int row, int channel, int instrument, double level) {
    volumeSteps(row, channel, static_cast<int>(std::lround(level * mixGain(instrument))));
  }
  void volumeSteps(int row, int channel, int steps) {
    if (cXmCell* c = cell(row, channel)) {
      const int volume = std::clamp(steps, 0, 64);
      if (c->volume == 0) {
        c->volume = static_cast<std::uint8_t>(0x10 + volume);
      } else {
        c->effect = effectSetVolume;
        c->param = static_cast<std::uint8_t>(volume);
      }
    }
  }
  void keyOff(int row, int channel) {
    if (cXmCell* c = cell(row, channel)) *c = cXmCell{xmKeyOff, 0, 0, 0, 0};
  }
  void clear(int row, int channel) {
    if (cXmCell* c = cell(row, channel)) *c = cXmCell{};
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

// A player's touch: every hit a little louder or softer than the written accent, the same each
// time the song is made.
double touch(int row, int channel) {
  std::uint32_t h = static_cast<std::uint32_t>(row) * 2654435761u ^ static_cast<std::uint32_t>(channel) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return 0.9 + 0.16 * static_cast<double>(h % 1000) / 999.0;
}

double velocity(char hit) {
  switch (hit) {
    case 'X': return 1.0;
    case 'x': return 0.85;
    case 'o': return 0.85;
    case 'g': return 0.45;
    default: return 0.0;
  }
}

// Ghost snares start past the stick's attack; snare rolls are retriggered notes that quicken and grow.
void writeDrums(cArranger& a, int order, const cSection& s) {
  const int first = order * rowsPerOrder;
  const bool fillBar = s.fill != eFill::none;
  for (int row = 0; row < rowsPerOrder; ++row) {
    const int step = row % rowsPerBar;
    const bool inFill = fillBar && row >= 56;
    const bool tomFill = (s.fill == eFill::toms || s.fill == eFill::both) && row > 56;
    const int at = first + row;
    if (!s.kick.empty() && s.kick[step] != '.' && !tomFill)  // the toms alone carry the end of the fill
      a.note(at, chKick, middleC, insKick, 60 * velocity(s.kick[step]) * touch(at, chKick));
    if (!s.snare.empty() && s.snare[step] != '.' && !inFill) {
      a.note(at, chSnare, middleC, insSnare, 54 * velocity(s.snare[step]) * touch(at, chSnare));
      if (s.snare[step] == 'g') a.effect(at, chSnare, effectSampleOffset, 0x04);
    }
    if (!s.hats.empty() && s.hats[step] != '.') {
      const bool open = s.hats[step] == 'o';
      const double level = (open ? 40 : 42) * velocity(s.hats[step]) * touch(at, chHat);
      a.note(at, chHat, middleC, open ? insOpenHat : insClosedHat, level);
    }
  }
  if (s.fill == eFill::snareRoll || s.fill == eFill::both) {
    // Two hits a row, then three: a note every second row, each louder.
    for (int i = 0; i < 8; ++i) {
      const int at = first + 56 + i;
      if (i % 2 == 0) a.note(at, chSnare, middleC, insSnare, 20 + 5 * i);
      a.effect(at, chSnare, effectRetrigger, i < 4 ? 0x03 : 0x02);
    }
  }
  if (s.fill == eFill::toms || s.fill == eFill::both) {
    static constexpr int toms[] = {58, 59, 60, 61, 62, 63};
    static constexpr std::string_view pitches[] = {"e4", "e4", "c4", "c4", "a3", "a3"};
    static constexpr std::uint8_t pans[] = {0x48, 0x48, 0x80, 0x80, 0xB8, 0xB8};  // the fill travels across
    for (int i = 0; i < 6; ++i) {
      a.note(first + toms[i], chTom, noteNumber(pitches[i]), insTom, 38 * touch(first + toms[i], chTom));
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

// A bass note that leads into `next` (a root) by a step of the scale, from whichever side does not rub
// against the chord under it; the fifth above `root` when neither side fits.
int approach(int root, int next, const cChord& chord, int transpose) {
  for (int step : {next > root ? -1 : 1, next > root ? 1 : -1}) {
    const int note = diatonicShift(next - transpose, step) + transpose;
    bool rubs = false;
    for (int p : chord.pad) rubs = rubs || clashes(note, p + transpose);
    if (!rubs && note != next) return note;
  }
  return root + 7;
}

void writeBass(cArranger& a, int order, const cSection& s, const cSection* next) {
  if (s.bass == eBass::none) return;
  // Steps of one bar: the row and the interval over the root; `lead` plays the step into the next
  // bar's root.
  constexpr int lead = -100;
  struct cStep {
    int row;
    int interval;
  };
  static const std::vector<cStep> whole = {{0, 0}};
  static const std::vector<cStep> pulse = {{0, 0},  {2, 0},  {4, 12}, {6, 0},
                                           {8, 7}, {10, 0}, {12, 12}, {14, lead}};
  static const std::vector<cStep> offbeat = {{2, 0}, {6, 7}, {10, 12}, {14, lead}};
  static const std::vector<cStep> syncopated = {{0, 0}, {3, 0}, {6, 12}, {8, 7}, {10, 0}, {11, 12}, {14, lead}};
  static const std::vector<cStep> rolling = {{0, 0},  {2, 0},  {3, 12}, {4, 0},  {6, 7},  {7, 12},
                                             {8, 0},  {10, 0}, {11, 12}, {12, 7}, {14, 0}, {15, lead}};
  static const std::vector<cStep> walking = {{0, 0}, {4, 7}, {8, 12}, {12, lead}};
  const std::vector<cStep>& steps = s.bass == eBass::whole        ? whole
                                    : s.bass == eBass::pulse      ? pulse
                                    : s.bass == eBass::offbeat    ? offbeat
                                    : s.bass == eBass::syncopated ? syncopated
                                    : s.bass == eBass::walking    ? walking
                                                                  : rolling;
  for (int bar = 0; bar < 4; ++bar) {
    const cChord chord = chordNamed(s.chords[bar]);
    const int root = chord.bass + s.transpose;
    const bool last = bar == 3;
    const int nextRoot = !last                          ? chordNamed(s.chords[bar + 1]).bass + s.transpose
                         : next && next->bass != eBass::none ? chordNamed(next->chords[0]).bass + next->transpose
                                                         : root;
    const int barRow = order * rowsPerOrder + bar * rowsPerBar;
    for (const cStep& step : steps) {
      const double accent = step.row % 4 == 0 ? 1.0 : 0.88;
      const int at = barRow + step.row;
      const int note = step.interval != lead ? root + step.interval
                       : nextRoot != root    ? approach(root, nextRoot, chord, s.transpose)
                                             : root + 7;
      a.note(at, chBass, note, insBass, s.bassLevel * accent * touch(at, chBass));
      if (s.bass == eBass::offbeat) a.keyOffIfFree(barRow + step.row + 2, chBass);
    }
  }
  a.keyOffIfFree((order + 1) * rowsPerOrder, chBass);
}

// Sections without drums breathe: where the pad's level rises there, it swells up to it from the
// level already playing, never from below it.
bool drumless(const cSection& s) { return s.kick.empty() && s.snare.empty() && s.hats.empty(); }

// The pad holds each chord voice until it changes, so the chords flow rather than restart each bar:
// a changed voice takes its new note without starting its envelope again (no instrument number), so
// the chord does not drop out where it changes, and a new level is set in the volume column. Only the
// song's first chord rises from silence.
void writePad(cArranger& a, int order, const cSection& s, const cSection* next, std::array<int, 3>& held,
              int& heldLevel) {
  constexpr int swellPerRow = speed - 1;   // a volume slide of one step a tick moves on all but the first
  constexpr std::uint8_t swellUp = 0x10;
  const auto steps = [](int level) { return static_cast<int>(std::lround(level * mixGain(insPad))); };
  const int volume = steps(s.padLevel);
  if (s.padLevel == 0) {  // the pad rests for the order and comes back with its envelope from the start
    for (int voice = 0; voice < 3; ++voice) {
      if (held[voice] != 0) a.keyOff(order * rowsPerOrder, chPad + voice);
      held[voice] = 0;
    }
    heldLevel = 0;
    return;
  }
  for (int bar = 0; bar < 4; ++bar) {
    const cChord chord = chordNamed(s.chords[bar]);
    const int row = order * rowsPerOrder + bar * rowsPerBar;
    const bool levelMoves = bar == 0 && s.padLevel != heldLevel;
    const int playing = levelMoves && heldLevel > 0 ? steps(heldLevel) : volume;
    // Whole rows of swell that fit between the level playing and the new one: it starts at or just
    // above the level playing and ends on the new one.
    const int swellRows = drumless(s) ? std::max(0, (volume - playing) / swellPerRow) : 0;
    for (int voice = 0; voice < 3; ++voice) {
      const int note = chord.pad[voice] + s.transpose;
      const bool changes = note != held[voice];
      if (held[voice] == 0) {
        static constexpr std::uint8_t spread[] = {0x38, 0x80, 0xC8};  // left, centre, right
        a.note(row, chPad + voice, note, insPad, s.padLevel);
        a.effect(row, chPad + voice, effectPanning, spread[voice]);
      } else {
        if (changes) a.legato(row, chPad + voice, note);
        if (changes || levelMoves) a.volumeSteps(row, chPad + voice, volume - swellRows * swellPerRow);
        for (int r = 1; r <= swellRows; ++r) a.effect(row + r, chPad + voice, effectVolumeSlide, swellUp);
      }
      held[voice] = note;
    }
  }
  heldLevel = s.padLevel;
  // A quiet section that hands over to a louder pad swells into it over its last rows, so the louder
  // section's first chord lands on the level it rose to.
  const int rise = next && drumless(s) ? (steps(next->padLevel) - volume) / swellPerRow : 0;
  for (int r = rise; r >= 1; --r)
    for (int voice = 0; voice < 3; ++voice)
      a.effect((order + 1) * rowsPerOrder - r, chPad + voice, effectVolumeSlide, swellUp);
}

void writeArp(cArranger& a, int order, const cSection& s) {
  if (s.arp == eArp::none) return;
  // Which of the chord's four arpeggio notes each step plays, by the section's shape: up and down,
  // broken, falling, and rising in pairs.
  static const std::vector<int> shapes[] = {{0, 1, 2, 3, 2, 1}, {0, 2, 1, 3}, {3, 2, 1, 0, 2, 1}, {0, 1, 0, 2, 1, 3, 2, 1}};
  const std::vector<int>& shape = shapes[s.arpShape % 4];
  const int stride = s.arp == eArp::eighths ? 2 : 1;
  for (int bar = 0; bar < 4; ++bar) {
    const cChord chord = chordNamed(s.chords[bar]);
    const int barRow = order * rowsPerOrder + bar * rowsPerBar;
    for (int step = 0; step * stride < rowsPerBar; ++step) {
      const int row = barRow + step * stride;
      // High and sparse where nothing else moves.
      const int note = chord.arp[shape[step % shape.size()]] + s.transpose + (drumless(s) ? 12 : 0);
      const bool left = step % 2 == 0;
      const double accent = (step * stride % 4 == 0 ? 1.0 : 0.8) * touch(row, chArp);
      a.note(row, chArp, note, insPluck, s.arpLevel * accent);
      a.effect(row, chArp, effectPanning, left ? 0x40 : 0xC0);
      if (!s.lead.empty()) continue;  // the lead has the foreground and its own echo
      // An echo does not carry one chord's note into the next: it stops where the chord changes.
      const bool chordChanges = bar == 3 || s.chords[bar + 1] != s.chords[bar];
      if (chordChanges && step * stride + echoDelay >= rowsPerBar) continue;
      if (chordChanges) a.keyOffIfFree(barRow + rowsPerBar, chArpEcho);
      a.note(row + echoDelay, chArpEcho, note, insPluck, s.arpLevel * accent * 0.45);
      a.effect(row + echoDelay, chArpEcho, effectPanning, left ? 0xD8 : 0x28);
    }
  }
}

// Rests release the note when `keyOffs` is set; `releaseAtEnd` also releases the last note where
// the phrase ends, for when nothing follows on that channel.
// A melody of the score, which must fill its order exactly.
std::vector<cMelodyNote> phrase(std::string_view melody) {
  std::vector<cMelodyNote> notes = parseMelody(melody);
  if (notes.empty() || notes.back().start + notes.back().rows != rowsPerOrder)
    throw std::logic_error("melody does not fill an order: " + std::string(melody));
  return notes;
}

// How a player leans on a melody's note: the phrase's peak and the bar's downbeats full, the other
// beats a little under, the short notes between the beats softer still. The written level sits on the
// other beats, so the lead keeps its place over the pad (the loudest sections' peaks stop at the top of
// the volume column).
double melodyTouch(const std::vector<cMelodyNote>& notes, const cMelodyNote& n) {
  int peak = 0;
  for (const cMelodyNote& m : notes) peak = std::max(peak, m.note);
  if (n.note == peak || n.start % rowsPerBar == 0) return 1.08;
  if (n.start % 4 == 0 || n.rows >= 4) return 1.0;
  return 0.88;
}

void writeMelody(cArranger& a, int firstRow, int channel, std::string_view melody, int instrument,
                 double level, int transpose, bool keyOffs, bool releaseAtEnd, bool touched = false) {
  const std::vector<cMelodyNote> notes = phrase(melody);
  for (const cMelodyNote& n : notes) {
    if (n.note == 0) {
      if (keyOffs) a.keyOff(firstRow + n.start, channel);
      continue;
    }
    a.note(firstRow + n.start, channel, n.note + transpose, instrument, level * (touched ? melodyTouch(notes, n) : 1.0));
  }
  if (releaseAtEnd) a.keyOffIfFree(firstRow + rowsPerOrder, channel);
}

// The lead sings its long notes: it slides into them from a near note just before, and they waver
// once they have sounded a while, as a player's would: a short one soon and shallow, a long one later,
// widening as it is held. A tone portamento moves only on the rows that carry it, so the slide goes on
// (300) until it has arrived, before the vibrato starts.
void writeLeadExpression(cArranger& a, int firstRow, std::string_view melody) {
  constexpr int longNote = 6, slideRowsAtMost = 4;
  constexpr int slideSpeed = 0x0C;  // four units (a 64th of a semitone) each, on each tick but the first
  const std::vector<cMelodyNote> notes = phrase(melody);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const cMelodyNote& n = notes[i];
    if (n.note == 0 || n.rows < longNote) continue;
    int slideRows = 0;
    const cMelodyNote* before = i > 0 ? &notes[i - 1] : nullptr;
    if (before && before->note != 0 && std::abs(n.note - before->note) <= 5) {
      const int distance = 64 * std::abs(n.note - before->note);
      const int perRow = 4 * slideSpeed * (speed - 1);
      const int rows = std::min(slideRowsAtMost, (distance + perRow - 1) / perRow);
      slideRows = rows;
      // A slide too far for its rows at the usual speed goes faster instead.
      const int fits = (distance + 4 * (speed - 1) * rows - 1) / (4 * (speed - 1) * rows);
      a.effect(firstRow + n.start, chLead, effectPortamento, static_cast<std::uint8_t>(std::max(slideSpeed, fits)));
      for (int r = 1; r < rows; ++r) a.effect(firstRow + n.start + r, chLead, effectPortamento, 0x00);
    }
    const int onset = std::max(slideRows, n.rows >= 12 ? 6 : n.rows >= 8 ? 4 : 3);
    for (int r = onset; r < n.rows; ++r) {
      // Speed 4 throughout; depth 2 on the shorter notes, 3 on the longer, 4 in the second half of the longest.
      const int depth = n.rows >= 12 ? (2 * r >= n.rows ? 4 : 3) : n.rows >= 8 ? 3 : 2;
      a.effect(firstRow + n.start + r, chLead, effectVibrato, static_cast<std::uint8_t>(0x40 | depth));
    }
  }
}

// The pad's notes under rows `from`..`to` of a section.
std::vector<int> padUnder(const cSection& s, int from, int to) {
  std::vector<int> notes;
  for (int bar = from / rowsPerBar; bar <= (to - 1) / rowsPerBar && bar < 4; ++bar)
    for (int n : chordNamed(s.chords[bar]).pad) notes.push_back(n + s.transpose);
  return notes;
}

// The harmony voice under the lead: on the beats the nearest chord tone below the lead; between them
// the scale's third below, where that does not rub against the pad; a rest where neither fits.
void writeHarmony(cArranger& a, int first, const cSection& s) {
  for (const cMelodyNote& n : phrase(s.lead)) {
    if (n.note == 0) {
      a.keyOff(first + n.start, chLead2);
      continue;
    }
    const int lead = n.note + s.transpose;
    const std::vector<int> pad = padUnder(s, n.start, n.start + n.rows);
    int note = diatonicShift(n.note, -2) + s.transpose;
    const bool rubs = std::any_of(pad.begin(), pad.end(), [&](int p) { return clashes(note, p); });
    if (n.start % 4 == 0 || rubs) note = chordToneBelow(lead, pad);
    if (note == 0) {
      a.keyOff(first + n.start, chLead2);
      continue;
    }
    a.note(first + n.start, chLead2, note, insLead, s.leadLevel * 0.62);
    a.effect(first + n.start, chLead2, effectPanning, 0x58);
  }
}

// The lead's echo, a dotted eighth late and softer; a note that would rub against the lead or the
// chord it falls on is left out.
void writeEcho(cArranger& a, int first, const cSection& s, bool releaseAtEnd) {
  const std::vector<cMelodyNote> notes = phrase(s.lead);
  const auto leadAt = [&](int row) {
    for (const cMelodyNote& n : notes)
      if (row >= n.start && row < n.start + n.rows) return n.note;
    return 0;
  };
  for (const cMelodyNote& n : notes) {
    const int at = n.start + echoDelay;
    bool rubs = false;
    for (int row = at; row < at + n.rows && n.note != 0; ++row) {
      const int lead = leadAt(row);
      rubs = rubs || (lead != 0 && clashes(lead, n.note));
    }
    for (int p : padUnder(s, std::min(at, rowsPerOrder - 1), std::min(at + n.rows, rowsPerOrder)))
      rubs = rubs || (n.note != 0 && clashes(p - s.transpose, n.note));
    if (n.note == 0 || rubs)
      a.keyOff(first + at, chLead2);
    else
      a.note(first + at, chLead2, n.note + s.transpose, insLead, s.leadLevel * 0.5);
  }
  if (releaseAtEnd) a.keyOffIfFree(first + rowsPerOrder + echoDelay, chLead2);
}

void writeLead(cArranger& a, int order, const cSection& s, const cSection* next) {
  const int first = order * rowsPerOrder;
  if (!s.keys.empty()) writeMelody(a, first, chKeys, s.keys, insKeys, s.keysLevel, s.transpose, false, false);
  if (s.lead.empty()) return;
  const bool leadGoesOn = next && !next->lead.empty();
  const bool secondGoesOn = leadGoesOn && next->lead2 != eLead2::none;
  writeMelody(a, first, chLead, s.lead, insLead, s.leadLevel, s.transpose, true, !leadGoesOn, true);
  writeLeadExpression(a, first, s.lead);
  if (!s.pickup.empty()) {
    // Written over the end of the order before, whatever the lead held there; its notes are as written.
    const std::vector<cMelodyNote> pickup = parseMelody(s.pickup);
    const int from = first - (pickup.back().start + pickup.back().rows);
    a.keyOff(from, chLead2);  // the second voice leaves the pickup to the lead
    for (int row = from; row < first; ++row) {
      a.effect(row, chLead, 0, 0);
      if (row > from) a.clear(row, chLead2);
    }
    for (const cMelodyNote& n : pickup)
      if (n.note != 0) a.note(from + n.start, chLead, n.note, insLead, s.leadLevel * 0.8);
  }
  if (s.lead2 == eLead2::echo) {
    writeEcho(a, first, s, !secondGoesOn);
    a.effect(first + echoDelay, chLead2, effectPanning, 0xC0);  // the echo answers from the right
  } else if (s.lead2 == eLead2::harmony) {
    writeHarmony(a, first, s);
    // Held into an order whose chord it may not belong to only where the harmony goes on from there.
    if (!(leadGoesOn && next->lead2 == eLead2::harmony)) a.keyOffIfFree(first + rowsPerOrder, chLead2);
  }
}

// Each order is its own pattern, so each can carry its own tempo. Every order names the tempo it
// starts at, so that it plays in time when started on its own; the tempo moves only at bar lines.
void writeTempo(cArranger& a, const std::vector<cOrderTempo>& plan) {
  int inForce = 0;
  for (int order = 0; order < orderCount; ++order) {
    for (int bar = 0; bar < 4; ++bar) {
      const int bpm = plan[order].barBpm[bar];
      if (bar == 0 || bpm != inForce)
        a.effect(order * rowsPerOrder + bar * rowsPerBar, chKick, effectTempo, static_cast<std::uint8_t>(bpm));
      inForce = bpm;
    }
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
  const std::vector<cOrderTempo> plan = planTempo(wantedOrderStarts(), rowsPerOrder / rowsPerBar, rowsPerBar, speed, playerRate);
  const double barSeconds = plainOrderSeconds / 4;

  cArranger a;
  std::array<int, 3> heldPad{};
  int heldPadLevel = -1;
  for (int order = 0; order < orderCount; ++order) {
    const cSection& s = sections()[order];
    writeDrums(a, order, s);
    writeBass(a, order, s, order + 1 < orderCount ? &sections()[order + 1] : nullptr);
    writePad(a, order, s, order + 1 < orderCount ? &sections()[order + 1] : nullptr, heldPad, heldPadLevel);
    writeArp(a, order, s);
    writeLead(a, order, s, order + 1 < orderCount ? &sections()[order + 1] : nullptr);
  }
  writeTempo(a, plan);

  cXmModule m;
  m.name = "Brokvarns designdemo";
  m.trackerName = "brokvarn datagen";
  m.channels = channelCount;
  m.speed = speed;
  m.tempo = plan.front().barBpm.front();
  m.restart = orderCount - 1;
  m.patterns = a.take();
  for (int order = 0; order < orderCount; ++order) m.orders.push_back(static_cast<std::uint8_t>(order));
  m.instruments = makeInstruments(barSeconds);
  return m;
}
