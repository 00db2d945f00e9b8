// The connection, visual and GLX context, opened once and kept across F1, and the window made at
// each F1. Where the fullscreen window goes, and the desktop's way back, come from display_config.h.
#include "window.h"

#include "display_config.h"
#include "event_translation.h"
#include "gl_context.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

int doubleBufferedAttributes[] = {GLX_RGBA,      GLX_DOUBLEBUFFER, GLX_RED_SIZE,   4, GLX_GREEN_SIZE, 4,
                                  GLX_BLUE_SIZE, 4,                GLX_DEPTH_SIZE, 16, None};
int singleBufferedAttributes[] = {GLX_RGBA,     GLX_RED_SIZE,   4, GLX_GREEN_SIZE, 4,
                                  GLX_BLUE_SIZE, 4, GLX_DEPTH_SIZE, 16, None};

constexpr long eventMask = ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask;

struct cWindowState {
  Display* display = nullptr;
  int screen = 0;
  ::Window window = 0;
  GLXContext context = nullptr;
  XSetWindowAttributes attributes{};
  int fullscreen = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned depth = 0;

  // Kept with the display and context across a fullscreen toggle.
  XVisualInfo* visual = nullptr;
  bool doubleBuffered = false;
  // What fullscreen changes of the desktop, and its way back.
  cDisplayConfig displayConfig;
  eSwapControl swapControl = eSwapControl::none;
};

cWindowState state;
bool modeSwitchAllowed = true;

// Set-up failures the demo cannot draw without: one line, the desktop as it was, status 1.
[[noreturn]] void giveUp(const char* what) {
  std::printf("%s\n", what);
  destroyWindow();
  std::exit(1);
}

void announceGl() {
  std::printf(state.doubleBuffered ? "Got Doublebuffered Visual!\n" : "Only Singlebuffered Visual!\n");
  int major = 0;
  int minor = 0;
  glXQueryVersion(state.display, &major, &minor);
  std::printf("glX-Version %d.%d\n", major, minor);
}

// Once per connection, kept across F1: the display.
void openDisplay() {
  state.display = XOpenDisplay(nullptr);
  if (state.display == nullptr) {
    std::printf("Cannot open X display \"%s\": is DISPLAY set and the X server running?\n", XDisplayName(nullptr));
    std::exit(1);
  }
  state.screen = DefaultScreen(state.display);
}

// Once per connection, kept across F1: the visual and the context. After the display configuration
// is prepared, so that its guardian starts before GL makes any thread.
void openGl() {
  state.visual = glXChooseVisual(state.display, state.screen, doubleBufferedAttributes);
  state.doubleBuffered = state.visual != nullptr;
  if (state.visual == nullptr) state.visual = glXChooseVisual(state.display, state.screen, singleBufferedAttributes);
  if (state.visual == nullptr) giveUp("No GLX visual with RGB and a 16-bit depth buffer on this display.");
  announceGl();
  state.context = glXCreateContext(state.display, state.visual, nullptr, True);
  if (state.context == nullptr) giveUp("Cannot create a GLX context on this display.");
}

// Another client may hold a grab for a moment (a menu that started the show, still closing): try
// for about a second, then go on without what is held.
void grabInput() {
  bool keyboard = false;
  bool pointer = false;
  for (int attempt = 0; attempt < 20 && !(keyboard && pointer); ++attempt) {
    if (attempt > 0) usleep(50000);
    if (!keyboard) {
      keyboard = XGrabKeyboard(state.display, state.window, True, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                 GrabSuccess;
    }
    if (!pointer) {
      pointer = XGrabPointer(state.display, state.window, True, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                             state.window, None, CurrentTime) == GrabSuccess;
    }
  }
  if (!keyboard && !pointer) {
    std::printf("Another program holds the keyboard and the pointer: the show may not see keys or clicks\n");
  } else if (!keyboard) {
    std::printf("Another program holds the keyboard: keys may not reach the show; a mouse button quits\n");
  } else if (!pointer) {
    std::printf("Another program holds the pointer: clicks may not reach the show; Escape quits\n");
  }
}

void setWindowClass() {
  XClassHint hint{};
  hint.res_name = const_cast<char*>(windowClassName);
  hint.res_class = const_cast<char*>(windowClass);
  XSetClassHint(state.display, state.window, &hint);
}

void createFullscreenWindow(Window root) {
  const cShowPlacement placement = state.displayConfig.take();
  std::printf("Resolution %dx%d\n", placement.width, placement.height);

  state.attributes.override_redirect = True;
  state.attributes.event_mask = eventMask;
  state.window = XCreateWindow(state.display, root, placement.x, placement.y, placement.width, placement.height, 0,
                               state.visual->depth, InputOutput, state.visual->visual,
                               CWBorderPixel | CWColormap | CWEventMask | CWOverrideRedirect,
                               &state.attributes);
  setWindowClass();
  XMapRaised(state.display, state.window);
  // Only after the map: Xwayland dies on a warp into a window that is not mapped yet.
  XWarpPointer(state.display, None, state.window, 0, 0, 0, 0, 0, 0);
  grabInput();
}

void createManagedWindow(Window root, const char* title, int width, int height) {
  state.attributes.override_redirect = False;
  state.attributes.event_mask = eventMask;
  state.window = XCreateWindow(state.display, root, 0, 0, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 0, state.visual->depth, InputOutput,
                               state.visual->visual, CWBorderPixel | CWColormap | CWEventMask, &state.attributes);
  Atom deleteWindow = XInternAtom(state.display, "WM_DELETE_WINDOW", True);
  XSetWMProtocols(state.display, state.window, &deleteWindow, 1);
  XSetStandardProperties(state.display, state.window, title, title, None, nullptr, 0, nullptr);
  setWindowClass();
  XMapRaised(state.display, state.window);
}

// Each F1's: the window on the kept connection, visual and context.
bool makeWindow(const char* title, int width, int height) {
  const Window root = RootWindow(state.display, state.visual->screen);
  state.attributes.colormap = XCreateColormap(state.display, root, state.visual->visual, AllocNone);
  state.attributes.border_pixel = 0;
  if (state.fullscreen) {
    createFullscreenWindow(root);
  } else {
    createManagedWindow(root, title, width, height);
  }

  const bool current = glXMakeCurrent(state.display, state.window, state.context);
  setGlContextCurrent(current);
  state.swapControl = current ? requestSwapInterval(state.display, state.screen, state.window) : eSwapControl::none;
  Window geometryRoot = 0;
  unsigned border = 0;
  XGetGeometry(state.display, state.window, &geometryRoot, &state.x, &state.y, &state.width, &state.height, &border,
               &state.depth);
  std::printf("Depth %d\n", state.depth);
  if (glXIsDirect(state.display, state.context)) {
    std::printf("Congrats, you have Direct Rendering!\n");
  } else {
    std::printf("Sorry, no Direct Rendering possible!\n");
  }

  if (initGLState(state.width, state.height)) return true;
  std::printf("Could not initialize OpenGL.\nAborting...\n");
  return false;
}

}  // namespace

void allowModeSwitch(bool allowed) { modeSwitchAllowed = allowed; }

// The connection, visual and context are opened at the first window (or after destroyWindow closed
// them) and kept across F1; the display configuration is asked at every window.
bool createWindow(const char* title, int width, int height, int /*bits*/, bool fullscreen) {
  state.fullscreen = fullscreen;
  const bool opening = state.display == nullptr;
  if (opening) openDisplay();
  state.displayConfig.prepare(state.display, state.screen, state.fullscreen, modeSwitchAllowed,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (opening) {
    openGl();
  } else {
    announceGl();
  }
  return makeWindow(title, width, height);
}

void destroyWindow(eWindowRelease release) {
  if (state.display == nullptr) return;
  const bool keep = release == eWindowRelease::keepContext;
  if (state.context != nullptr) {
    if (!glXMakeCurrent(state.display, None, nullptr)) std::printf("Could not release drawing context.\n");
    setGlContextCurrent(false);
    if (!keep) {
      glXDestroyContext(state.display, state.context);
      state.context = nullptr;
    }
  }
  state.displayConfig.giveBack();
  if (keep) {
    // The connection stays, so what closing it would release goes one by one.
    if (state.window != 0) {
      XUngrabPointer(state.display, CurrentTime);
      XUngrabKeyboard(state.display, CurrentTime);
      XDestroyWindow(state.display, state.window);
      XFreeColormap(state.display, state.attributes.colormap);
    }
    XSync(state.display, False);
  } else {
    state.displayConfig.close();
    if (state.visual != nullptr) XFree(state.visual);
    state.visual = nullptr;
    XCloseDisplay(state.display);
    state.display = nullptr;
  }
  state.window = 0;
}

unsigned windowWidth() { return state.width; }
unsigned windowHeight() { return state.height; }

void storeWindowSize(unsigned width, unsigned height) {
  state.width = width;
  state.height = height;
}

eSwapControl swapControl() { return state.swapControl; }

void swapBuffers() {
  if (state.display != nullptr && state.window != 0) glXSwapBuffers(state.display, state.window);
}

bool eventsPending() {
  if (state.display == nullptr) return false;
  state.displayConfig.watch();
  return XPending(state.display) > 0;
}

cWindowEvent nextEvent() {
  XEvent event;
  XNextEvent(state.display, &event);
  return translateEvent(state.display, event);
}
