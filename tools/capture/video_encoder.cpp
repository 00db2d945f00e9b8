/*
 * Runs ffmpeg as a child process and feeds it raw frames through a pipe. start() spawns the child
 * and keeps the pipe's write end, write() pushes frames into it, and finish() closes it, which
 * ffmpeg sees as the end of its input, then collects the exit status. input_ and pid_ carry the
 * state between these calls, -1 standing for no pipe or no child.
 */
#include "video_encoder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::vector<std::string> ffmpegArguments(const cVideoSettings& s) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.6f", s.seconds);
  return {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
          "-f", "rawvideo", "-pixel_format", "rgb24",
          "-video_size", std::to_string(s.width) + "x" + std::to_string(s.height),
          "-framerate", s.rate, "-i", "pipe:0",
          "-f", "wav", "-i", s.wav,
          "-map", "0:v:0", "-map", "1:a:0",
          "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p",
          "-c:a", "aac", "-b:a", "192k",
          "-t", seconds, "-movflags", "+faststart", s.output};
}

cVideoEncoder::~cVideoEncoder() {
  // Closed before the wait: ffmpeg would otherwise sit waiting for more input while this process
  // waits for it.
  if (input_ >= 0) close(input_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

bool cVideoEncoder::start(const cVideoSettings& settings, std::string& error) {
  int ends[2];
  // Close-on-exec keeps the write end out of ffmpeg, which would never see its input end while
  // holding one itself.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  // A larger pipe lets the next frame be drawn while ffmpeg takes the last one.
  fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);

  const std::vector<std::string> arguments = ffmpegArguments(settings);
  std::vector<char*> argv;
  // These pointers reach into `arguments`, which must stay unchanged until the spawn.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  const int spawned = posix_spawnp(&pid_, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With no reader left here, a write after ffmpeg quits fails rather than blocking on a full
  // pipe.
  close(ends[0]);
  if (spawned != 0) {
    close(ends[1]);
    pid_ = -1;
    error = std::string("cannot start ffmpeg: ") + std::strerror(spawned);
    return false;
  }
  input_ = ends[1];
  // A write to an ffmpeg that has quit fails with EPIPE instead of ending this process.
  std::signal(SIGPIPE, SIG_IGN);
  return true;
}

bool cVideoEncoder::write(const std::vector<std::uint8_t>& rgb) {
  if (input_ < 0) return false;
  std::size_t done = 0;
  // A pipe may take part of a frame, so each pass resumes after the last byte accepted.
  while (done < rgb.size()) {
    const ssize_t n = ::write(input_, rgb.data() + done, rgb.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool cVideoEncoder::finish(std::string& error) {
  if (input_ >= 0) {
    close(input_);
    input_ = -1;
  }
  if (pid_ <= 0) {
    error = "ffmpeg was not started";
    return false;
  }
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Already reaped, so the destructor must not wait for it again.
  pid_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  error = WIFEXITED(status) ? "ffmpeg failed with status " + std::to_string(WEXITSTATUS(status))
                            : "ffmpeg ended by signal " + std::to_string(WTERMSIG(status));
  return false;
}
