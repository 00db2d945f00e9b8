/*
 * Runs a program as a child process and collects its output while the caller waits, signals or
 * looks. The constructor forks and starts one reader thread per pipe; these threads append to
 * buffers that the accessors copy under the same mutex. waitForLine() and wait() poll for the
 * child's end, and whichever reaps it records the result through noteEnd(), after which no further
 * signal or waitpid goes to that pid. Joining a reader is what makes the collected text complete.
 */
#include "demo_process.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

cDemoProcess::cDemoProcess(const std::string& program, const std::string& workDir,
                           const std::vector<std::string>& env, const std::vector<std::string>& unset,
                           bool keepErrors, const cDemoStart& start) {
  // Made before the fork: the child only execs.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  // The pointers borrow from `program` and `start`, which outlive the exec.
  for (const auto& argument : start.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Close-on-exec, so that a child another thread forks meanwhile keeps no end open (the reader
  // would wait for that child to end): the child's copies on its standard output are its own.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  int errorFds[2] = {-1, -1};
  if (keepErrors && pipe2(errorFds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // dup2 clears close-on-exec on the copy, so standard output survives the exec.
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    if (keepErrors) {
      dup2(errorFds[1], STDERR_FILENO);
      close(errorFds[0]);
      close(errorFds[1]);
    }
    const int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, STDIN_FILENO);
    // Runs before execv, so a relative `program` is looked up from workDir. Exit status 126 means
    // the directory failed, 127 the exec.
    if (chdir(workDir.c_str()) != 0) _exit(126);
    for (const auto& name : unset) unsetenv(name.c_str());
    for (const auto& entry : env) {
      const auto eq = entry.find('=');
      setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
    // Ignored signals stay ignored across exec, whereas handlers would be reset.
    for (int signo : start.ignoredSignals) std::signal(signo, SIG_IGN);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held a write end, the reader would never see end of file.
  close(fds[1]);
  reader_ = std::thread(&cDemoProcess::readOutput, this, fds[0]);
  if (keepErrors) {
    close(errorFds[1]);
    errorReader_ = std::thread(&cDemoProcess::readErrors, this, errorFds[0]);
  }
}

cDemoProcess::~cDemoProcess() {
  // Kill first: the joins below wait for the pipes to close, which a running child would prevent.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
  if (errorReader_.joinable()) errorReader_.join();
}

void cDemoProcess::readErrors(int fd) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    std::lock_guard lock(mutex_);
    errors_.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
}

void cDemoProcess::closeOutput() {
  // The reader sees the flag within about 100 ms, even with a silent child, and closes the read
  // end; the child's later writes then find no reader.
  stopReading_ = true;
  if (reader_.joinable()) reader_.join();
}

void cDemoProcess::readOutput(int fd) {
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) == 0) {
      if (stopReading_) break;
      continue;
    }
    if (stopReading_) break;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(got));
    // A line may span reads: "ab" then "c\nd" gives "abc", stamped with the second read's time,
    // and leaves "d" in partial_. An unterminated last line appears only in output_.
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] == '\n') {
        lines_.push_back({partial_, now});
        partial_.clear();
      } else {
        partial_ += buffer[i];
      }
    }
  }
  close(fd);
}

// Returns the line's index, or -1; passing index + 1 as `from` finds the next match.
int cDemoProcess::waitForLine(const std::string& text, int timeoutMs, bool prefix, std::size_t from) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = from; i < lines_.size(); ++i) {
        const std::string& line = lines_[i].text;
        if (prefix ? line.rfind(text, 0) == 0 : line == text) return static_cast<int>(i);
      }
    }
    if (exited_) return -1;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      noteEnd(status);
      if (reader_.joinable()) reader_.join();  // take the last lines before the final look
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}

int cDemoProcess::wait(int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!exited_ && pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      noteEnd(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (reader_.joinable()) reader_.join();
  if (errorReader_.joinable()) errorReader_.join();
  return status_;
}

void cDemoProcess::noteEnd(int status) {
  exited_ = true;
  // Follows the shell's convention: SIGKILL (9) gives 137. signal_ tells that apart from a plain
  // exit with 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

void cDemoProcess::signal(int signo) const {
  if (pid_ > 0 && !exited_) kill(pid_, signo);
}

std::vector<cDemoProcess::cLine> cDemoProcess::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> cDemoProcess::texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& line : lines_) out.push_back(line.text);
  return out;
}

std::string cDemoProcess::output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

std::string cDemoProcess::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}
