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

}  // namespace
