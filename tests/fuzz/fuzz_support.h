// Pieces the fuzz targets share: standard output swallowed (the readers print a line or more per
// input), and the input as a file the readers can open by name.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

// Swallows what is written but still makes the writers format it.
class cDiscard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Sends std::cout to a cDiscard for the rest of the run.
inline void discardStandardOutput() {
  static cDiscard discard;
  std::cout.rdbuf(&discard);
}

// An in-memory file, rewritten for every input and opened by its /proc/self/fd name, so the
// readers take their own path (open, seek, read, close) without touching the disk.
class cInputFile {
 public:
  cInputFile() : fd_(memfd_create("fuzz-input", 0)) {
    if (fd_ < 0) std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~cInputFile() { close(fd_); }
  cInputFile(const cInputFile&) = delete;
  cInputFile& operator=(const cInputFile&) = delete;

  void write(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }
  const char* path() const { return path_.c_str(); }

 private:
  int fd_;
  std::string path_;
};
