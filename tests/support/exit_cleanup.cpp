#include "exit_cleanup.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

struct cEntry {
  pid_t owner;  // the process that registered it
  std::function<void()> teardown;
};

struct cRegistry {
  std::mutex mutex;
  std::map<int, cEntry> entries;
  int next = 0;
};

// Never destroyed: the atexit handler may run after static destructors.
cRegistry& registry() {
  static cRegistry* const instance = new cRegistry;
  return *instance;
}

void runRemaining() {
  std::map<int, cEntry> remaining;
  {
    std::lock_guard lock(registry().mutex);
    remaining.swap(registry().entries);
  }
  // The newest first, as destructors would have run.
  for (auto it = remaining.rbegin(); it != remaining.rend(); ++it) {
    if (it->second.owner == getpid()) it->second.teardown();
  }
}

// Ctrl-C in the terminal reaches ctest and every test process at once: a test process ends by the
// signal, as it would have, but only after the teardowns (its servers die with it anyway; its
// folders would stay). The handler only passes the signal to a thread that may do the work.
pid_t signalOwner = 0;
int signalPipe[2] = {-1, -1};
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};  // SIGPIPE: ctest gone

void passSignal(int signo) {
  if (getpid() != signalOwner) {  // a forked child that has not exec'd: as if no handler were there
    std::signal(signo, SIG_DFL);
    raise(signo);
    return;
  }
  const unsigned char byte = static_cast<unsigned char>(signo);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

std::atomic<bool> ending = false;

void endBySignals() {
  unsigned char byte = 0;
  if (read(signalPipe[0], &byte, 1) != 1) return;
  // Fixtures made from now on wait (see the constructor): what other threads made meanwhile is
  // torn down with the rest.
  ending = true;
  runRemaining();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  runRemaining();
  std::signal(byte, SIG_DFL);
  raise(byte);
  _exit(128 + byte);
}

bool installSignalTeardowns() {
  if (pipe2(signalPipe, O_CLOEXEC) != 0) return false;
  signalOwner = getpid();
  std::thread(endBySignals).detach();
  for (int signo : endingSignals) {
    struct sigaction action {};
    action.sa_handler = passSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction before {};
    // A signal the test program chose to ignore stays ignored.
    if (sigaction(signo, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signo, &action, nullptr);
  }
  return true;
}

}  // namespace

cExitCleanup::cExitCleanup(std::function<void()> teardown) {
  static const bool installed = std::atexit(runRemaining) == 0 && installSignalTeardowns();
  (void)installed;
  if (ending && getpid() == signalOwner) {
    teardown();  // made while the process ends by a signal: undone at once, and this thread stops
    for (;;) pause();
  }
  std::lock_guard lock(registry().mutex);
  id_ = registry().next++;
  registry().entries.emplace(id_, cEntry{getpid(), std::move(teardown)});
}

cExitCleanup::~cExitCleanup() {
  std::lock_guard lock(registry().mutex);
  registry().entries.erase(id_);
}
