// Runs the demo program as a child process for end-to-end tests: its working directory, its
// environment, every byte of its standard output with the moment each line arrived, its exit.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How the program is started, beyond its directory and environment.
struct cDemoStart {
  std::vector<std::string> arguments;  // after the program's name
  std::vector<int> ignoredSignals;     // ignored when it starts, as under nohup
};

class cDemoProcess {
 public:
  // Starts `program` in `workDir`; `env` entries ("NAME=value") are added to this process's
  // environment, and names in `unset` are removed from it. Standard error is kept for errors() when
  // `keepErrors`, else it goes where this process's goes.
  cDemoProcess(const std::string& program, const std::string& workDir, const std::vector<std::string>& env,
               const std::vector<std::string>& unset = {}, bool keepErrors = false, const cDemoStart& start = {});
  // Kills the program if it still runs.
  ~cDemoProcess();
  cDemoProcess(const cDemoProcess&) = delete;
  cDemoProcess& operator=(const cDemoProcess&) = delete;

  struct cLine {
    std::string text;  // without the newline
    std::chrono::steady_clock::time_point arrived;
  };

  // Waits until a complete line equal to `text` (or starting with it, if `prefix`) has arrived
  // after the first `from` lines; returns its index, or -1 on timeout.
  int waitForLine(const std::string& text, int timeoutMs, bool prefix = false, std::size_t from = 0);
  // Waits for the program to end; its exit status, 128 + signal if a signal ended it, -1 on timeout.
  int wait(int timeoutMs);
  void signal(int signo) const;
  // The signal that ended the program, 0 when it exited; known once wait() has seen the end.
  int terminatingSignal() const { return signal_; }
  int pid() const { return pid_; }
  // Stops reading and closes the read end of the program's output, as `| head` does once it has
  // its lines: the program's next write gets SIGPIPE.
  void closeOutput();

  std::vector<cLine> lines() const;
  std::vector<std::string> texts() const;
  // Everything written to standard output, byte for byte.
  std::string output() const;
  // Everything written to standard error when kept; complete once wait() has seen the end.
  std::string errors() const;

 private:
  void readOutput(int fd);
  void readErrors(int fd);
  void noteEnd(int status);

  int pid_ = -1;
  int status_ = -1;
  int signal_ = 0;
  bool exited_ = false;
  std::thread reader_;
  std::atomic<bool> stopReading_{false};
  std::thread errorReader_;
  mutable std::mutex mutex_;
  std::string output_;
  std::string errors_;
  std::string partial_;
  std::vector<cLine> lines_;
};
