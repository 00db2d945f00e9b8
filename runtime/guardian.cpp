// The guardian's two halves: the program's end of the channel, and the guardian's loop.
#include "guardian.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char videoModeWord = 'V';
constexpr char crtcWord = 'C';
constexpr char restoredWord = 'R';
constexpr char readyWord = 'K';

constexpr const char* guardianArgument = "--desktop-guardian";
// The guardian's end of the socket.
constexpr int channelFd = 3;

// Set by the program's main, which offers the guardian mode; a test binary that makes windows
// in-process does not, and runs without a guardian.
bool guardianModeOffered = false;

[[noreturn]] void leave() { _exit(0); }

int ignoreErrors(Display*, XErrorEvent*) { return 0; }
int connectionLost(Display*) { leave(); }

long long nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Waits for the child to end, at most waitMs; true when it was reaped.
bool reap(pid_t pid, int waitMs) {
  const long long end = nowMs() + waitMs;
  for (;;) {
    const pid_t done = waitpid(pid, nullptr, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return true;
    if (nowMs() >= end) return false;
    usleep(10000);
  }
}

bool sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// "<length>\n<bytes>", as the guardian reads it.
std::string framed(const std::string& bytes) { return std::to_string(bytes.size()) + "\n" + bytes; }

bool readExactly(int fd, char* to, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, to + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool readFramed(int fd, std::string& bytes) {
  std::string length;
  char c = 0;
  while (readExactly(fd, &c, 1) && c != '\n') {
    if (c < '0' || c > '9' || length.size() > 7) return false;
    length += c;
  }
  if (c != '\n' || length.empty()) return false;
  bytes.resize(std::stoul(length));
  return readExactly(fd, bytes.data(), bytes.size());
}

}  // namespace

// Closing without the restored word first: the guardian restores if the desktop is still changed.
cGuardian::~cGuardian() { finish(0); }

bool cGuardian::spawn() {
  if (!guardianModeOffered) return false;
  int channel[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  // dup2 clears close-on-exec on the copy; everything else the program holds stays behind.
  posix_spawn_file_actions_adddup2(&actions, channel[1], channelFd);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, channelFd + 1);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigfillset(&defaults);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char name[] = "designdemo-guardian";
  char argument[32];
  std::snprintf(argument, sizeof argument, "%s", guardianArgument);
  char* argv[] = {name, argument, nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(channel[1]);
  if (failed != 0) {
    close(channel[0]);
    std::fprintf(stderr, "The desktop guardian could not be started (%s): the show runs without one.\n",
                 std::strerror(failed));
    return false;
  }
  pid_ = pid;
  socket_ = channel[0];
  const long long end = nowMs() + startLimitMs;
  bool connected = sendAll(socket_, framed(displayName_)) && sendAll(socket_, framed(writeDesktopLayout(layout_)));
  bool endedEarly = !connected;
  if (connected) {
    char word = 0;
    pollfd p{socket_, POLLIN, 0};
    int ready = 0;
    do {
      ready = poll(&p, 1, static_cast<int>(std::max(0LL, end - nowMs())));
    } while (ready < 0 && errno == EINTR);
    connected = ready == 1 && read(socket_, &word, 1) == 1 && word == readyWord;
    // Readable without the ready word: it ended, refused by the server (a full one, say).
    endedEarly = ready == 1 && !connected;
  }
  if (!connected) {
    kill(pid_, SIGKILL);
    finish(1000);
    if (endedEarly) {
      std::fprintf(stderr,
                   "The desktop guardian could not connect to the display: the show runs without one, and a show "
                   "killed outright leaves its mode behind.\n");
    } else {
      std::fprintf(stderr,
                   "The desktop guardian did not connect within %d ms: the show runs without one, and a show killed "
                   "outright leaves its mode behind.\n",
                   startLimitMs);
    }
  }
  return connected;
}

bool cGuardian::start(const char* displayName, const cDesktopLayout& layout) {
  if (pid_ > 0) {
    if (toldChangedBy_ || writeDesktopLayout(layout) == writeDesktopLayout(layout_)) return true;
    // The desktop changed while it was the user's: a guardian with the new record takes over. The
    // old one, told the desktop is as found, ends without touching it.
    finish(1000);
  }
  displayName_ = displayName;
  layout_ = layout;
  toldChangedBy_.reset();
  return spawn();
}

// MSG_NOSIGNAL: a guardian that is gone must not end the program by SIGPIPE.
void cGuardian::changed(eSwitchPath path) {
  watch();
  const char word = path == eSwitchPath::videoMode ? videoModeWord : crtcWord;
  if (socket_ >= 0 && send(socket_, &word, 1, MSG_NOSIGNAL) == 1) toldChangedBy_ = path;
}

void cGuardian::restored() {
  if (socket_ >= 0 && send(socket_, &restoredWord, 1, MSG_NOSIGNAL) == 1) toldChangedBy_.reset();
}

void cGuardian::watch() {
  if (socket_ < 0) return;
  pollfd p{socket_, POLLIN, 0};
  if (poll(&p, 1, 0) != 1) return;
  // The guardian writes nothing after its ready word: readable means it is gone.
  const std::optional<eSwitchPath> told = toldChangedBy_;
  finish(1000);
  if (!told) {
    std::fprintf(stderr, "The desktop guardian ended.\n");
    return;
  }
  std::fprintf(stderr, "The desktop guardian ended while the desktop is changed: starting another.\n");
  if (spawn()) changed(*told);
}

void cGuardian::stop() {
  // A guardian still told of a change restores once the channel closes: give it time to.
  finish(3000);
}

void cGuardian::finish(int waitMs) {
  if (socket_ >= 0) {
    close(socket_);
    socket_ = -1;
  }
  if (pid_ > 0) {
    reap(pid_, waitMs);
    pid_ = -1;
  }
  toldChangedBy_.reset();
}

bool isGuardianCall(int argc, char** argv) {
  guardianModeOffered = true;
  struct stat channel{};
  return argc == 2 && std::strcmp(argv[1], guardianArgument) == 0 && fstat(channelFd, &channel) == 0 &&
         S_ISSOCK(channel.st_mode);
}

void runGuardian() {
  // Its own session already keeps the terminal's signals away; these keep it through the rest.
  for (int signo : {SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2}) std::signal(signo, SIG_IGN);
  std::string displayName;
  std::string record;
  cDesktopLayout layout;
  if (!readFramed(channelFd, displayName) || !readFramed(channelFd, record) || !readDesktopLayoutText(record, layout)) {
    leave();
  }
  XSetIOErrorHandler(connectionLost);
  XSetErrorHandler(ignoreErrors);
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr || write(channelFd, &readyWord, 1) != 1) leave();

  // Whether the desktop is changed now, and by which path.
  bool changed = false;
  eSwitchPath changedBy = eSwitchPath::crtc;
  pollfd fds[2] = {{channelFd, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      leave();
    }
    if (fds[1].revents != 0) {
      // Nothing is asked for: readable means the server went away (Xlib then calls connectionLost).
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
      }
    }
    if (fds[0].revents == 0) continue;
    char words[64];
    const ssize_t n = read(channelFd, words, sizeof words);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (words[i] == videoModeWord || words[i] == crtcWord) {
        changed = true;
        changedBy = words[i] == videoModeWord ? eSwitchPath::videoMode : eSwitchPath::crtc;
      }
      if (words[i] == restoredWord) changed = false;
    }
  }
  if (changed) restoreDesktopLayout(display, DefaultScreen(display), layout, changedBy);
  leave();
}
