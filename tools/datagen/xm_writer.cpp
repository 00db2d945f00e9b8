/*
 * Serialises a module held in memory into one byte buffer, front to back, and hands the bytes to
 * the caller. The encoder checks the table counts, then writes the header with its order table,
 * the patterns and the instruments, in that sequence. Sizes are written ahead of the data they
 * describe, so the fixed ones are constants that must match the fields written after them. Limits
 * on a single pattern or envelope are checked as it is reached, and an exception there discards
 * the partial output.
 */
#include "xm_writer.h"

#include <stdexcept>

#include "byte_buffer.h"

namespace {

constexpr int maxEnvelopePoints = 12;

void writeHeader(cByteBuffer& out, const cXmModule& m) {
  out.fixedText("Extended Module: ", 17);
  out.fixedText(m.name, 20);
  out.u8(0x1A);
  out.fixedText(m.trackerName, 20);
  out.u16(0x0104);
  // The 20 is this 4-byte field plus the eight 16-bit fields below; the 256 is the order table.
  out.u32(20 + 256);  // header size, counted from this field
  out.u16(static_cast<std::uint32_t>(m.orders.size()));
  out.u16(static_cast<std::uint32_t>(m.restart));
  out.u16(static_cast<std::uint32_t>(m.channels));
  out.u16(static_cast<std::uint32_t>(m.patterns.size()));
  out.u16(static_cast<std::uint32_t>(m.instruments.size()));
  out.u16(m.linearFrequencies ? 1 : 0);
  out.u16(static_cast<std::uint32_t>(m.speed));
  out.u16(static_cast<std::uint32_t>(m.tempo));
  // The table is written at full length whatever the song length, because the header size above
  // counts all 256 entries.
  for (std::size_t i = 0; i < 256; ++i) out.u8(i < m.orders.size() ? m.orders[i] : 0);
}

// Each cell is a flag byte (high bit set) naming the fields that follow; an empty cell is one byte.
void writePattern(cByteBuffer& out, const cXmPattern& p) {
  // Packed into its own buffer first, since the packed size has to be written before the cells.
  cByteBuffer packed;
  for (int row = 0; row < p.rows; ++row) {
    for (int channel = 0; channel < p.channels; ++channel) {
      const cXmCell& c = p.at(row, channel);
      // A note 49 with instrument 1 and nothing else gives flags 0x03, stored as 0x83, 49, 1. The
      // fields must follow in bit order, as the flags are all a reader has to tell them apart.
      const std::uint8_t flags = (c.note ? 0x01 : 0) | (c.instrument ? 0x02 : 0) | (c.volume ? 0x04 : 0) |
                                 (c.effect ? 0x08 : 0) | (c.param ? 0x10 : 0);
      packed.u8(0x80 | flags);
      if (c.note) packed.u8(c.note);
      if (c.instrument) packed.u8(c.instrument);
      if (c.volume) packed.u8(c.volume);
      if (c.effect) packed.u8(c.effect);
      if (c.param) packed.u8(c.param);
    }
  }
  if (packed.size() > 0xFFFF) throw std::invalid_argument("xm pattern packs to more than 65535 bytes");
  // 4 bytes for this field, 1 for packing, 2 for rows and 2 for packed size make 9.
  out.u32(9);  // pattern header size
  out.u8(0);   // packing type
  out.u16(static_cast<std::uint32_t>(p.rows));
  out.u16(static_cast<std::uint32_t>(packed.size()));
  out.append(packed.bytes());
}

// Unused slots are filled with zeros so that each envelope takes 48 bytes, which the fixed
// instrument header size relies on.
void writeEnvelopePoints(cByteBuffer& out, const cXmEnvelope& e) {
  for (int i = 0; i < maxEnvelopePoints; ++i) {
    const bool used = i < static_cast<int>(e.points.size());
    out.u16(used ? e.points[i].first : 0);
    out.u16(used ? e.points[i].second : 0);
  }
}

// Bit 0 turns the envelope on, bit 1 the sustain point, bit 2 the loop. An index of -1 is written
// as 0 in the header, so only these bits distinguish "none" from point 0.
std::uint8_t envelopeFlags(const cXmEnvelope& e) {
  if (e.points.empty()) return 0;
  return 0x01 | (e.sustain >= 0 ? 0x02 : 0) | (e.loopStart >= 0 ? 0x04 : 0);
}

void writeInstrument(cByteBuffer& out, const cXmInstrument& ins) {
  if (ins.volumeEnvelope.points.size() > maxEnvelopePoints)
    throw std::invalid_argument("xm envelope of " + ins.name + " has more than 12 points");
  const cXmEnvelope& vol = ins.volumeEnvelope;
  const cXmEnvelope pan;  // no panning envelope: the sample's panning holds

  // Counts everything from this field through the reserved zeros; adding or dropping a field there
  // means changing it.
  out.u32(263);  // instrument header size
  out.fixedText(ins.name, 22);
  out.u8(0);  // type
  out.u16(1);  // samples
  out.u32(40);  // sample header size
  out.zeros(96);  // every note plays sample 0
  writeEnvelopePoints(out, vol);
  writeEnvelopePoints(out, pan);
  out.u8(static_cast<std::uint32_t>(vol.points.size()));
  out.u8(0);
  out.u8(static_cast<std::uint32_t>(vol.sustain >= 0 ? vol.sustain : 0));
  out.u8(static_cast<std::uint32_t>(vol.loopStart >= 0 ? vol.loopStart : 0));
  out.u8(static_cast<std::uint32_t>(vol.loopEnd >= 0 ? vol.loopEnd : 0));
  out.u8(0);  // panning sustain, loop start, loop end
  out.u8(0);
  out.u8(0);
  out.u8(envelopeFlags(vol));
  out.u8(envelopeFlags(pan));
  out.u8(ins.vibratoType);
  out.u8(ins.vibratoSweep);
  out.u8(ins.vibratoDepth);
  out.u8(ins.vibratoRate);
  out.u16(ins.fadeout);
  out.zeros(22);  // reserved

  const cXmSample& s = ins.sample;
  const bool looped = s.loop != eXmLoop::none;
  out.u32(static_cast<std::uint32_t>(s.data.size() * 2));  // lengths count bytes: 2 per 16-bit frame
  // Loop bounds are converted from frames to bytes as well: a start of 100 is written as 200.
  out.u32(looped ? s.loopStart * 2 : 0);
  out.u32(looped ? s.loopLength * 2 : 0);
  out.u8(s.volume);
  out.u8(static_cast<std::uint8_t>(s.finetune));
  out.u8(static_cast<std::uint32_t>(s.loop) | 0x10);  // 0x10: 16-bit data
  out.u8(s.panning);
  out.u8(static_cast<std::uint8_t>(s.relativeNote));
  out.u8(0);
  out.fixedText(s.name, 22);

  // Starting from 0 stores the first frame as itself. A step from 30000 to -30000 is -60000,
  // stored as 5536; adding that back in 16 bits gives -30000 again.
  std::int16_t previous = 0;
  for (std::int16_t value : s.data) {
    out.u16(static_cast<std::uint16_t>(value - previous));  // wraps modulo 2^16, as the format expects
    previous = value;
  }
}

}  // namespace

std::vector<std::uint8_t> encodeXm(const cXmModule& module) {
  // Order entries are single bytes, so they can number at most 256 patterns, 0 to 255.
  if (module.orders.size() > 256 || module.patterns.size() > 256 || module.instruments.size() > 128)
    throw std::invalid_argument("xm module has too many orders, patterns or instruments");
  cByteBuffer out;
  writeHeader(out, module);
  for (const cXmPattern& p : module.patterns) writePattern(out, p);
  for (const cXmInstrument& ins : module.instruments) writeInstrument(out, ins);
  return out.take();
}
