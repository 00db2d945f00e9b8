// How a song is written, read from its patterns as a tracker plays them (speed, tempo, tone
// portamento per tick): where the tempo changes, whether each slide reaches its note, and how long
// two pitched voices a semitone apart sound together.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

#include <set>
#include <string>
#include <vector>

struct cTempoStep {
  int order = 0, row = 0;
  int from = 0, to = 0;  // BPM
};

struct cSlide {
  int order = 0, row = 0, channel = 0;
  double shortBy = 0;  // semitones still to go when the note ends; 0 when it arrived
};

// A moment where two voices on different channels sound a semitone apart in pitch class: a minor
// second, a major seventh, a minor ninth and so on.
struct cClash {
  int order = 0, row = 0;
  int channelA = 0, channelB = 0;
  int noteA = 0, noteB = 0;  // XM note numbers
};

struct cSongCraft {
  std::vector<double> rowStarts;  // seconds, one per row in play order, and the end of the last row
  std::vector<int> orderOfRow, rowInOrder;
  std::vector<cTempoStep> tempoSteps;  // changes of the tempo in force
  std::vector<cSlide> slides;          // every note a tone portamento slides to
  double clashSeconds = 0;             // time during which at least one clash sounds
  std::vector<cClash> newClashes;      // clashes that were not there on the row before
  std::vector<cClash> clashes;         // every clash on every row

  double seconds() const { return rowStarts.empty() ? 0.0 : rowStarts.back(); }
};

// `pitched` names the instruments whose notes count as pitches; a plucked or struck one is heard for
// `heardRows` rows after its note unless another note or a key off comes first.
struct cPitchedInstrument {
  std::string name;
  int heardRows = 1 << 20;
};

cSongCraft readCraft(openmpt::module& module, const std::vector<cPitchedInstrument>& pitched);
