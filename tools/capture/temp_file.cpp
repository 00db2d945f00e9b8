#include "temp_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The paths to remove, kept where a signal handler can read them without allocating or locking.
constexpr int slots = 4;
char paths[slots][PATH_MAX];
std::atomic<bool> taken[slots];

constexpr int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void removeAll() {
  for (int i = 0; i < slots; ++i) {
    if (taken[i].exchange(false)) unlink(paths[i]);
  }
}

void onSignal(int signo) {
  const int saved = errno;
  removeAll();
  errno = saved;
  // SA_RESETHAND put the default action back; the signal is blocked while this handler runs and
  // takes its course as soon as the handler returns.
  raise(signo);
}

// Installed once, on the first file; a signal that is ignored stays ignored (nohup).
void installCleanup() {
  static const bool installed = [] {
    std::atexit(removeAll);
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signo : cleanupSignals) sigaddset(&action.sa_mask, signo);
    for (int signo : cleanupSignals) {
      struct sigaction old {};
      if (sigaction(signo, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      sigaction(signo, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

std::string tempFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

}  // namespace

cTempFile::cTempFile(const std::string& stem) {
  const std::string pattern = tempFolder() + "/" + stem + "-XXXXXX";
  if (pattern.size() >= PATH_MAX) {
    error_ = "temporary file name too long: " + pattern;
    return;
  }
  int slot = -1;
  for (int i = 0; i < slots && slot < 0; ++i) {
    if (paths[i][0] == '\0') slot = i;
  }
  if (slot < 0) {
    error_ = "too many temporary files";
    return;
  }
  installCleanup();
  // Signals wait until the new file's name is where their handler looks.
  sigset_t block, old;
  sigemptyset(&block);
  for (int signo : cleanupSignals) sigaddset(&block, signo);
  sigprocmask(SIG_BLOCK, &block, &old);
  std::memcpy(paths[slot], pattern.c_str(), pattern.size() + 1);
  // mkstemp's file, but not handed on to ffmpeg with the other descriptors.
  fd_ = mkostemp(paths[slot], O_CLOEXEC);
  const int made = errno;
  if (fd_ >= 0) {
    taken[slot].store(true);
    slot_ = slot;
    path_ = paths[slot];
  } else {
    paths[slot][0] = '\0';
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (fd_ < 0) error_ = "cannot create a temporary file in " + tempFolder() + ": " + std::strerror(made);
}

cTempFile::~cTempFile() {
  if (fd_ >= 0) close(fd_);
  if (slot_ < 0) return;
  if (taken[slot_].exchange(false)) unlink(paths[slot_]);
  paths[slot_][0] = '\0';
}
