#include "show_modes.h"

#include "contact_sheet.h"
#include "demo.h"
#include "png_writer.h"
#include "progress.h"
#include "show_pace.h"
#include "song_clock.h"
#include "temp_file.h"
#include "video_encoder.h"
#include "wav_writer.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr const char* songPath = "Data/mus.xm";

std::string& nameOfTool() {
  static std::string name = "capture";
  return name;
}

// The progress line on standard error: rewritten in place on a terminal, else one line every few
// seconds, so that logs stay short.
class cProgress {
 public:
  cProgress(std::string what, std::int64_t total)
      : what_(std::move(what)), total_(total), start_(clock::now()), shown_(start_), tty_(isatty(STDERR_FILENO) != 0) {}

  void frameDone(std::int64_t done) {
    const auto now = clock::now();
    const bool last = done >= total_;
    if (!last && now - shown_ < (tty_ ? std::chrono::milliseconds(250) : std::chrono::seconds(10))) return;
    shown_ = now;
    const std::string line = what_ + ": " + progressLine(done, total_, seconds(now - start_));
    std::cout.flush();
    std::fprintf(stderr, tty_ ? "\r%-60s%s" : "%s%s\n", line.c_str(), tty_ && last ? "\n" : "");
    std::fflush(stderr);
  }

 private:
  using clock = std::chrono::steady_clock;
  static double seconds(clock::duration d) { return std::chrono::duration<double>(d).count(); }
  std::string what_;
  std::int64_t total_;
  clock::time_point start_;
  clock::time_point shown_;
  bool tty_;
};

// Frames 0 to total - 1 of the show, each through the program's own frame step; each frame that
// `seen` names (all when it is empty) is handed to `take` after drawing; false when `take` gives up.
// `clean` goes false on a GL error.
//
// The others still run every draw step, since scenes step their state once a drawn frame and leave
// GL state to the next frame, but behind an empty scissor box: no scene reads back the framebuffer
// or touches the scissor test, and every frame clears colour and depth first, so a frame that is
// seen comes out as when every frame before it was filled in, at a fraction of the time.
bool runShow(const cCaptureArgs& args, const cSongClock& song, std::int64_t total, const std::string& what,
             bool& clean, const std::multimap<std::int64_t, std::size_t>& seen,
             const std::function<bool(std::int64_t, double, int)>& take) {
  cProgress progress(what, total);
  for (std::int64_t k = 0; k < total; ++k) {
    const double t = showFrameTime(k, args.rate);
    const int order = song.orderAt(t);
    const bool shown = seen.empty() || seen.count(k) > 0;
    if (!shown) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, 0, 0);
    }
    renderFrame(t, [order] { return order; });
    if (!shown) glDisable(GL_SCISSOR_TEST);
    // Nothing else makes the driver finish a frame nobody reads back: its queued work would pile
    // up with every frame drawn.
    glFinish();
    char when[96];
    std::snprintf(when, sizeof when, "in frame %lld (time %g, order %d)", static_cast<long long>(k), t, order);
    clean = reportGlErrors(when) && clean;
    if (shown && !take(k, t, order)) return false;
    progress.frameDone(k + 1);
  }
  return true;
}

std::string rateText(double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", rate);
  return text;
}

}  // namespace

const std::string& toolName() { return nameOfTool(); }

void setToolName(std::string name) {
  if (!name.empty()) nameOfTool() = std::move(name);
}

bool reportGlErrors(const std::string& when) {
  bool clean = true;
  // Each flag is reported once; the bound only guards against a driver that keeps answering.
  for (int i = 0; i < 16; ++i) {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) break;
    std::cout.flush();
    std::fprintf(stderr, "%s: GL error 0x%04x %s\n", toolName().c_str(), code, when.c_str());
    clean = false;
  }
  return clean;
}

int captureFailure(const std::string& message) {
  std::cout.flush();
  std::fprintf(stderr, "%s: %s\n", toolName().c_str(), message.c_str());
  return 1;
}

int captureVideo(const cCaptureArgs& args, cEglFramebuffer& framebuffer) {
  // The music goes to a file of the tool's own, never one beside the video that may be the user's.
  const cTempFile wavFile("capture-music");
  if (!wavFile.ok()) return captureFailure(wavFile.error());
  std::string error;
  cSongClock song;
  {
    cWavWriter wav;
    if (!wav.open(wavFile.fd(), wavFile.path(), cSongClock::rate, 2, error)) return captureFailure(error);
    const bool loaded = song.load(songPath, error, [&wav](const std::int16_t* s, std::size_t n) { wav.write(s, n); });
    if (!loaded || !wav.finish(error)) return captureFailure(error);
  }
  const double seconds = args.seconds > 0.0 ? std::min(args.seconds, song.seconds()) : song.seconds();
  const std::int64_t total = showFrameCount(seconds, args.rate);

  cVideoSettings settings;
  settings.width = args.width;
  settings.height = args.height;
  settings.rate = rateText(args.rate);
  settings.seconds = showFrameTime(total, args.rate);
  settings.wav = wavFile.path();
  settings.output = args.output;
  cVideoEncoder encoder;
  if (!encoder.start(settings, error)) return captureFailure(error);
  bool clean = true;
  std::vector<std::uint8_t> pixels;
  const bool fed = runShow(args, song, total, "video", clean, {}, [&](std::int64_t, double, int) {
    framebuffer.readRgb(pixels);
    return encoder.write(pixels);
  });
  if (!encoder.finish(error)) return captureFailure(error);
  if (!fed) return captureFailure("ffmpeg stopped taking frames");
  return clean ? 0 : 1;
}

int captureSheet(const cCaptureArgs& args, cEglFramebuffer& framebuffer) {
  std::string error;
  cSongClock song;
  if (!song.load(songPath, error)) return captureFailure(error);
  // Which cells each frame fills; a frame may serve several times.
  std::multimap<std::int64_t, std::size_t> wanted;
  for (std::size_t i = 0; i < args.times.size(); ++i) wanted.emplace(nearestShowFrame(args.times[i], args.rate), i);
  std::vector<cSheetCell> cells(args.times.size());
  bool clean = true;
  runShow(args, song, wanted.rbegin()->first + 1, "sheet", clean, wanted, [&](std::int64_t k, double t, int order) {
    const auto [first, last] = wanted.equal_range(k);
    // Shrunk at once: a whole frame kept per cell would make the memory grow with the cells.
    const capture::cRgbImage frame =
        shrinkImage(capture::cRgbImage(framebuffer.width(), framebuffer.height(), framebuffer.readRgb()), sheetShrink);
    for (auto it = first; it != last; ++it) cells[it->second] = {frame, sheetLabel(order, t)};
    return true;
  });
  const capture::cRgbImage sheet = contactSheet(cells, args.columns);
  if (!writePng(args.output, sheet.width, sheet.height, sheet.rgb, error)) {
    return captureFailure("cannot write " + args.output + ": " + error);
  }
  return clean ? 0 : 1;
}

int captureShowFrames(const cCaptureArgs& args, cEglFramebuffer& framebuffer) {
  std::string error;
  cSongClock song;
  if (!song.load(songPath, error)) return captureFailure(error);
  std::multimap<std::int64_t, std::size_t> wanted;
  for (std::size_t i = 0; i < args.frames.size(); ++i) {
    wanted.emplace(nearestShowFrame(args.frames[i].time, args.rate), i);
  }
  bool clean = true;
  const bool written =
      runShow(args, song, wanted.rbegin()->first + 1, "show", clean, wanted, [&](std::int64_t k, double, int) {
    const auto [first, last] = wanted.equal_range(k);
    const std::vector<std::uint8_t> pixels = framebuffer.readRgb();
    for (auto it = first; it != last; ++it) {
      const std::string& file = args.frames[it->second].output;
      if (!writePng(file, framebuffer.width(), framebuffer.height(), pixels, error)) {
        error = "cannot write " + file + ": " + error;
        return false;
      }
    }
    return true;
  });
  if (!written) return captureFailure(error);
  return clean ? 0 : 1;
}
