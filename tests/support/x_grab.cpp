/*
 * Holds the keyboard grab on a connection of its own, which stays open because the server releases
 * a client's grab when that client disconnects.
 */
#include "x_grab.h"

#include <X11/Xlib.h>

cKeyboardGrab::cKeyboardGrab(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  display_ = d;
  if (d == nullptr) return;
  held_ = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  XSync(d, False);
}

cKeyboardGrab::~cKeyboardGrab() {
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}
