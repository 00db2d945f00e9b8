/*
 * Packs synthesised sounds as XM instruments. oneShot sets up the sample with a flat envelope,
 * looped adds a loop to that, and makeInstruments then reshapes the envelopes of the pitched
 * voices. The order of the list is a contract: position plus one must equal the number in
 * eInstrument, so an insertion has to be made in both places.
 */
#include "instruments.h"

#include "synth.h"

namespace {

cXmInstrument oneShot(const char* name, const std::vector<float>& sound, std::uint8_t volume,
                      std::uint8_t panning, int rootNote = 49) {
  cXmInstrument ins;
  ins.name = name;
  ins.sample.name = name;
  ins.sample.data = toPcm16(sound);
  ins.sample.volume = volume;
  ins.sample.panning = panning;
  ins.sample.relativeNote = static_cast<std::int8_t>(relativeNoteFor(rootNote));
  // Full volume while the sample plays; a key off (which the song never sends to drums) would end it
  // within a few ticks.
  ins.volumeEnvelope.points = {{0, 64}, {1, 64}};
  // An index into the points: the envelope waits there until key off.
  ins.volumeEnvelope.sustain = 1;
  ins.fadeout = 0x1000;
  return ins;
}

cXmInstrument looped(const char* name, const std::vector<float>& sound, std::uint8_t volume,
                     std::uint8_t panning, int rootNote) {
  cXmInstrument ins = oneShot(name, sound, volume, panning, rootNote);
  ins.sample.loop = eXmLoop::forward;
  ins.sample.loopStart = 0;
  // The loop spans the whole sample, so the end of the sound must join its beginning smoothly.
  ins.sample.loopLength = static_cast<std::uint32_t>(ins.sample.data.size());
  return ins;
}

}  // namespace

std::vector<cXmInstrument> makeInstruments(double barSeconds) {
  std::vector<cXmInstrument> list;
  list.push_back(oneShot("kick", synthKick(), 64, 128));
  list.push_back(oneShot("snare", synthSnare(), 50, 120));
  list.push_back(oneShot("closed hat", synthClosedHat(), 30, 176));
  list.push_back(oneShot("open hat", synthOpenHat(), 26, 188));
  list.push_back(oneShot("crash", synthCrash(), 34, 84));
  list.push_back(oneShot("tom", synthTom(), 50, 110));
  list.push_back(oneShot("swell", synthSwell(barSeconds), 30, 170));
  list.push_back(oneShot("riser", synthRiser(2 * barSeconds), 30, 128));

  cXmInstrument bass = looped("bass", synthBass(), 50, 128, bassRoot);
  // Drops from 64 to 52 by tick 6 and to 44 by tick 24, where sustain index 2 holds it.
  bass.volumeEnvelope.points = {{0, 64}, {6, 52}, {24, 44}};
  bass.volumeEnvelope.sustain = 2;
  bass.fadeout = 0x0C00;
  list.push_back(bass);

  cXmInstrument pad = looped("pad", synthPad(), 28, 128, padRoot);
  pad.volumeEnvelope.points = {{0, 0}, {30, 56}, {70, 64}, {150, 50}};
  pad.volumeEnvelope.sustain = 3;
  // The fade-out is taken off at every tick, so this small value lets the pad ring on over ten
  // times as long as the bass after key off.
  pad.fadeout = 0x0120;
  list.push_back(pad);

  cXmInstrument lead = looped("lead", synthLead(), 34, 128, leadRoot);
  lead.volumeEnvelope.points = {{0, 0}, {2, 64}, {12, 50}};
  lead.volumeEnvelope.sustain = 2;
  lead.fadeout = 0x0500;
  lead.vibratoType = 0;  // sine
  // Brings the vibrato in gradually, so short notes stay almost steady.
  lead.vibratoSweep = 48;
  lead.vibratoDepth = 3;
  lead.vibratoRate = 14;
  list.push_back(lead);

  cXmInstrument pluck = oneShot("pluck", synthPluck(), 34, 96, pluckRoot);
  pluck.volumeEnvelope.points = {{0, 64}, {6, 46}, {80, 0}};
  // No sustain point: the envelope runs on to 0 at tick 80 without waiting for a key off, so the
  // note dies away by itself.
  pluck.volumeEnvelope.sustain = -1;
  list.push_back(pluck);

  cXmInstrument keys = oneShot("keys", synthKeys(), 40, 100, keysRoot);
  keys.volumeEnvelope.points = {{0, 64}, {40, 40}, {140, 0}};
  keys.volumeEnvelope.sustain = -1;
  list.push_back(keys);
  return list;
}
