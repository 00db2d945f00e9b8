// Window, GLX context and the fullscreen switch. The desktop's layout, its restore and the guardian
// live beside it (desktop_layout.h, guardian.h).
#include "window.h"

#include "desktop_layout.h"
#include "gl_context.h"
#include "guardian.h"
#include "x_errors.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/xf86vmode.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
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
  // The desktop as found, read once before the first change; what the show changed of it; and the
  // guardian that restores it if the program cannot.
  cDesktopLayout layout;
  bool layoutRead = false;
  eSwitchPath switched = eSwitchPath::cover;  // cover: nothing is changed now
  cGuardian guardian;
  bool guardianTried = false;
  // The selection that says this show has changed the screen, and the window that holds it.
  ::Window claimOwner = 0;
  bool claimed = false;
  long lastGuardianWatch = 0;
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

// The extension's mode lines; empty where the server has no video-mode extension.
struct cModeList {
  XF86VidModeModeInfo** modes = nullptr;
  int count = 0;
};

cModeList queryModes(Display* display, int screen) {
  if (!modeSwitchAllowed) {
    std::printf("Video mode switch off: fullscreen at the desktop size, video mode unchanged\n");
    return {};
  }
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Asking for the version alone makes Xlib complain on stderr when the extension is absent.
  if (!XF86VidModeQueryExtension(display, &eventBase, &errorBase) ||
      !XF86VidModeQueryVersion(display, &major, &minor)) {
    std::printf("No XF86VidModeExtension: fullscreen at the desktop size, video mode unchanged\n");
    return {};
  }
  std::printf("XF86VidModeExtension-Version %d.%d\n", major, minor);
  cModeList list;
  if (!XF86VidModeGetAllModeLines(display, screen, &list.count, &list.modes) || list.count <= 0) return {};
  return list;
}

void readLayout(int width, int height) {
  state.layout = readDesktopLayout(state.display, state.screen, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height));
  state.layoutRead = true;
}

// Back to the layout as found. What the server did not take is read back and named on standard
// error, and the guardian, still told the desktop is changed, tries again when the program ends.
void restoreDesktop() {
  if (state.switched == eSwitchPath::cover) return;
  cXErrorTrap trap(state.display);
  const std::string missing = restoreDesktopLayout(state.display, state.screen, state.layout, state.switched);
  trap.errorCode();
  state.switched = eSwitchPath::cover;
  if (missing.empty()) {
    state.guardian.restored();
    releaseScreen(state.display, state.screen, state.claimOwner);
    state.claimed = false;
  } else {
    std::fprintf(stderr, "The desktop could not be put back: %s.\n", missing.c_str());
  }
}

void chooseVisual() {
  if (state.visual == nullptr) {
    state.visual = glXChooseVisual(state.display, state.screen, doubleBufferedAttributes);
    state.doubleBuffered = state.visual != nullptr;
    if (state.visual == nullptr) state.visual = glXChooseVisual(state.display, state.screen, singleBufferedAttributes);
    if (state.visual == nullptr) giveUp("No GLX visual with RGB and a 16-bit depth buffer on this display.");
  }
  std::printf(state.doubleBuffered ? "Got Doublebuffered Visual!\n" : "Only Singlebuffered Visual!\n");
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

// The switch through the extension; false, with one line saying why, when the server refuses it.
bool switchVideoMode(XF86VidModeModeInfo* mode) {
  int eventBase = 0;
  int errorBase = 0;
  XF86VidModeQueryExtension(state.display, &eventBase, &errorBase);
  cXErrorTrap trap(state.display);
  XF86VidModeSwitchToMode(state.display, state.screen, mode);
  XF86VidModeSetViewPort(state.display, state.screen, 0, 0);
  const int code = trap.errorCode();
  if (code == 0) return true;
  if (code == errorBase + XF86VidModeClientNotLocal) {
    std::printf("Video mode switch not allowed to a client on another machine: fullscreen at the desktop size, "
                "video mode unchanged\n");
  } else {
    char name[80] = "";
    XGetErrorText(state.display, code, name, sizeof name);
    std::printf("Video mode switch to %dx%d refused by the X server (%s): fullscreen at the desktop size, video "
                "mode unchanged\n",
                mode->hdisplay, mode->vdisplay, name);
  }
  return false;
}

// The show's monitor alone, through RandR; false, with one line saying why, when that fails.
bool switchMonitor(const cShowPlacement& placement) {
  const cCrtcLayout& crtc = state.layout.crtcs[static_cast<std::size_t>(placement.crtc)];
  cXErrorTrap trap(state.display);
  const int status = switchShowCrtc(state.display, state.layout, placement);
  const int code = trap.errorCode();
  if (status == 0 && code == 0) return true;
  std::printf("Mode change of monitor %s refused by the X server (status %d, error %d): fullscreen at the "
              "monitor's size, mode unchanged\n",
              crtc.outputName.c_str(), status, code);
  return false;
}

// The extension can report a switch that never reached the monitor (its idea of the current mode
// is stale after a change through RandR, or the driver switches nothing RandR sees): the monitor's
// own CRTC is then switched, or the window covers the screen at its size, with one line saying why.
cShowPlacement checkVideoModeSwitch(const cShowPlacement& placement, int width, int height) {
  const auto w = static_cast<unsigned>(width);
  const auto h = static_cast<unsigned>(height);
  if (crtcShowsSize(state.display, state.layout, placement.crtc, w, h)) return placement;
  const cCrtcLayout& monitor = state.layout.crtcs[static_cast<std::size_t>(placement.crtc)];
  // Still the extension's path for the restore: its mode line goes back, then RandR's monitor.
  if (monitor.showMode != 0) {
    const cShowPlacement direct{eSwitchPath::crtc, placement.crtc, monitor.x, monitor.y, w, h};
    if (switchMonitor(direct)) return direct;
  }
  std::fprintf(stderr, "The video mode switch to %dx%d left monitor %s as it was: fullscreen at the desktop size.\n",
               width, height, monitor.outputName.c_str());
  return coverInstead(state.layout, placement);
}

// Changes what the placement asks for; the placement to use.
cShowPlacement switchForShow(cShowPlacement placement, const cModeList& list, int chosen, int width, int height) {
  if (placement.path == eSwitchPath::cover) {
    const std::string monitor =
        placement.crtc >= 0 ? state.layout.crtcs[static_cast<std::size_t>(placement.crtc)].outputName : "";
    const std::string line =
        placementLine(placement.reason, monitor, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!line.empty()) std::printf("%s\n", line.c_str());
    return placement;
  }
  // One show at a time changes the screen: another may have taken it since the choice.
  if (!state.claimed) {
    if (state.claimOwner == 0) {
      state.claimOwner = XCreateWindow(state.display, RootWindow(state.display, state.screen), -1, -1, 1, 1, 0, 0,
                                       InputOnly, CopyFromParent, 0, nullptr);
    }
    state.claimed = claimScreen(state.display, state.screen, state.claimOwner);
    if (!state.claimed) {
      state.layoutRead = false;
      return switchForShow(chooseShowPlacement(state.layout, modeSwitchAllowed, static_cast<unsigned>(width),
                                               static_cast<unsigned>(height), true),
                           list, chosen, width, height);
    }
  }
  state.guardian.changed(placement.path);
  const bool done = placement.path == eSwitchPath::videoMode ? switchVideoMode(list.modes[chosen])
                                                              : switchMonitor(placement);
  if (done) {
    state.switched = placement.path;
    if (placement.path == eSwitchPath::videoMode) return checkVideoModeSwitch(placement, width, height);
    return placement;
  }
  state.guardian.restored();
  return coverInstead(state.layout, placement);
}

void createFullscreenWindow(Window root, const cShowPlacement& choice, const cModeList& list, int chosen, int width,
                            int height) {
  const cShowPlacement placement = switchForShow(choice, list, chosen, width, height);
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

// One swap per display refresh, through whichever extension the display offers.
eSwapControl requestSwapInterval() {
  const char* extensions = glXQueryExtensionsString(state.display, state.screen);
  const eSwapControl control = chooseSwapControl(extensions != nullptr ? extensions : "");
  const auto address = [](const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };
  switch (control) {
    case eSwapControl::ext:
      if (auto set = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(address("glXSwapIntervalEXT"))) {
        set(state.display, state.window, 1);
      }
      break;
    case eSwapControl::mesa:
      if (auto set = reinterpret_cast<int (*)(unsigned)>(address("glXSwapIntervalMESA"))) set(1);
      break;
    case eSwapControl::sgi:
      if (auto set = reinterpret_cast<int (*)(int)>(address("glXSwapIntervalSGI"))) set(1);
      break;
    case eSwapControl::none:
      break;
  }
  return control;
}

}  // namespace

void allowModeSwitch(bool allowed) { modeSwitchAllowed = allowed; }

bool createWindow(const char* title, int width, int height, int /*bits*/, bool fullscreen) {
  state.fullscreen = fullscreen;
  int chosen = 0;

  if (state.display == nullptr) {
    state.display = XOpenDisplay(nullptr);
    if (state.display == nullptr) {
      std::printf("Cannot open X display \"%s\": is DISPLAY set and the X server running?\n", XDisplayName(nullptr));
      std::exit(1);
    }
  }
  state.screen = DefaultScreen(state.display);

  const cModeList list = queryModes(state.display, state.screen);
  int matches = 0;
  for (int i = 0; i < list.count; ++i) {
    if (list.modes[i]->hdisplay == width && list.modes[i]->vdisplay == height) {
      chosen = i;  // the last match wins
      ++matches;
    }
  }
  if (!state.layoutRead) readLayout(width, height);
  state.layout.videoMode = list.count > 0;
  state.layout.videoModeHasShowMode = matches > 0;
  // Another show's changed screen is not the desktop: read it again once that show has put it back.
  const bool anotherShow =
      !state.claimed && screenClaimedByAnother(state.display, state.screen, state.claimOwner);
  if (anotherShow) state.layoutRead = false;
  const cShowPlacement choice = chooseShowPlacement(state.layout, modeSwitchAllowed, static_cast<unsigned>(width),
                                                    static_cast<unsigned>(height), anotherShow);
  if (!state.guardianTried && state.fullscreen && choice.path != eSwitchPath::cover) {
    // Before the first change, once: the guardian restores what the program cannot (SIGKILL, a
    // crash). The show goes on without one where it cannot start.
    state.guardianTried = true;
    state.guardian.start(DisplayString(state.display), state.layout);
  }

  chooseVisual();
  int major = 0;
  int minor = 0;
  glXQueryVersion(state.display, &major, &minor);
  std::printf("glX-Version %d.%d\n", major, minor);
  if (state.context == nullptr) {
    state.context = glXCreateContext(state.display, state.visual, nullptr, True);
    if (state.context == nullptr) giveUp("Cannot create a GLX context on this display.");
  }

  const Window root = RootWindow(state.display, state.visual->screen);
  state.attributes.colormap = XCreateColormap(state.display, root, state.visual->visual, AllocNone);
  state.attributes.border_pixel = 0;
  if (state.fullscreen) {
    createFullscreenWindow(root, choice, list, chosen, width, height);
  } else {
    createManagedWindow(root, title, width, height);
  }
  if (list.modes != nullptr) XFree(list.modes);

  const bool current = glXMakeCurrent(state.display, state.window, state.context);
  setGlContextCurrent(current);
  state.swapControl = current ? requestSwapInterval() : eSwapControl::none;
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
  restoreDesktop();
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
    state.guardian.stop();
    if (state.visual != nullptr) XFree(state.visual);
    state.visual = nullptr;
    XCloseDisplay(state.display);
    state.display = nullptr;
    state.claimOwner = 0;
    state.claimed = false;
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
  // About once a second: a guardian that died while the desktop is changed is replaced.
  const long second = static_cast<long>(time(nullptr));
  if (second != state.lastGuardianWatch) {
    state.lastGuardianWatch = second;
    state.guardian.watch();
  }
  return XPending(state.display) > 0;
}

cWindowEvent nextEvent() {
  XEvent event;
  XNextEvent(state.display, &event);
  cWindowEvent out;
  switch (event.type) {
    case KeyPress:
      out.kind = cWindowEvent::eKind::keyPress;
      out.keysym = XLookupKeysym(&event.xkey, 0);
      break;
    case ButtonPress:
      out.kind = cWindowEvent::eKind::buttonPress;
      break;
    case Expose:
      out.kind = cWindowEvent::eKind::expose;
      out.count = event.xexpose.count;
      break;
    case ConfigureNotify:
      out.kind = cWindowEvent::eKind::configure;
      out.width = static_cast<unsigned>(event.xconfigure.width);
      out.height = static_cast<unsigned>(event.xconfigure.height);
      break;
    case ClientMessage:
      out.kind = cWindowEvent::eKind::clientMessage;
      if (char* name = XGetAtomName(state.display, event.xclient.message_type)) {
        out.messageType = name;
        XFree(name);
      }
      break;
    default:
      break;
  }
  return out;
}
