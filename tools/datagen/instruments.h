// The song's instruments: synthesised samples with their volume envelopes, fade-outs and panning.
#pragma once

#include <cstdint>
#include <vector>

#include "xm_writer.h"

// Instrument numbers as the patterns use them (1-based, as in the format).
enum eInstrument : std::uint8_t {
  insKick = 1,
  insSnare,
  insClosedHat,
  insOpenHat,
  insCrash,
  insTom,
  insSwell,
  insRiser,
  insBass,
  insPad,
  insLead,
  insPluck,
  insKeys,
};

// `barSeconds` is the length of one bar: the swell lasts one bar and the riser two, so that both
// end on the downbeat they lead into.
std::vector<cXmInstrument> makeInstruments(double barSeconds);
