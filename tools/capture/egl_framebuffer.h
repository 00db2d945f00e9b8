// An off-screen GL context for tests and tools: EGL on Mesa's surfaceless platform (no X server),
// a compatibility-profile context for the fixed-function pipeline, and a framebuffer object bound
// for drawing with RGB8 colour and a 24-bit depth buffer and no alpha, like the demo's window.
// While it lives and works, image/ counts a GL context as current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cEglFramebuffer {
 public:
  // Makes the context current and binds the framebuffer; ok() tells whether it worked.
  cEglFramebuffer(int width = 800, int height = 600);
  ~cEglFramebuffer();
  cEglFramebuffer(const cEglFramebuffer&) = delete;
  cEglFramebuffer& operator=(const cEglFramebuffer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The colour buffer as RGB bytes, rows top first (as a picture is viewed).
  std::vector<std::uint8_t> readRgb() const;
  // The same into `out`, reusing its storage: a video reads every frame, and fresh 1.4 MB buffers
  // cost more in page faults than the read itself.
  void readRgb(std::vector<std::uint8_t>& out) const;
  // One pixel, x from the left, y from the top.
  struct cRgb {
    int r, g, b;
  };
  cRgb pixel(int x, int y) const;

 private:
  int width_;
  int height_;
  std::string error_;
  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  mutable std::vector<std::uint8_t> bottomUp_;
};
