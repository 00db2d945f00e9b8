// The bytes of a 3DS file, read front to back with the states of a standard input stream: good, end
// of data reached (a read past the end, which also fails), or failed for another reason (a name with
// no NUL within its limit). A stream that is no longer good stays so: every later read fails and
// skips do nothing. Values are little-endian; a float is an IEEE single.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class cChunkStream {
 public:
  explicit cChunkStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool good() const { return !eof_ && !failed_; }
  bool eof() const { return eof_; }

  // 0 when the value is not all there; the stream then sits at the end of the data.
  std::uint16_t readU16();
  std::uint32_t readU32();
  std::int32_t readI32();
  float readFloat();

  // A name: up to 254 characters and the NUL after them, which is consumed and not returned. With no
  // NUL within 254 characters the stream fails and the 254 characters read so far come back; at the
  // end of the data it reaches end of data with what it read.
  std::string readName();

  // Moves forward n bytes, or to the end of the data (end of data reached) when fewer are left.
  void skip(std::size_t n);

  std::size_t position() const { return position_; }

  // Where the chunk being handled ends, as its header says (possibly beyond the data); set by the
  // chunk reader before it calls a handler, so that handlers can check a count against their chunk.
  void setChunkEnd(std::size_t end) { chunkEnd_ = end; }
  // Bytes of that chunk from the current position on; 0 once past its end.
  std::size_t chunkLeft() const { return chunkEnd_ > position_ ? chunkEnd_ - position_ : 0; }

  static constexpr std::size_t maxNameLength = 254;

 private:
  // Takes n bytes, or ends the data and fails when fewer are left; null when the read failed.
  const std::uint8_t* take(std::size_t n);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  std::size_t chunkEnd_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};
