/*
 * Turns the capture tool's arguments into a cCaptureArgs and builds its usage and help texts.
 * parseCaptureArgs takes the help flag and -C, then picks a parser by the mode word; without one
 * the arguments are read as time, order and file triples. The show modes first pass through
 * parseShowOptions, which moves the index to the first positional argument. Parsing stops at the
 * first problem, with false and one line in error, and out may then be partly filled.
 */
#include "capture_args.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// captureHelp starts with captureUsage, so a form added here reaches both texts.
constexpr const char* forms[] = {
    "--help",
    "[-C dir] time order file.png [time order file.png ...]",
    "[-C dir] video [-r rate] [-s WxH] [-t seconds] file.mp4",
    "[-C dir] sheet [-r rate] [-c columns] file.png time [time ...]",
    "[-C dir] show [-r rate] [-s WxH] time file.png [time file.png ...]",
};

// The ranges and defaults here are typed by hand. They repeat the checks in parseShowOptions and
// parseSize and the initial values in cCaptureArgs, so they have to change together.
constexpr const char* helpText =
    "Draws frames of the show off screen (no X server needed) from the Data/ folder in dir.\n"
    "The first form draws each frame alone at an elapsed time in seconds and a song order; the\n"
    "others run the show from its start at a fixed rate, frame k at k / rate seconds with the order\n"
    "the song plays then, and keep: all frames with the music as a video (needs ffmpeg), the frames\n"
    "nearest the times as one labelled contact sheet, or as PNG files.\n"
    "\n"
    "  -C dir      the folder holding Data/ (default: the working directory); relative file names\n"
    "              are then relative to dir too\n"
    "  -r rate     frames a second the show runs at, 1 to 1000 (default: 60)\n"
    "  -s WxH      frame size in pixels, even sides from 16 to 8192 (default: 800x600)\n"
    "  -t seconds  video: only the first seconds of the show (default: all of it)\n"
    "  -c columns  sheet: frames in a row, 1 to 64 (default: 4)\n"
    "  -h, --help  print this help and exit\n";

// The whole text must be a finite number: "1.5s", "inf" and "nan" fail. Empty text is refused
// first, because strtod would stop at its terminator and it would pass as 0. Negative values pass,
// so callers that cannot use them test for that themselves.
bool parseTime(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // make good text fail.
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0' && errno == 0 && std::isfinite(value);
}

bool parseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // long can be wider than int, so the range is tested before the cast. On failure value keeps
  // what it had.
  if (*end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

// "WxH" with both sides from 16 to 8192 and even, as H.264 in 4:2:0 wants them.
bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "800x600" has it at 3, which gives 800 and 600. In "800x600x2" the
  // right part is "600x2", which parseInt refuses.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  if (!parseInt(text.substr(0, x), width) || !parseInt(text.substr(x + 1), height)) return false;
  const auto fits = [](int side) { return side >= 16 && side <= 8192 && side % 2 == 0; };
  return fits(width) && fits(height);
}

bool parseFrames(const std::vector<std::string>& args, std::size_t i, cCaptureArgs& out, std::string& error) {
  if (i == args.size()) {
    error = "no frames asked for";
    return false;
  }
  // Counting first keeps a forgotten argument from shifting the later ones into the wrong role:
  // five left over give 5 % 3 = 2 and stop here.
  if ((args.size() - i) % 3 != 0) {
    error = "each frame takes three arguments: time order file.png";
    return false;
  }
  for (; i < args.size(); i += 3) {
    cFrameRequest frame;
    // A negative time is accepted in this form, unlike in parseSheet and parseShow.
    if (!parseTime(args[i], frame.time)) {
      error = "not a time in seconds: \"" + args[i] + "\"";
      return false;
    }
    if (!parseInt(args[i + 1], frame.order)) {
      error = "not an order number: \"" + args[i + 1] + "\"";
      return false;
    }
    frame.output = args[i + 2];
    out.frames.push_back(frame);
  }
  return true;
}

// The options of the show modes, up to the first argument that is not one; i is left there.
bool parseShowOptions(const std::vector<std::string>& args, std::size_t& i, cCaptureArgs& out, std::string& error) {
  // Only a dash and one letter count as an option, so a file name such as "out.mp4" ends the loop,
  // and so does "-1", which is left for the caller to judge as a positional argument. The cast is
  // needed because isalpha is undefined for negative char values.
  while (i < args.size() && args[i].size() == 2 && args[i][0] == '-' && std::isalpha(static_cast<unsigned char>(args[i][1]))) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) {
      error = option + " needs a value";
      return false;
    }
    const std::string& value = args[i + 1];
    const bool video = out.mode == eCaptureMode::video;
    if (option == "-r") {
      // parseTime serves here as a plain decimal parser, so fractional rates such as 29.97 are
      // allowed.
      if (!parseTime(value, out.rate) || out.rate < 1.0 || out.rate > 1000.0) {
        error = "not a frame rate from 1 to 1000: \"" + value + "\"";
        return false;
      }
    } else if (option == "-s" && out.mode != eCaptureMode::sheet) {
      if (!parseSize(value, out.width, out.height)) {
        error = "not a size WxH of even sides from 16 to 8192: \"" + value + "\"";
        return false;
      }
    } else if (option == "-t" && video) {
      if (!parseTime(value, out.seconds) || out.seconds <= 0.0) {
        error = "not a length in seconds: \"" + value + "\"";
        return false;
      }
    } else if (option == "-c" && out.mode == eCaptureMode::sheet) {
      if (!parseInt(value, out.columns) || out.columns < 1 || out.columns > 64) {
        error = "not a number of columns from 1 to 64: \"" + value + "\"";
        return false;
      }
    } else {
      // Options that belong to another mode end here too: -c outside sheet, -t outside video and
      // -s in sheet.
      error = "unknown option " + option;
      return false;
    }
    i += 2;
  }
  return true;
}

bool parseVideo(const std::vector<std::string>& args, std::size_t i, cCaptureArgs& out, std::string& error) {
  if (!parseShowOptions(args, i, out, error)) return false;
  // Options are read only before the file name: "out.mp4 -r 30" leaves three arguments and fails
  // here.
  if (args.size() - i != 1) {
    error = "video takes one output file";
    return false;
  }
  out.output = args[i];
  return true;
}

bool parseSheet(const std::vector<std::string>& args, std::size_t i, cCaptureArgs& out, std::string& error) {
  if (!parseShowOptions(args, i, out, error)) return false;
  if (i == args.size()) {
    error = "sheet needs an output file";
    return false;
  }
  // The output file comes before the times, so a time given first would be taken as the file name.
  out.output = args[i++];
  if (i == args.size()) {
    error = "no frames asked for";
    return false;
  }
  for (; i < args.size(); ++i) {
    double t = 0.0;
    if (!parseTime(args[i], t) || t < 0.0) {
      error = "not a time in seconds: \"" + args[i] + "\"";
      return false;
    }
    out.times.push_back(t);
  }
  return true;
}

bool parseShow(const std::vector<std::string>& args, std::size_t i, cCaptureArgs& out, std::string& error) {
  if (!parseShowOptions(args, i, out, error)) return false;
  if (i == args.size()) {
    error = "no frames asked for";
    return false;
  }
  if ((args.size() - i) % 2 != 0) {
    error = "each frame of the show takes two arguments: time file.png";
    return false;
  }
  for (; i < args.size(); i += 2) {
    cFrameRequest frame;
    // The show runs forward from 0, so a negative time has no frame. The order stays at its
    // default.
    if (!parseTime(args[i], frame.time) || frame.time < 0.0) {
      error = "not a time in seconds: \"" + args[i] + "\"";
      return false;
    }
    frame.output = args[i + 1];
    out.frames.push_back(frame);
  }
  return true;
}

}  // namespace

bool parseCaptureArgs(const std::vector<std::string>& args, cCaptureArgs& out, std::string& error) {
  // Back to the defaults, so nothing from an earlier parse is left over.
  out = {};
  // Help counts only as the sole argument; beside others it is read like any other word.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out.help = true;
    return true;
  }
  std::size_t i = 0;
  // -C is recognised only in first place, ahead of the mode word.
  if (i < args.size() && args[i] == "-C") {
    if (i + 1 >= args.size()) {
      error = "-C needs a directory";
      return false;
    }
    out.workDir = args[i + 1];
    i += 2;
  }
  if (i < args.size()) {
    const std::string& word = args[i];
    if (word == "video") {
      out.mode = eCaptureMode::video;
      return parseVideo(args, i + 1, out, error);
    }
    if (word == "sheet") {
      out.mode = eCaptureMode::sheet;
      return parseSheet(args, i + 1, out, error);
    }
    if (word == "show") {
      out.mode = eCaptureMode::show;
      return parseShow(args, i + 1, out, error);
    }
  }
  // Reached when no mode word matched, also with no arguments left, which parseFrames reports. A
  // misspelt mode is therefore judged as the start of a frame triple.
  return parseFrames(args, i, out, error);
}

std::string captureUsage(std::string_view name) {
  std::string text;
  for (const char* form : forms) {
    if (!text.empty()) text += '\n';
    // Seven spaces match the length of "usage: ", so the later forms line up under the first.
    text += text.empty() ? "usage: " : "       ";
    text += name;
    text += ' ';
    text += form;
  }
  return text;
}

std::string captureHelp(std::string_view name) { return captureUsage(name) + "\n" + helpText; }
