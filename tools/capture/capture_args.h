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

inline constexpr const char* captureUsage =
    "usage: capture --help\n"
    "       capture [-C dir] time order file.png [time order file.png ...]\n"
    "       capture [-C dir] video [-r rate] [-s WxH] [-t seconds] file.mp4\n"
    "       capture [-C dir] sheet [-r rate] [-c columns] file.png time [time ...]\n"
    "       capture [-C dir] show [-r rate] [-s WxH] time file.png [time file.png ...]";

// What --help prints: the usage, then what each form and option does, with the defaults.
inline constexpr const char* captureHelp =
    "usage: capture --help\n"
    "       capture [-C dir] time order file.png [time order file.png ...]\n"
    "       capture [-C dir] video [-r rate] [-s WxH] [-t seconds] file.mp4\n"
    "       capture [-C dir] sheet [-r rate] [-c columns] file.png time [time ...]\n"
    "       capture [-C dir] show [-r rate] [-s WxH] time file.png [time file.png ...]\n"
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

// False with a one-line reason when the arguments do not make at least one frame (or ask for help).
bool parseCaptureArgs(const std::vector<std::string>& args, cCaptureArgs& out, std::string& error);
