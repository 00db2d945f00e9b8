#include "background_process.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

cBackgroundProcess::cBackgroundProcess(const std::vector<std::string>& args, const std::string& logPath,
                                       const std::vector<std::string>& env) {
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);  // keep the terminal's signals away, and let stop() reach what it starts
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes leaves no server behind
    std::FILE* out = std::freopen(logPath.c_str(), "w", stderr);
    (void)out;
    dup2(STDERR_FILENO, STDOUT_FILENO);
    for (const auto& entry : env) {
      const auto eq = entry.find('=');
      if (eq == std::string::npos) {
        unsetenv(entry.c_str());
      } else {
        setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
      }
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pid_ > 0) setpgid(pid_, pid_);  // also here, so stop() works before the child has run
}

cBackgroundProcess::cBackgroundProcess(cBackgroundProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exited_(other.exited_) {}

cBackgroundProcess& cBackgroundProcess::operator=(cBackgroundProcess&& other) noexcept {
  if (this != &other) {
    stop();
    pid_ = std::exchange(other.pid_, -1);
    exited_ = other.exited_;
  }
  return *this;
}

bool cBackgroundProcess::running() {
  if (pid_ <= 0 || exited_) return false;
  if (waitpid(pid_, nullptr, WNOHANG) == pid_) exited_ = true;
  return !exited_;
}

void cBackgroundProcess::stop() {
  if (pid_ <= 0) return;
  // The group goes too: weston's Xwayland and clients, whatever a window manager started.
  ::kill(-pid_, SIGTERM);
  for (int i = 0; i < 100 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (running()) {
    ::kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ::kill(-pid_, SIGKILL);  // anything of the group left behind
  pid_ = -1;
  exited_ = false;
}

void cBackgroundProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);
  if (!exited_) waitpid(pid_, nullptr, 0);
  pid_ = -1;
  exited_ = false;
}
