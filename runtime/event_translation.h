// An Xlib event as the main loop sees it: the kinds it handles, with no Xlib type left.
#pragma once

#include "window.h"

#include <X11/Xlib.h>

// `display` names a ClientMessage's type atom.
cWindowEvent translateEvent(Display* display, const XEvent& event);
