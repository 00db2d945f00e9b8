#include "capture_args.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool parseTime(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0' && errno == 0 && std::isfinite(value);
}

bool parseOrder(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

bool parseCaptureArgs(const std::vector<std::string>& args, cCaptureArgs& out, std::string& error) {
  out = {};
  std::size_t i = 0;
  if (i < args.size() && args[i] == "-C") {
    if (i + 1 >= args.size()) {
      error = "-C needs a directory";
      return false;
    }
    out.workDir = args[i + 1];
    i += 2;
  }
  if (i == args.size()) {
    error = "no frames asked for";
    return false;
  }
  if ((args.size() - i) % 3 != 0) {
    error = "each frame takes three arguments: time order file.png";
    return false;
  }
  for (; i < args.size(); i += 3) {
    cFrameRequest frame;
    if (!parseTime(args[i], frame.time)) {
      error = "not a time in seconds: \"" + args[i] + "\"";
      return false;
    }
    if (!parseOrder(args[i + 1], frame.order)) {
      error = "not an order number: \"" + args[i + 1] + "\"";
      return false;
    }
    frame.output = args[i + 2];
    out.frames.push_back(frame);
  }
  return true;
}
