// Renders frames of the show off screen and writes them as PNG files: the program's own start-up
// and frame step, with the elapsed time and the song's order given instead of measured, and a
// framebuffer instead of the window. Standard output carries the program's own lines.
#include "capture_args.h"
#include "demo.h"
#include "egl_framebuffer.h"
#include "png_writer.h"
#include "window.h"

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

  for (const cFrameRequest& frame : args.frames) {
    renderFrame(frame.time, [&frame] { return frame.order; });
    if (!writePng(frame.output, width, height, framebuffer.readRgb(), error)) {
      return fail("cannot write " + frame.output + ": " + error);
    }
  }
  return 0;
}
