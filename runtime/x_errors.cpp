// A minimal trap for the errors a mode switch may bring; the whole run's handlers come separately.
#include "x_errors.h"

#include <X11/Xlib.h>

namespace {

int trappedCode = 0;
bool trapping = false;
XErrorHandler outside = nullptr;

int recordError(Display* display, XErrorEvent* event) {
  if (!trapping) return outside != nullptr ? outside(display, event) : 0;
  if (trappedCode == 0) trappedCode = event->error_code;
  return 0;
}

}  // namespace

void installXErrorHandlers() {}

cXErrorTrap::cXErrorTrap(Display* display) : display_(display) {
  XSync(display_, False);
  trappedCode = 0;
  trapping = true;
  outside = XSetErrorHandler(recordError);
}

cXErrorTrap::~cXErrorTrap() {
  XSync(display_, False);
  trapping = false;
  XSetErrorHandler(outside);
}

int cXErrorTrap::errorCode() {
  XSync(display_, False);
  return trappedCode;
}
