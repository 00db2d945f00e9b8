#include "x_errors.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

cXErrorTrap* innermostTrap = nullptr;

// "BadAtom (invalid Atom parameter)" and the request's name where Xlib's database knows it (the
// core requests); extension requests are named by their major and minor codes.
void printProtocolError(Display* display, const XErrorEvent& error) {
  char text[256] = "";
  XGetErrorText(display, error.error_code, text, sizeof text);
  char request[128] = "";
  if (error.request_code < 128) {
    const std::string number = std::to_string(error.request_code);
    XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
  }
  if (request[0] != '\0') {
    std::fprintf(stderr, "X error: %s in %s; the show goes on.\n", text, request);
  } else {
    std::fprintf(stderr, "X error: %s in request %d.%d; the show goes on.\n", text, error.request_code,
                 error.minor_code);
  }
}

// Xlib calls this when the connection is gone; it must not return.
int onXIoError(Display* display) {
  std::fprintf(stderr, "X connection to \"%s\" lost; exiting.\n", DisplayString(display));
  // No exit handlers and no static destructors: the sound's callback thread still runs and would
  // read the song after it is freed, and the context went with the connection. The guardian puts
  // the desktop back.
  std::fflush(stdout);
  _exit(1);
}

}  // namespace

int onXError(Display* display, XErrorEvent* error) {
  cXErrorTrap* trap = innermostTrap;
  if (trap != nullptr && trap->display_ == display) {
    if (trap->code_ == 0) trap->code_ = error->error_code;
  } else {
    printProtocolError(display, *error);
  }
  return 0;
}

void installXErrorHandlers() {
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onXIoError);
}

cXErrorTrap::cXErrorTrap(Display* display) : display_(display), outer_(innermostTrap) {
  // Errors of earlier requests belong to whoever was listening before.
  XSync(display_, False);
  previousHandler_ = XSetErrorHandler(onXError);
  innermostTrap = this;
}

cXErrorTrap::~cXErrorTrap() {
  XSync(display_, False);
  innermostTrap = outer_;
  XSetErrorHandler(previousHandler_);
}

int cXErrorTrap::errorCode() {
  XSync(display_, False);
  return code_;
}
