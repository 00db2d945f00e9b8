/*
 * Decodes numbers and names from an in-memory byte span through one cursor. The numeric readers
 * get their bytes from take, which checks bounds and sets the state flags, while readName and skip
 * move the cursor themselves.
 */
#include "chunk_stream.h"

#include <bit>

const std::uint8_t* cChunkStream::take(std::size_t n) {
  if (!good()) return nullptr;
  // Subtracting cannot wrap, as position_ never passes the size; position_ + n could for a huge n.
  if (bytes_.size() - position_ < n) {
    position_ = bytes_.size();
    eof_ = true;
    failed_ = true;
    return nullptr;
  }
  const std::uint8_t* at = bytes_.data() + position_;
  position_ += n;
  return at;
}

std::uint16_t cChunkStream::readU16() {
  const std::uint8_t* p = take(2);
  if (p == nullptr) return 0;
  // Low byte first: 0x10, 0x41 gives 0x4110.
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t cChunkStream::readU32() {
  const std::uint8_t* p = take(4);
  if (p == nullptr) return 0;
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t cChunkStream::readI32() { return static_cast<std::int32_t>(readU32()); }

float cChunkStream::readFloat() { return std::bit_cast<float>(readU32()); }

std::string cChunkStream::readName() {
  std::string name;
  if (!good()) {
    failed_ = true;
    return name;
  }
  while (true) {
    if (position_ == bytes_.size()) {
      eof_ = true;
      // A name cut off by the end of the data is returned, yet good() is false either way.
      if (name.empty()) failed_ = true;
      return name;
    }
    const char c = static_cast<char>(bytes_[position_]);
    if (c == '\0') {
      ++position_;
      return name;
    }
    // Tested after the NUL check, so exactly 254 characters plus NUL still succeed.
    if (name.size() == maxNameLength) {
      failed_ = true;
      return name;
    }
    name.push_back(c);
    ++position_;
  }
}

void cChunkStream::skip(std::size_t n) {
  if (!good()) return;
  if (bytes_.size() - position_ < n) {
    position_ = bytes_.size();
    eof_ = true;
    return;
  }
  position_ += n;
}
