// The guardian: a small child process that puts the desktop's layout back when the program ends
// without doing so itself (SIGKILL, a crash, abort, a lost X connection, SIGPIPE).
//
// It is forked before the first change, opens its own X connection and keeps a copy of the saved
// layout. The program tells it over a socket pair when the desktop is changed and when it is restored;
// when the socket closes while the desktop is changed, the guardian restores it. It ends with the
// program in every case, and on its own when its X connection dies. It holds none of the program's
// descriptors (standard output included: a reader of the program's output sees its end on time),
// writes nothing, and leaves by _exit, so nothing buffered is written twice.
#pragma once

#include "desktop_layout.h"

#include <sys/types.h>

class cGuardian {
 public:
  cGuardian() = default;
  // Ends the channel without a word: a guardian that was told of a change restores.
  ~cGuardian();
  cGuardian(const cGuardian&) = delete;
  cGuardian& operator=(const cGuardian&) = delete;

  // Forks the guardian for the display named `displayName` and waits (up to two seconds) until it
  // is connected. False when it could not be started; the program goes on without it.
  bool start(const char* displayName, const cDesktopLayout& layout);
  bool running() const { return pid_ > 0; }

  // The desktop is about to change by `path` / has been put back.
  void changed(eSwitchPath path);
  void restored();

  // The desktop is as found and stays so: the guardian ends, and is reaped.
  void stop();

 private:
  pid_t pid_ = -1;
  int socket_ = -1;  // the program's end of the channel

  // Closes the channel and reaps the guardian.
  void finish();
};
