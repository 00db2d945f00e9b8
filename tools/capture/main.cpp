// Renders frames of the show off screen and writes them as PNG files: the program's own start-up
// and frame step, with the elapsed time and the song's order given instead of measured, and a
// framebuffer instead of the window. Standard output carries the program's own lines.
// GL errors are looked up after start-up and after every frame (the program itself never asks): each
// one is named on standard error, the frames are still written, and the exit status is 1.
#include "capture_args.h"
#include "demo.h"
#include "egl_framebuffer.h"
#include "png_writer.h"
#include "window.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int width = 800;
constexpr int height = 600;

int fail(const std::string& message) {
  std::cout.flush();
  std::fprintf(stderr, "capture: %s\n", message.c_str());
  return 1;
}

// Names every GL error flag raised since the last look, after `when`; true when there was none.
bool reportGlErrors(const std::string& when) {
  bool clean = true;
  // Each flag is reported once; the bound only guards against a driver that keeps answering.
  for (int i = 0; i < 16; ++i) {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) break;
    std::cout.flush();
    std::fprintf(stderr, "capture: GL error 0x%04x %s\n", code, when.c_str());
    clean = false;
  }
  return clean;
}

}  // namespace

int main(int argc, char** argv) {
  cCaptureArgs args;
  std::string error;
  if (!parseCaptureArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
    std::fprintf(stderr, "capture: %s\n%s\n", error.c_str(), captureUsage);
    return 2;
  }
  if (!args.workDir.empty()) {
    std::error_code code;
    std::filesystem::current_path(args.workDir, code);
    if (code) return fail("cannot enter " + args.workDir + ": " + code.message());
  }

  cEglFramebuffer framebuffer(width, height);
  if (!framebuffer.ok()) return fail("no off-screen GL: " + framebuffer.error());
  initGLState(width, height);
  initShow();
  bool clean = reportGlErrors("during start-up");

  for (const cFrameRequest& frame : args.frames) {
    renderFrame(frame.time, [&frame] { return frame.order; });
    const std::vector<std::uint8_t> pixels = framebuffer.readRgb();
    char when[64];
    std::snprintf(when, sizeof when, " (time %g, order %d)", frame.time, frame.order);
    clean = reportGlErrors("in " + frame.output + when) && clean;
    if (!writePng(frame.output, width, height, pixels, error)) {
      return fail("cannot write " + frame.output + ": " + error);
    }
  }
  return clean ? 0 : 1;
}
