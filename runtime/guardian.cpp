// The guardian's two halves: the program's end of the channel, and the child's loop.
#include "guardian.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char videoModeWord = 'V';
constexpr char crtcWord = 'C';
constexpr char restoredWord = 'R';
constexpr char readyWord = 'K';

// The child's end of the socket, after everything else is closed.
constexpr int channelFd = 3;

[[noreturn]] void leave() { _exit(0); }

int ignoreErrors(Display*, XErrorEvent*) { return 0; }
int connectionLost(Display*) { leave(); }

void detachDescriptors(int channel) {
  // Out of the way of 0 to 3 first, in case the program started with one of them closed.
  const int high = fcntl(channel, F_DUPFD, 10);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
  }
  if (high < 0 || dup2(high, channelFd) != channelFd) leave();
  close_range(channelFd + 1, ~0U, 0);
}

[[noreturn]] void guard(const char* displayName, const cDesktopLayout& layout) {
  // The program's signals are its own: a Ctrl-C to the terminal's process group ends the program,
  // which restores; the guardian waits for the socket to say so.
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2}) std::signal(signo, SIG_IGN);
  XSetIOErrorHandler(connectionLost);
  XSetErrorHandler(ignoreErrors);
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr || write(channelFd, &readyWord, 1) != 1) leave();

  eSwitchPath changed = eSwitchPath::cover;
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
      if (words[i] == videoModeWord) changed = eSwitchPath::videoMode;
      if (words[i] == crtcWord) changed = eSwitchPath::crtc;
      if (words[i] == restoredWord) changed = eSwitchPath::cover;
    }
  }
  restoreDesktopLayout(display, DefaultScreen(display), layout, changed);
  leave();
}

}  // namespace

// Closing without the restored word first: the guardian restores if the desktop is still changed.
cGuardian::~cGuardian() { finish(); }

bool cGuardian::start(const char* displayName, const cDesktopLayout& layout) {
  if (pid_ > 0) return true;
  int channel[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    detachDescriptors(channel[1]);
    guard(displayName, layout);
  }
  close(channel[1]);
  if (pid < 0) {
    close(channel[0]);
    return false;
  }
  pid_ = pid;
  socket_ = channel[0];
  char word = 0;
  pollfd p{socket_, POLLIN, 0};
  const bool connected = poll(&p, 1, 2000) == 1 && read(socket_, &word, 1) == 1 && word == readyWord;
  if (!connected) finish();
  return connected;
}

// MSG_NOSIGNAL: a guardian that is gone must not end the program by SIGPIPE.
void cGuardian::changed(eSwitchPath path) {
  const char& word = path == eSwitchPath::videoMode ? videoModeWord : crtcWord;
  if (socket_ >= 0) (void)!send(socket_, &word, 1, MSG_NOSIGNAL);
}

void cGuardian::restored() {
  if (socket_ >= 0) (void)!send(socket_, &restoredWord, 1, MSG_NOSIGNAL);
}

void cGuardian::stop() {
  restored();
  finish();
}

void cGuardian::finish() {
  if (socket_ >= 0) {
    close(socket_);
    socket_ = -1;
  }
  if (pid_ > 0) {
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
}
