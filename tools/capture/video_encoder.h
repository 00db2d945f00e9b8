// The ffmpeg command line as a video encoder: raw RGB frames go to its standard input, the music
// comes from a WAV file (of any name), and it muxes H.264 video and AAC audio into an MP4 file.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct cVideoSettings {
  int width = 800;
  int height = 600;
  std::string rate = "60";  // frames a second, as ffmpeg reads a number
  double seconds = 0.0;     // length of the file; the music is cut there
  std::string wav;
  std::string output;
};

// The arguments ffmpeg is started with (the program name first).
std::vector<std::string> ffmpegArguments(const cVideoSettings& settings);

class cVideoEncoder {
 public:
  cVideoEncoder() = default;
  ~cVideoEncoder();
  cVideoEncoder(const cVideoEncoder&) = delete;
  cVideoEncoder& operator=(const cVideoEncoder&) = delete;

  // Starts ffmpeg; false with the reason in `error`.
  bool start(const cVideoSettings& settings, std::string& error);
  // One frame of width x height x 3 bytes, rows top first; false once ffmpeg no longer reads.
  bool write(const std::vector<std::uint8_t>& rgb);
  // Ends the input and waits for ffmpeg; false with the reason when it did not succeed.
  bool finish(std::string& error);

 private:
  int input_ = -1;
  pid_t pid_ = -1;
};
