// What the show must print about one damaged file, and how the program must end.
#pragma once

#include "damage.h"
#include "show_data.h"

#include <string>
#include <vector>

struct cExpectedOutcome {
  int status = 0;                    // the program's exit status
  std::string soundError;            // for status 1: the sound library's line, the last one printed
  std::vector<std::string> blocks;   // runs of whole lines that must appear, in this order
  std::vector<std::string> absent;   // lines that must not appear
  std::vector<std::string> endings;  // one of these lines must follow the last block (a cut model)
};

// `intactHead` holds the first bytes of the undamaged file (a picture's header), `damagedHead` the
// first bytes of what was left of it.
cExpectedOutcome expectedOutcome(const cDataFile& file, eDamage damage, const std::string& intactHead,
                                 const std::string& damagedHead);
// No sound device: nothing is loaded, status 1.
cExpectedOutcome expectedWithoutSoundDevice();
