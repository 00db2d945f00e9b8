#include "scene_frames.h"

#include <sys/wait.h>

#include <cstdio>

tRgb cFrame::at(int x, int y) const {
  const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool generateData(const std::string& dir) {
  return std::system((std::string(DATAGEN_PATH) + " '" + dir + "' >/dev/null").c_str()) == 0;
}

cCaptureRun runCapture(const std::string& dir, const std::string& arguments) {
  cCaptureRun run;
  FILE* pipe = popen(("cd '" + dir + "' && " CAPTURE_PATH " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

cFrame readFrame(const std::string& path) {
  cFrame frame;
  std::string error;
  if (!magickReadRgb(path, frame.width, frame.height, frame.rgb, error)) frame = {};
  return frame;
}
