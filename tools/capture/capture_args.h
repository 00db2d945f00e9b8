// The capture tool's command line:
//   capture --help
//   capture [-C dir] time order file.png [time order file.png ...]
//   capture [-C dir] video [-r rate] [-s WxH] [-t seconds] file.mp4
//   capture [-C dir] sheet [-r rate] [-c columns] file.png time [time ...]
//   capture [-C dir] show [-r rate] [-s WxH] time file.png [time file.png ...]
// time: elapsed seconds (a decimal number); order: the song's pattern order (an integer). The first
// form draws each frame alone with the order given; the others run the show from its start at a
// fixed rate (60 frames a second unless -r says otherwise), frame k at time k / rate with the song's
// order at that time, as the program draws it, and keep the frames asked for: all of them as a video
// with the music (-t: only the first seconds), the frames nearest the times as a contact sheet, or as
// PNG files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct cFrameRequest {
  double time = 0.0;
  int order = 0;
  std::string output;
};

enum class eCaptureMode { frames, video, sheet, show };

struct cCaptureArgs {
  bool help = false;  // --help or -h alone: the usage text, nothing drawn
  eCaptureMode mode = eCaptureMode::frames;
  std::string workDir;  // holds Data/; empty for the current directory
  std::vector<cFrameRequest> frames;  // frames: time, order, file; show: time and file (order unused)

  // The show modes.
  double rate = 60.0;
  int width = 800;
  int height = 600;
  double seconds = -1.0;  // video: how much of the show; below 0 for all of it
  int columns = 4;        // sheet
  std::string output;     // video and sheet
  std::vector<double> times;  // sheet
};

// The usage lines, each form after `name`, the name the tool was started by ("capture" in the build
// folder, "designdemo-capture" installed); no newline after the last.
std::string captureUsage(std::string_view name);
// What --help prints: the usage, then what each form and option does, with the defaults.
std::string captureHelp(std::string_view name);

// False with a one-line reason when the arguments do not make at least one frame (or ask for help).
bool parseCaptureArgs(const std::vector<std::string>& args, cCaptureArgs& out, std::string& error);
