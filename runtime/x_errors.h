// What Xlib does when the X server answers a request with an error or the connection is lost.
// Xlib's own handlers end the process with status 1 on either, leaving a switched video mode behind;
// these keep the show going on a protocol error and end it plainly on a lost connection. Both
// lines go to standard error, which keeps standard output the show's own, like the sound layer's
// "Sound device lost" line. Internal to runtime/.
#pragma once

#include <X11/Xlib.h>

// Installs handlers for the whole run: a protocol error prints one line and the show goes on;
// an I/O error (the connection to the X server is lost) prints one line and exits with status 1.
void installXErrorHandlers();

// While one is alive, protocol errors on its display are recorded instead of printed. errorCode()
// syncs with the server and returns the first error's code since the trap was made, 0 for none.
// Traps nest; each sees the errors made while it is the newest.
class cXErrorTrap {
 public:
  explicit cXErrorTrap(Display* display);
  ~cXErrorTrap();
  cXErrorTrap(const cXErrorTrap&) = delete;
  cXErrorTrap& operator=(const cXErrorTrap&) = delete;

  int errorCode();

 private:
  friend int onXError(Display* display, XErrorEvent* error);
  Display* display_;
  int code_ = 0;
  cXErrorTrap* outer_;
  XErrorHandler previousHandler_;
};
