// The melody notation the song is written in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "melody.h"

namespace {

TEST(Melody, NoteNamesAreTrackerNotes) {
  struct cCase {
    const char* name;
    int note;
  };
  const cCase cases[] = {{"c0", 1}, {"c4", 49}, {"a4", 58}, {"g#5", 69}, {"bb3", 47}, {"b3", 48}, {"b7", 96}};
  for (const cCase& c : cases) EXPECT_EQ(noteNumber(c.name), c.note) << c.name;
}

TEST(Melody, NotesFollowEachOtherAcrossBars) {
  const std::vector<cMelodyNote> notes = parseMelody("a4:3 c5:1 | -:4 |e5:8");
  ASSERT_EQ(notes.size(), 4u);
  const int starts[] = {0, 3, 4, 8};
  const int lengths[] = {3, 1, 4, 8};
  const int pitches[] = {58, 61, 0, 65};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(notes[i].start, starts[i]) << i;
    EXPECT_EQ(notes[i].rows, lengths[i]) << i;
    EXPECT_EQ(notes[i].note, pitches[i]) << i;
  }
}

TEST(Melody, BadTokensAreRefused) {
  for (const char* bad : {"h4:2", "c4", "c4:0", "c:2", "c4:x", "c9:1", "cb0:1"})
    EXPECT_THROW(parseMelody(bad), std::invalid_argument) << bad;
}

TEST(Melody, HarmonyMovesAlongTheMinorScale) {
  struct cCase {
    const char* from;
    int steps;
    const char* to;
  };
  // A third below in A minor: major or minor as the scale has it.
  const cCase cases[] = {{"a4", -2, "f4"}, {"c5", -2, "a4"}, {"e5", -2, "c5"}, {"b4", -2, "g4"},
                         {"d5", -2, "b4"}, {"g#5", -2, "e5"}, {"c4", 2, "e4"}, {"g4", 1, "a4"}};
  for (const cCase& c : cases)
    EXPECT_EQ(diatonicShift(noteNumber(c.from), c.steps), noteNumber(c.to)) << c.from << " by " << c.steps;
}

TEST(Melody, HarmonyTakesTheNearestChordToneAThirdToASixthBelow) {
  struct cCase {
    const char* lead;
    std::vector<const char*> chord;
    const char* below;  // "" for none
  };
  const cCase cases[] = {
      {"e5", {"a3", "c4", "e4"}, "c5"},   // a chord tone: the next one down
      {"b4", {"a3", "c4", "e4"}, "e4"},   // A a tone under is too close: the fourth below
      {"f5", {"g#3", "b3", "e4"}, "g#4"}, // E under F would be a semitone, B a tritone: the sixth
      {"d5", {"g3", "b3", "d4"}, "b4"},
      {"c5", {"c4"}, ""},                 // only the octave: no harmony
  };
  for (const cCase& c : cases) {
    std::vector<int> chord;
    for (const char* n : c.chord) chord.push_back(noteNumber(n));
    const int want = *c.below ? noteNumber(c.below) : 0;
    EXPECT_EQ(chordToneBelow(noteNumber(c.lead), chord), want) << c.lead;
  }
}

TEST(Melody, SemitonesAndTritonesClashInAnyOctave) {
  const int c4 = noteNumber("c4");
  for (int apart : {1, 11, 13, 6, 18, -1, -6}) EXPECT_TRUE(clashes(c4, c4 + apart)) << apart;
  for (int apart : {0, 3, 4, 5, 7, 12, 24, -5}) EXPECT_FALSE(clashes(c4, c4 + apart)) << apart;
}

}  // namespace
