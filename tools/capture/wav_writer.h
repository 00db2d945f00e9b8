// A 16-bit PCM WAV file written as the samples come: the header's sizes are filled in by finish().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class cWavWriter {
 public:
  cWavWriter() = default;
  ~cWavWriter();
  cWavWriter(const cWavWriter&) = delete;
  cWavWriter& operator=(const cWavWriter&) = delete;

  // Creates the file; false with the reason in `error`.
  bool open(const std::string& path, int rate, int channels, std::string& error);
  // Writes to an open, empty file (a descriptor of its own is kept); `name` is for messages.
  bool open(int fd, const std::string& name, int rate, int channels, std::string& error);
  // Interleaved samples, `frames` of them per channel; written little-endian.
  void write(const std::int16_t* samples, std::size_t frames);
  // Writes the sizes into the header and closes; false when any write failed.
  bool finish(std::string& error);

 private:
  void start(std::FILE* file, const std::string& name, int rate, int channels);

  std::FILE* file_ = nullptr;
  std::string path_;
  int rate_ = 44100;
  int channels_ = 2;
  std::uint64_t dataBytes_ = 0;
  bool failed_ = false;
};
