// A helper program a fixture starts (an X server, a compositor, a window manager, an X client):
// in its own process group, its output in a log file, and stopped with its whole group, by process
// id, when the object goes (SIGTERM, then SIGKILL after five seconds). It gets SIGTERM too when the
// process that started it dies without stopping it.
#pragma once

#include <string>
#include <vector>

class cBackgroundProcess {
 public:
  cBackgroundProcess() = default;
  // `env` entries ("NAME=value", or "NAME" alone to remove it) change the child's environment.
  // Descriptors without close-on-exec are inherited, which is how -displayfd reaches an X server.
  cBackgroundProcess(const std::vector<std::string>& args, const std::string& logPath,
                     const std::vector<std::string>& env = {});
  ~cBackgroundProcess() { stop(); }
  cBackgroundProcess(cBackgroundProcess&& other) noexcept;
  cBackgroundProcess& operator=(cBackgroundProcess&& other) noexcept;
  cBackgroundProcess(const cBackgroundProcess&) = delete;
  cBackgroundProcess& operator=(const cBackgroundProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The program's process, which leads its group; -1 once stopped.
  int pid() const { return pid_; }
  // True while the program has not exited.
  bool running();
  void stop();
  // Takes the whole group away at once (SIGKILL), as a crash would.
  void kill();

 private:
  int pid_ = -1;
  bool exited_ = false;
};
