/*
 * Writes 16-bit PCM samples to a WAV file whose length is not known until the end. Both open()
 * overloads pass their stream to start(), which puts down a 44-byte header with a data size of 0;
 * write() then appends samples and counts their bytes. finish() rewrites the header with the real
 * size and closes the file, while the destructor alone leaves the sizes unfilled. A failure is
 * kept in failed_, which turns later writes into no-ops until finish() reports it.
 */
#include "wav_writer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Storing byte by byte, low one first, gives little-endian output whatever the host's byte order.
void put16(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* at, std::uint32_t v) {
  put16(at, v & 0xffffu);
  put16(at + 2, v >> 16);
}

// RIFF header of a PCM file with `dataBytes` of samples.
void header(std::uint8_t (&h)[44], int rate, int channels, std::uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 10 stereo frames make 40 data bytes, a 84-byte
  // file and 76 here.
  put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, static_cast<std::uint32_t>(channels));
  put32(h + 24, static_cast<std::uint32_t>(rate));
  put32(h + 28, static_cast<std::uint32_t>(rate * channels * 2));
  put16(h + 32, static_cast<std::uint32_t>(channels * 2));
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, dataBytes);
}

}  // namespace

cWavWriter::~cWavWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool cWavWriter::open(const std::string& path, int rate, int channels, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  start(file, path, rate, channels);
  return true;
}

bool cWavWriter::open(int fd, const std::string& name, int rate, int channels, std::string& error) {
  // A copy of the descriptor: the file's owner closes its own.
  const int copy = dup(fd);
  std::FILE* file = copy >= 0 ? fdopen(copy, "wb") : nullptr;
  if (file == nullptr) {
    // The message is built before close(), which may change errno.
    error = "cannot write " + name + ": " + std::strerror(errno);
    if (copy >= 0) close(copy);
    return false;
  }
  start(file, name, rate, channels);
  return true;
}

void cWavWriter::start(std::FILE* file, const std::string& name, int rate, int channels) {
  file_ = file;
  path_ = name;
  rate_ = rate;
  channels_ = channels;
  dataBytes_ = 0;
  std::uint8_t h[44];
  header(h, rate, channels, 0);
  failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
}

void cWavWriter::write(const std::int16_t* samples, std::size_t frames) {
  if (file_ == nullptr || failed_) return;
  const std::size_t count = frames * static_cast<std::size_t>(channels_);
  std::vector<std::uint8_t> bytes(count * 2);
  // The cast keeps the bit pattern: -2 becomes 0xfffe, stored as fe ff.
  for (std::size_t i = 0; i < count; ++i) put16(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]));
  failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
  dataBytes_ += bytes.size();
}

bool cWavWriter::finish(std::string& error) {
  if (file_ == nullptr) {
    error = "no file open";
    return false;
  }
  // The RIFF sizes are 32 bits; a longer recording cannot be described.
  if (dataBytes_ > 0xffffffffull - 36) failed_ = true;
  std::uint8_t h[44];
  header(h, rate_, channels_, static_cast<std::uint32_t>(dataBytes_));
  // The new header has the same 44 bytes as the first, so the samples after it stay untouched.
  if (!failed_) failed_ = std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h;
  // Closing flushes what is still buffered, so a write error may show up only here.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (failed_ || !closed) {
    error = "cannot write " + path_;
    return false;
  }
  return true;
}
