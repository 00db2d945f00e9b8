// A growing byte buffer with little-endian writes: every file format written here (BMP, 3DS, XM)
// stores its multi-byte fields little-endian, whatever the host's byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class cByteBuffer {
 public:
  void u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
  void u16(std::uint32_t v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void s16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
  }
  // Exactly `width` bytes: the text, cut or padded with NULs.
  void fixedText(std::string_view text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) u8(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
  }
  // The text and its terminating NUL.
  void cString(std::string_view text) {
    fixedText(text, text.size());
    u8(0);
  }
  void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

  // Overwrites a field written earlier, for sizes known only afterwards.
  void patchU16(std::size_t at, std::uint32_t v) {
    bytes_[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  void patchU32(std::size_t at, std::uint32_t v) {
    patchU16(at, v & 0xFFFF);
    patchU16(at + 2, v >> 16);
  }

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};
