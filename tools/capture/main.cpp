// Renders frames of the show off screen: the program's own start-up and frame step, with the elapsed
// time and the song's order given or computed instead of measured, and a framebuffer instead of the
// window. Standard output carries the program's own lines; standard error the tool's.
// GL errors are looked up after start-up and after every frame (the program itself never asks): each
// one is named on standard error, the frames are still written, and the exit status is 1.
#include "capture_args.h"
#include "data_folder.h"
#include "demo.h"
#include "egl_framebuffer.h"
#include "png_writer.h"
#include "show_modes.h"
#include "window.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

int captureFrames(const cCaptureArgs& args, cEglFramebuffer& framebuffer, bool clean) {
  std::string error;
  for (const cFrameRequest& frame : args.frames) {
    renderFrame(frame.time, [&frame] { return frame.order; });
    const std::vector<std::uint8_t> pixels = framebuffer.readRgb();
    char when[64];
    std::snprintf(when, sizeof when, " (time %g, order %d)", frame.time, frame.order);
    clean = reportGlErrors("in " + frame.output + when) && clean;
    if (!writePng(frame.output, framebuffer.width(), framebuffer.height(), pixels, error)) {
      return captureFailure("cannot write " + frame.output + ": " + error);
    }
  }
  return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Installed, the tool is designdemo-capture: its usage and messages say so.
  if (argc > 0) setToolName(std::filesystem::path(argv[0]).filename().string());
  cCaptureArgs args;
  std::string error;
  if (!parseCaptureArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
    std::fprintf(stderr, "%s: %s\n%s\n", toolName().c_str(), error.c_str(), captureUsage(toolName()).c_str());
    return 2;
  }
  if (args.help) {
    std::fputs(captureHelp(toolName()).c_str(), stdout);
    return 0;
  }
  if (!args.workDir.empty()) {
    std::error_code code;
    std::filesystem::current_path(args.workDir, code);
    if (code) return captureFailure("cannot enter " + args.workDir + ": " + code.message());
  }
  // No Data/ at all is the wrong folder, not missing files (those draw as the program draws them).
  {
    std::error_code code;
    if (!std::filesystem::is_directory("Data", code)) {
      return captureFailure(noDataFolderMessage(std::filesystem::current_path(code).string(), installedDataFolder()));
    }
  }

  cEglFramebuffer framebuffer(args.width, args.height);
  if (!framebuffer.ok()) return captureFailure("no off-screen GL: " + framebuffer.error());
  initGLState(static_cast<unsigned>(args.width), static_cast<unsigned>(args.height));
  initShow();
  const bool clean = reportGlErrors("during start-up");

  int status = 0;
  switch (args.mode) {
    case eCaptureMode::frames:
      return captureFrames(args, framebuffer, clean);
    case eCaptureMode::video:
      status = captureVideo(args, framebuffer);
      break;
    case eCaptureMode::sheet:
      status = captureSheet(args, framebuffer);
      break;
    case eCaptureMode::show:
      status = captureShowFrames(args, framebuffer);
      break;
  }
  return status == 0 && !clean ? 1 : status;
}
