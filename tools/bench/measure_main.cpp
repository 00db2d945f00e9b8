// The bench's measuring runs, each one process started by the bench, its standard output (the
// show's own lines) thrown away, its report written on file descriptor 3:
//   bench-measure frames N [G]: every scene's frame time at 800x600 in the EGL framebuffer, glFinish
//     per frame, N frames spread over each scene's orders (only scene group G, counted from 0, when
//     given: scripts/profile-scene runs it so under perf);
//   bench-measure show R: the program's start-up phases, then the whole show at R frames a second
//     (for its peak memory).
#include "child_process.h"
#include "demo.h"
#include "egl_framebuffer.h"
#include "reports.h"
#include "scene_spans.h"
#include "song_clock.h"
#include "sound.h"
#include "window.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

constexpr int width = 800;
constexpr int height = 600;
constexpr const char* songPath = "Data/mus.xm";

void report(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(reportFd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

int failure(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  return 1;
}

int measureFrames(int framesPerScene, int onlyGroup) {
  cEglFramebuffer framebuffer(width, height);
  if (!framebuffer.ok()) return failure("no off-screen GL: " + framebuffer.error());
  initGLState(width, height);
  initShow();
  cSongClock song;
  std::string error;
  if (!song.load(songPath, error)) return failure(error);
  report(std::string("renderer ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  glFinish();
  for (std::size_t g = 0; g < sceneGroups().size(); ++g) {
    if (onlyGroup >= 0 && static_cast<std::size_t>(onlyGroup) != g) continue;
    const cSpan span = sceneSpan(sceneGroups()[g], song.starts(), song.seconds());
    std::ostringstream line;
    line << "scene " << g;
    for (double t : sampleTimes(span, framesPerScene)) {
      const int order = song.orderAt(t);
      const long long before = monotonicNs();
      renderFrame(t, [order] { return order; });
      glFinish();
      line << ' ' << static_cast<double>(monotonicNs() - before) / 1e6;
    }
    report(line.str());
  }
  return 0;
}

int measureShow(double rate) {
  // Taken first, so that it marks the end of loading and static construction.
  const long long mainNs = monotonicNs();
  cEglFramebuffer framebuffer(width, height);
  if (!framebuffer.ok()) return failure("no off-screen GL: " + framebuffer.error());
  initGLState(width, height);
  glFinish();
  const long long glNs = monotonicNs();
  if (!FSOUND_Init(44100, 64, 2)) return failure(std::string("sound: ") + soundErrorText(FSOUND_GetError()));
  FMUSIC_MODULE* music = FMUSIC_LoadSong(songPath);
  if (music == nullptr) return failure(std::string("sound: ") + soundErrorText(FSOUND_GetError()));
  const long long soundNs = monotonicNs();
  initShow();
  glFinish();
  const long long scenesNs = monotonicNs();
  FMUSIC_PlaySong(music);
  renderFrame(0.0, [music] { return FMUSIC_GetOrder(music); });
  glFinish();
  const long long firstFrameNs = monotonicNs();
  std::ostringstream line;
  line << "startup " << mainNs << ' ' << glNs << ' ' << soundNs << ' ' << scenesNs << ' ' << firstFrameNs;
  report(line.str());

  cSongClock song;
  std::string error;
  if (!song.load(songPath, error)) return failure(error);
  for (double t = 0.0; t < song.seconds(); t += 1.0 / rate) {
    const int order = song.orderAt(t);
    renderFrame(t, [order] { return order; });
    glFinish();
  }
  FMUSIC_StopSong(music);
  FMUSIC_FreeSong(music);
  FSOUND_Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == framesMode) {
    return measureFrames(std::atoi(argv[2]), argc == 4 ? std::atoi(argv[3]) : -1);
  }
  if (argc == 3 && std::string(argv[1]) == showMode) return measureShow(std::atof(argv[2]));
  std::fprintf(stderr, "usage: bench-measure frames N [G] | show RATE (started by bench)\n");
  return 2;
}
