/*
 * Reads melody text into numbered notes and does the interval arithmetic for further voices.
 * parseMelody eats its view from the front, one token at a time, and adds up the lengths to get
 * each start row; noteNumber and parseNumber read the parts and throw on bad text. The interval
 * functions add 12 after a remainder and reduce again, because % gives negative results for
 * negative operands.
 */
#include "melody.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int pitchClassOf(char letter) {
  switch (letter) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
  }
}

int parseNumber(std::string_view digits, std::string_view token) {
  if (digits.empty()) throw std::invalid_argument("melody token without a number: " + std::string(token));
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw std::invalid_argument("bad number in melody token: " + std::string(token));
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

int noteNumber(std::string_view name) {
  if (name.size() < 2 || pitchClassOf(name[0]) < 0) throw std::invalid_argument("bad note: " + std::string(name));
  int pitch = pitchClassOf(name[0]);
  std::string_view rest = name.substr(1);
  // The size check above guarantees this character. A 'b' here means a flat, since an octave is a
  // digit: "bb3" is B flat.
  if (rest[0] == '#' || rest[0] == 'b') {
    pitch += rest[0] == '#' ? 1 : -1;
    rest.remove_prefix(1);
  }
  // Notes count from 1: "c4" gives 48 + 0 + 1 = 49, and "b7" gives 96, the top of the range.
  const int note = 12 * parseNumber(rest, name) + pitch + 1;
  if (note < 1 || note > 96) throw std::invalid_argument("note out of range: " + std::string(name));
  return note;
}

std::vector<cMelodyNote> parseMelody(std::string_view text) {
  std::vector<cMelodyNote> notes;
  int row = 0;
  while (!text.empty()) {
    const std::size_t skip = text.find_first_not_of(" |\n");
    if (skip == std::string_view::npos) break;
    text.remove_prefix(skip);
    const std::size_t end = text.find_first_of(" |\n");
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(token.size());

    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("melody token without ':': " + std::string(token));
    const std::string_view name = token.substr(0, colon);
    const int rows = parseNumber(token.substr(colon + 1), token);
    if (rows <= 0) throw std::invalid_argument("melody note without length: " + std::string(token));
    notes.push_back({name == "-" ? 0 : noteNumber(name), row, rows});
    // Rests are stored and counted too: "a4:4 -:2 c5:2" starts at rows 0, 4 and 6.
    row += rows;
  }
  return notes;
}

int diatonicShift(int note, int steps) {
  static constexpr int scale[] = {0, 2, 3, 5, 7, 8, 10};  // A B C D E F G, from A
  const int fromA = note - 10;  // A-0 is note 10
  // Rounds down below A-0 too, so that within stays between 0 and 11 and the search for the degree
  // stops at 0 at the latest.
  int octave = fromA >= 0 ? fromA / 12 : (fromA - 11) / 12;
  const int within = fromA - 12 * octave;
  int degree = 6;
  while (scale[degree] > within) --degree;
  // C-5 is note 61: octave 4, degree 2. Three steps down give degree -1, which becomes octave 3,
  // degree 6, and so note 56, G-4.
  degree += steps;
  octave += degree >= 0 ? degree / 7 : (degree - 6) / 7;
  degree = ((degree % 7) + 7) % 7;
  return 10 + 12 * octave + scale[degree];
}

int chordToneBelow(int note, const std::vector<int>& chord) {
  // Tries the closest interval first. Only pitch classes are compared, so the octave of the
  // chord's notes does not matter: under C-5 (61), A minor gives 58, three semitones down.
  for (int below = 3; below <= 9; ++below) {
    if (below == 6) continue;
    for (int tone : chord)
      if (((note - below - tone) % 12 + 12) % 12 == 0) return note - below;
  }
  return 0;
}

bool clashes(int a, int b) {
  const int apart = ((a - b) % 12 + 12) % 12;
  // Testing both 1 and 11 makes the order of the two notes irrelevant.
  return apart == 1 || apart == 11 || apart == 6;
}
