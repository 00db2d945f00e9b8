/*
 * Runs the generator and the capture tool through the shell; failures come back as false, a status
 * or an empty frame.
 */
#include "scene_frames.h"

#include "run_command.h"


#include <cstdlib>

tRgb cFrame::at(int x, int y) const {
  // In an 800-wide frame, pixel (634, 300) starts at byte 3 * 240634 = 721902.
  const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool generateData(const std::string& dir) {
  return runShell(shellQuote(DATAGEN_PATH) + " " + shellQuote(dir) + " >/dev/null") == 0;
}

cCaptureRun runCapture(const std::string& dir, const std::string& arguments) {
  // The arguments stay unquoted so that the shell splits them into words.
  const cCommandResult result =
      runCommand("cd " + shellQuote(dir) + " && " + shellQuote(CAPTURE_PATH) + " " + arguments + " 2>&1");
  return {result.status, result.output};
}

cFrame readFrame(const std::string& path) {
  cFrame frame;
  std::string error;
  if (!magickReadRgb(path, frame.width, frame.height, frame.rgb, error)) frame = {};
  return frame;
}
