#include "display_config.h"

#include "x_errors.h"

#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>

#include <cstdio>
#include <ctime>

namespace {

cModeLine modeLine(const XF86VidModeModeInfo& m) {
  return {m.dotclock, m.hdisplay, m.hsyncstart, m.hsyncend, m.htotal, m.hskew,
          m.vdisplay, m.vsyncstart, m.vsyncend, m.vtotal, m.flags};
}

}  // namespace

void cDisplayConfig::queryModes() {
  hasShowModeLine_ = false;
  layout_.videoMode = false;
  if (!switchAllowed_) {
    std::printf("Video mode switch off: fullscreen at the desktop size, video mode unchanged\n");
    return;
  }
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Asking for the version alone makes Xlib complain on stderr when the extension is absent.
  if (!XF86VidModeQueryExtension(display_, &eventBase, &errorBase) ||
      !XF86VidModeQueryVersion(display_, &major, &minor)) {
    std::printf("No XF86VidModeExtension: fullscreen at the desktop size, video mode unchanged\n");
    return;
  }
  std::printf("XF86VidModeExtension-Version %d.%d\n", major, minor);
  XF86VidModeModeInfo** modes = nullptr;
  int count = 0;
  if (!XF86VidModeGetAllModeLines(display_, screen_, &count, &modes) || count <= 0) return;
  layout_.videoMode = true;
  for (int i = 0; i < count; ++i) {
    if (modes[i]->hdisplay == width_ && modes[i]->vdisplay == height_) {
      showModeLine_ = modeLine(*modes[i]);  // the last match wins
      hasShowModeLine_ = true;
    }
  }
  XFree(modes);
}

void cDisplayConfig::prepare(Display* display, int screen, bool fullscreen, bool switchAllowed, unsigned width,
                             unsigned height) {
  display_ = display;
  screen_ = screen;
  switchAllowed_ = switchAllowed;
  width_ = width;
  height_ = height;
  if (!layoutRead_) {
    layout_ = readDesktopLayout(display_, screen_, width_, height_);
    // A window changes nothing: the desktop is read again at the next fullscreen.
    layoutRead_ = fullscreen;
  }
  queryModes();
  layout_.videoModeHasShowMode = hasShowModeLine_;
  // Another show's changed screen is not the desktop: read it again once that show has put it back.
  const bool anotherShow = !claimed_ && screenClaimedByAnother(display_, screen_, claimOwner_);
  if (anotherShow) layoutRead_ = false;
  choice_ = chooseShowPlacement(layout_, switchAllowed_, width_, height_, anotherShow);
  if (fullscreen && choice_.path != eSwitchPath::cover) {
    // Before every change: the guardian restores what the program cannot (SIGKILL, a crash). One
    // that died while the show was in a window is noticed here and replaced; where none can start,
    // its one line says the show runs without one.
    guardian_.watch();
    guardian_.start(DisplayString(display_), layout_);
  }
}

cShowPlacement cDisplayConfig::take() { return apply(choice_); }

// The switch through the extension; false, with one line saying why, when the server refuses it.
bool cDisplayConfig::switchVideoMode() {
  int eventBase = 0;
  int errorBase = 0;
  XF86VidModeQueryExtension(display_, &eventBase, &errorBase);
  cXErrorTrap trap(display_);
  switchToModeLine(display_, screen_, showModeLine_);
  const int code = trap.errorCode();
  if (code == 0) return true;
  if (code == errorBase + XF86VidModeClientNotLocal) {
    std::printf("Video mode switch not allowed to a client on another machine: fullscreen at the desktop size, "
                "video mode unchanged\n");
  } else {
    char name[80] = "";
    XGetErrorText(display_, code, name, sizeof name);
    std::printf("Video mode switch to %dx%d refused by the X server (%s): fullscreen at the desktop size, video "
                "mode unchanged\n",
                showModeLine_.hdisplay, showModeLine_.vdisplay, name);
  }
  return false;
}

// The show's monitor alone, through RandR; false, with one line saying why, when that fails.
bool cDisplayConfig::switchMonitor(const cShowPlacement& placement) {
  const cCrtcLayout& monitor = layout_.crtcs[static_cast<std::size_t>(placement.monitorIndex)];
  cXErrorTrap trap(display_);
  const int status = switchShowCrtc(display_, layout_, placement);
  const int code = trap.errorCode();
  if (status == 0 && code == 0) return true;
  std::printf("Mode change of monitor %s refused by the X server (status %d, error %d): fullscreen at the "
              "monitor's size, mode unchanged\n",
              monitor.outputName.c_str(), status, code);
  return false;
}

// The extension can report a switch that never reached the monitor (its idea of the current mode
// is stale after a change through RandR, or the driver switches nothing RandR sees): the monitor's
// own CRTC is then switched, or the window covers the screen at its size, with one line saying why.
cShowPlacement cDisplayConfig::checkVideoModeSwitch(const cShowPlacement& placement) {
  if (crtcShowsSize(display_, layout_, placement.monitorIndex, width_, height_)) return placement;
  const cCrtcLayout& monitor = layout_.crtcs[static_cast<std::size_t>(placement.monitorIndex)];
  // Still the extension's path for the restore: its mode line goes back, then RandR's monitor.
  if (monitor.showMode != 0) {
    const cShowPlacement direct{eSwitchPath::crtc, placement.monitorIndex, monitor.x, monitor.y, width_, height_,
                                ePlacementReason::switched};
    if (switchMonitor(direct)) return direct;
  }
  std::fprintf(stderr, "The video mode switch to %ux%u left monitor %s as it was: fullscreen at the desktop size.\n",
               width_, height_, monitor.outputName.c_str());
  return coverInstead(layout_, placement);
}

cShowPlacement cDisplayConfig::apply(const cShowPlacement& choice) {
  if (choice.path == eSwitchPath::cover) {
    const std::string monitor =
        choice.monitorIndex >= 0 ? layout_.crtcs[static_cast<std::size_t>(choice.monitorIndex)].outputName : "";
    const std::string line = placementLine(choice.reason, monitor, width_, height_);
    if (!line.empty()) std::printf("%s\n", line.c_str());
    return choice;
  }
  // One show at a time changes the screen: another may have taken it since the choice.
  if (!claimed_) {
    if (claimOwner_ == 0) {
      claimOwner_ = XCreateWindow(display_, RootWindow(display_, screen_), -1, -1, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, 0, nullptr);
    }
    claimed_ = claimScreen(display_, screen_, claimOwner_);
    if (!claimed_) {
      layoutRead_ = false;
      return apply(chooseShowPlacement(layout_, switchAllowed_, width_, height_, true));
    }
  }
  guardian_.changed(choice.path);
  const bool done = choice.path == eSwitchPath::videoMode ? switchVideoMode() : switchMonitor(choice);
  if (done) {
    changed_ = true;
    changedBy_ = choice.path;
    if (choice.path == eSwitchPath::videoMode) return checkVideoModeSwitch(choice);
    return choice;
  }
  guardian_.restored();
  return coverInstead(layout_, choice);
}

// What the server did not take is read back and named on standard error, and the guardian, still
// told the desktop is changed, tries again when the program ends.
void cDisplayConfig::giveBack() {
  if (!changed_ || display_ == nullptr) return;
  cXErrorTrap trap(display_);
  std::string notes;
  const std::string missing = restoreDesktopLayout(display_, screen_, layout_, changedBy_, &notes);
  trap.errorCode();
  std::fputs(notes.c_str(), stderr);
  changed_ = false;
  if (missing.empty()) {
    guardian_.restored();
    // The desktop is the user's again until the next fullscreen, which reads it anew: what changes
    // meanwhile (a mode set while the show is in a window) is the desktop the show then leaves.
    layoutRead_ = false;
    releaseScreen(display_, screen_, claimOwner_);
    claimed_ = false;
  } else {
    std::fprintf(stderr, "The desktop could not be put back: %s.\n", missing.c_str());
  }
}

void cDisplayConfig::close() {
  guardian_.stop();
  claimOwner_ = 0;
  claimed_ = false;
  display_ = nullptr;
}

void cDisplayConfig::watch() {
  const long second = static_cast<long>(std::time(nullptr));
  if (second == lastWatch_) return;
  lastWatch_ = second;
  guardian_.watch();
}
