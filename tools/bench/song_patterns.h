// What a song's pattern data holds, read through libopenmpt in the order the song plays its
// patterns: notes, the channels and orders each instrument plays in, and the kinds of effect used.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

#include <map>
#include <set>
#include <string>

struct cSongPatterns {
  long notes = 0;                                // note cells (key offs not counted)
  std::set<int> channelsWithNotes;
  std::map<std::string, std::set<int>> channelsOf;  // instrument name -> channels it plays on
  std::map<std::string, std::set<int>> ordersOf;    // instrument name -> orders it plays in
  std::set<std::string> effectKinds;  // XM effect letters: "3", "A", "E", ...
  std::set<std::string> extendedKinds;  // E commands by their sub-command: "E9", "ED", ...
};

cSongPatterns readPatterns(openmpt::module& module);
