#include "test_song.h"

#include <cstring>
#include <fstream>

namespace {

class cWriter {
 public:
  void u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void u16(unsigned v) { u8(v & 0xFF), u8(v >> 8); }
  void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
  void text(const char* s, std::size_t width) {
    const std::size_t n = std::strlen(s);
    for (std::size_t i = 0; i < width; ++i) u8(i < n ? static_cast<unsigned char>(s[i]) : 0);
  }
  void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  std::vector<std::uint8_t> bytes;
};

}  // namespace

double testSongOrderSeconds(const cTestSongShape& shape) {
  return shape.rows * shape.speed * 2.5 / shape.bpm;
}

std::vector<std::uint8_t> makeTestSong(const cTestSongShape& shape) {
  cWriter w;
  w.text("Extended Module: ", 17);
  w.text("test song", 20);
  w.u8(0x1A);
  w.text("designdemo tests", 20);
  w.u16(0x0104);
  w.u32(276);  // header size, counted from this field
  w.u16(static_cast<unsigned>(shape.orders));
  w.u16(static_cast<unsigned>(shape.restart));
  w.u16(1);  // channels
  w.u16(static_cast<unsigned>(shape.orders));  // one pattern per order
  w.u16(1);  // instruments
  w.u16(1);  // linear frequency table
  w.u16(static_cast<unsigned>(shape.speed));
  w.u16(static_cast<unsigned>(shape.bpm));
  for (int i = 0; i < 256; ++i) w.u8(i < shape.orders ? static_cast<unsigned>(i) : 0);

  for (int p = 0; p < shape.orders; ++p) {
    w.u32(9);
    w.u8(0);  // packing type
    w.u16(static_cast<unsigned>(shape.rows));
    const std::size_t sizeAt = w.bytes.size();
    w.u16(0);
    const std::size_t dataAt = w.bytes.size();
    for (int r = 0; r < shape.rows; ++r) {
      w.u8(0x80 | 0x01 | 0x02);  // packed: note and instrument follow
      w.u8(static_cast<unsigned>(49 + (p * 2 + r) % 12));  // around C-4, a new pitch per order
      w.u8(1);
    }
    const std::size_t size = w.bytes.size() - dataAt;
    w.bytes[sizeAt] = static_cast<std::uint8_t>(size & 0xFF);
    w.bytes[sizeAt + 1] = static_cast<std::uint8_t>(size >> 8);
  }

  // Instrument 1: one 8-bit looped square wave.
  w.u32(263);
  w.text("square", 22);
  w.u8(0);
  w.u16(1);
  w.u32(40);     // sample header size
  w.zeros(96);   // every note plays sample 0
  w.zeros(96);   // envelopes, unused
  w.zeros(14);   // envelope counts, sustain and loop points, types, vibrato
  w.u16(0);      // fadeout
  w.zeros(22);
  constexpr int sampleLength = 32;
  w.u32(sampleLength);
  w.u32(0);              // loop start
  w.u32(sampleLength);   // loop length
  w.u8(40);              // volume
  w.u8(0);               // finetune
  w.u8(1);               // forward loop, 8-bit
  w.u8(128);             // panning
  w.u8(0);               // relative note
  w.u8(0);
  w.text("square", 22);
  int previous = 0;
  for (int i = 0; i < sampleLength; ++i) {
    const int value = i < sampleLength / 2 ? 48 : -48;
    w.u8(static_cast<unsigned>((value - previous) & 0xFF));  // samples are stored as deltas
    previous = value;
  }
  return w.bytes;
}

bool writeTestSong(const std::string& path, const cTestSongShape& shape) {
  const std::vector<std::uint8_t> bytes = makeTestSong(shape);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
