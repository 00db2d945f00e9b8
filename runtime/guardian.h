// The guardian: a small process that puts the desktop's layout back when the program ends without
// doing so itself (SIGKILL, a crash, abort, a lost X connection, SIGPIPE).
//
// It is the program's own executable started again in guardian mode (posix_spawn, safe beside the
// sound's threads), in a session of its own, so that a signal to the program's process group or
// terminal does not reach it. It opens its own X connection and reads a copy of the saved layout
// on a socket pair. The program tells it over that socket when the desktop is changed and when it
// is restored; when the socket closes while the desktop is changed, the guardian restores it. It
// ends with the program in every case, and on its own when its X connection dies. Its standard
// streams are /dev/null and it holds none of the program's other descriptors (a reader of the
// program's output sees its end on time); it leaves by _exit.
//
// What it cannot survive: the X server's own end (nothing is left to restore), and a kill of every
// process of the user's session at once.
#pragma once

#include "desktop_layout.h"

#include <optional>
#include <string>
#include <sys/types.h>

class cGuardian {
 public:
  cGuardian() = default;
  // Ends the channel without a word: a guardian that was told of a change restores.
  ~cGuardian();
  cGuardian(const cGuardian&) = delete;
  cGuardian& operator=(const cGuardian&) = delete;

  // Starts the guardian for the display named `displayName` and waits, at most startLimitMs, until
  // it is connected; a guardian not connected by then is killed and reaped. False, with one line on
  // standard error, when it could not be started: the program goes on without it. A guardian
  // already running keeps its place where its record is `layout`, and is replaced by one with the
  // new record where the desktop is not changed now.
  bool start(const char* displayName, const cDesktopLayout& layout);
  bool running() const { return pid_ > 0; }

  // The desktop is about to change by `path` / has been put back.
  void changed(eSwitchPath path);
  void restored();

  // Whether the guardian still runs; one that died is reported on one line and, while the desktop
  // is changed, replaced.
  void watch();

  // The program is done with the desktop: the channel closes (a guardian still told of a change
  // restores) and the guardian is reaped, or left to finish on its own after a few seconds.
  void stop();

  static constexpr int startLimitMs = 2000;

 private:
  pid_t pid_ = -1;
  int socket_ = -1;  // the program's end of the channel
  std::string displayName_;
  cDesktopLayout layout_;
  // The path the guardian was last told changed the desktop; none while it is as found.
  std::optional<eSwitchPath> toldChangedBy_;

  bool spawn();
  void finish(int waitMs);
};

// The program was started as a guardian (its hidden argument and the channel on descriptor 3).
// Called first thing in main: it also marks the executable as one that offers the guardian mode;
// where nothing calls it, no guardian is started.
bool isGuardianCall(int argc, char** argv);
// The guardian's whole life; ends the process.
[[noreturn]] void runGuardian();
