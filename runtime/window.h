// The demo's output: an X11 window with a GLX context, fullscreen through the XFree86 video-mode
// extension or an ordinary managed window. Only window.cpp and the units it uses (desktop_layout,
// guardian, x_errors, event_translation, swap_interval) include Xlib, GLX, RandR and the extension.
//
// Messages go to standard output with printf, in the order they happen.
// Coordinates: the projection makes the rectangle (+-0.64, +-0.48) at z = -0.75 fill a 4:3 window.
#pragma once

#include "swap_control.h"

#include <string>

// Creates the window, the context and the GL state. Returns false only when the GL state cannot be
// set up. Without a display, a visual or a context it says why on one line and ends the process
// with status 1. `bits` is accepted and not used.
bool createWindow(const char* title, int width, int height, int bits, bool fullscreen);

// Whether fullscreen may change a video mode (default allowed). Not allowed, the fullscreen window
// covers the monitor at its own size and nothing is changed. Call before createWindow.
void allowModeSwitch(bool allowed);

// The window's WM_CLASS, name and class, in both modes; the desktop entry's StartupWMClass is the
// class, so docks and task bars put the running show under its menu entry.
inline constexpr const char* windowClassName = "designdemo";
inline constexpr const char* windowClass = "Designdemo";

// How much destroyWindow lets go of. A toggle between fullscreen and windowed keeps the display
// connection and the GL context, so that textures and display lists made at start-up stay valid.
enum class eWindowRelease { everything, keepContext };

// Releases the context, restores the desktop video mode and closes the display. Safe to call twice.
void destroyWindow(eWindowRelease release = eWindowRelease::everything);

// Sets the start-up GL state and the projection for a viewport of width x height.
bool initGLState(unsigned width, unsigned height);
// Viewport and projection for a new window size (height 0 counts as 1).
void resizeViewport(unsigned width, unsigned height);

// The window size as last read back or stored from a ConfigureNotify.
unsigned windowWidth();
unsigned windowHeight();
void storeWindowSize(unsigned width, unsigned height);

// Shows the frame just drawn.
void swapBuffers();

// How the last createWindow asked GLX for one swap per display refresh (after the context was made
// current); none where the display offers no swap-control extension. A driver's own switch
// (vblank_mode=0 on Mesa) still turns the wait off.
eSwapControl swapControl();

// The window-system events the main loop handles, stripped of Xlib types.
struct cWindowEvent {
  enum class eKind { keyPress, buttonPress, expose, configure, clientMessage, other };
  eKind kind = eKind::other;
  unsigned long keysym = 0;   // keyPress: keysym of the key, group 0
  int count = 0;              // expose: how many more Expose events follow
  unsigned width = 0;         // configure: the window's new size
  unsigned height = 0;
  std::string messageType;    // clientMessage: name of the message_type atom
};

// True while events are waiting; the display is the one open now.
bool eventsPending();
// Takes the next event; blocks when none is waiting.
cWindowEvent nextEvent();
