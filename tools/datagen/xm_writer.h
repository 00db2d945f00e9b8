// Writes FastTracker 2 extended modules (XM, version 0x0104): the header with the order table, packed
// patterns, then instruments with one 16-bit sample each, stored as deltas. Little-endian throughout.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Note numbers: 1 is C-0, 49 is C-4, 58 is A-4; 97 releases the note (key off); 0 is no note.
inline constexpr std::uint8_t xmKeyOff = 97;

struct cXmCell {
  std::uint8_t note = 0;
  std::uint8_t instrument = 0;  // 1-based; 0 keeps the channel's instrument
  std::uint8_t volume = 0;      // volume column: 0x10 + 0..64 sets the volume, 0 is empty
  std::uint8_t effect = 0;
  std::uint8_t param = 0;

  bool empty() const { return note == 0 && instrument == 0 && volume == 0 && effect == 0 && param == 0; }
};

struct cXmPattern {
  int rows = 64;
  int channels = 0;
  std::vector<cXmCell> cells;  // row by row, `channels` cells a row

  cXmPattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount), cells(static_cast<std::size_t>(rowCount) * channelCount) {}
  cXmCell& at(int row, int channel) { return cells[static_cast<std::size_t>(row) * channels + channel]; }
  const cXmCell& at(int row, int channel) const {
    return cells[static_cast<std::size_t>(row) * channels + channel];
  }
};

// Envelope points are (tick, value 0..64); at most 12.
struct cXmEnvelope {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> points;
  int sustain = -1;  // point index, or -1 for none
  int loopStart = -1;
  int loopEnd = -1;
};

enum class eXmLoop : std::uint8_t { none = 0, forward = 1, pingPong = 2 };

struct cXmSample {
  std::string name;
  std::vector<std::int16_t> data;
  eXmLoop loop = eXmLoop::none;
  std::uint32_t loopStart = 0;   // in sample frames
  std::uint32_t loopLength = 0;  // in sample frames
  std::uint8_t volume = 64;
  std::int8_t finetune = 0;
  std::uint8_t panning = 128;  // 0 left .. 255 right
  std::int8_t relativeNote = 0;
};

struct cXmInstrument {
  std::string name;
  cXmSample sample;
  cXmEnvelope volumeEnvelope;  // off when it has no points
  std::uint16_t fadeout = 0;   // volume taken off per tick after key off, out of 32768
  std::uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
};

struct cXmModule {
  std::string name;
  std::string trackerName;
  int channels = 2;
  int speed = 6;    // ticks per row
  int tempo = 125;  // BPM: a tick lasts 2.5 / tempo seconds
  int restart = 0;
  bool linearFrequencies = true;
  std::vector<std::uint8_t> orders;  // pattern numbers
  std::vector<cXmPattern> patterns;
  std::vector<cXmInstrument> instruments;
};

// Throws std::invalid_argument for a module the format cannot hold (more than 256 orders or
// patterns, 128 instruments or 12 envelope points, a packed pattern over 65535 bytes).
std::vector<std::uint8_t> encodeXm(const cXmModule& module);
