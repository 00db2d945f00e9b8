// Melodies written as text: space-separated "note:rows" tokens, where a note is a letter a-g, an
// optional '#' or 'b' and an octave digit ("c5", "g#4", "bb3"), or '-' for a rest; '|' marks bars
// and is only for the reader. Rows are sixteenth notes.
#pragma once

#include <string_view>
#include <vector>

struct cMelodyNote {
  int note = 0;  // XM note number (49 = C-4), 0 for a rest
  int start = 0; // row from the start of the phrase
  int rows = 0;
};

// Throws std::invalid_argument naming the token it cannot read.
std::vector<cMelodyNote> parseMelody(std::string_view text);

// An XM note number from a name such as "a4" or "f#2".
int noteNumber(std::string_view name);

// Moves a note of A natural minor by `steps` scale degrees (negative: down); notes outside the
// scale move as their lower neighbour in it.
int diatonicShift(int note, int steps);

// The nearest note below `note` whose pitch class is one of `chord`'s notes, a third to a sixth under
// it (never a tritone), so that a second voice under a melody sounds the chord; 0 when there is none.
int chordToneBelow(int note, const std::vector<int>& chord);

// Whether two notes sound a semitone (in any octave: a minor second, a major seventh, a minor ninth)
// or a tritone apart: the intervals a held chord does not take.
bool clashes(int a, int b);
