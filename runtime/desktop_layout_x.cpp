// Reading, changing and restoring the desktop's layout through RandR 1.2 and the video-mode
// extension. Shared by the window and the guardian, each on its own connection.
#include "desktop_layout.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/xf86vmode.h>

#include <algorithm>
#include <cstring>

namespace {

bool hasRandr12(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 2));
}

const XRRModeInfo* findMode(const XRRScreenResources* resources, RRMode id) {
  for (int i = 0; i < resources->nmode; ++i) {
    if (resources->modes[i].id == id) return &resources->modes[i];
  }
  return nullptr;
}

bool sideways(Rotation rotation) { return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0; }

// The first mode the output lists at width x height: its preferred ones come first.
RRMode showModeOf(Display* display, const XRRScreenResources* resources, RROutput output, unsigned width,
                  unsigned height) {
  XRROutputInfo* info = XRRGetOutputInfo(display, const_cast<XRRScreenResources*>(resources), output);
  if (info == nullptr) return 0;
  RRMode found = 0;
  for (int i = 0; i < info->nmode && found == 0; ++i) {
    const XRRModeInfo* mode = findMode(resources, info->modes[i]);
    if (mode != nullptr && mode->width == width && mode->height == height && (mode->modeFlags & RR_Interlace) == 0) {
      found = mode->id;
    }
  }
  XRRFreeOutputInfo(info);
  return found;
}

std::string outputName(Display* display, XRRScreenResources* resources, RROutput output) {
  XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
  if (info == nullptr) return {};
  std::string name(info->name, static_cast<std::size_t>(info->nameLen));
  XRRFreeOutputInfo(info);
  return name;
}

void readRandr(Display* display, int screen, unsigned width, unsigned height, cDesktopLayout& layout) {
  const Window root = RootWindow(display, screen);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return;
  layout.randr = true;
  layout.primaryOutput = XRRGetOutputPrimary(display, root);
  for (int i = 0; i < resources->ncrtc; ++i) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (info == nullptr) continue;
    cCrtcLayout crtc;
    crtc.crtc = resources->crtcs[i];
    crtc.mode = info->mode;
    crtc.x = info->x;
    crtc.y = info->y;
    crtc.width = info->width;
    crtc.height = info->height;
    crtc.rotation = info->rotation;
    crtc.outputs.assign(info->outputs, info->outputs + info->noutput);
    if (info->noutput > 0) {
      crtc.outputName = outputName(display, resources, info->outputs[0]);
      // A sideways monitor shows the show's mode as height x width.
      crtc.showMode = sideways(info->rotation) ? 0 : showModeOf(display, resources, info->outputs[0], width, height);
    }
    layout.crtcs.push_back(std::move(crtc));
    XRRFreeCrtcInfo(info);
  }
  XRRFreeScreenResources(resources);
}

void readCurrentModeLine(Display* display, int screen, cDesktopLayout& layout) {
  int eventBase = 0;
  int errorBase = 0;
  if (!XF86VidModeQueryExtension(display, &eventBase, &errorBase)) return;
  layout.videoMode = true;
  int dotclock = 0;
  XF86VidModeModeLine line{};
  if (!XF86VidModeGetModeLine(display, screen, &dotclock, &line)) return;
  if (line.privsize > 0) XFree(line.c_private);
  layout.currentModeKnown = true;
  layout.currentMode = {static_cast<unsigned>(dotclock), line.hdisplay, line.hsyncstart, line.hsyncend,
                        line.htotal, line.hskew, line.vdisplay, line.vsyncstart, line.vsyncend, line.vtotal,
                        line.flags};
}

bool sameOutputs(const XRRCrtcInfo* info, const cCrtcLayout& saved) {
  return static_cast<std::size_t>(info->noutput) == saved.outputs.size() &&
         std::equal(saved.outputs.begin(), saved.outputs.end(), info->outputs);
}

bool asSaved(const XRRCrtcInfo* info, const cCrtcLayout& saved) {
  return info->mode == saved.mode && (saved.mode == 0 || (info->x == saved.x && info->y == saved.y &&
                                                           info->rotation == saved.rotation && sameOutputs(info, saved)));
}

Status setCrtc(Display* display, XRRScreenResources* resources, const cCrtcLayout& crtc, RRMode mode) {
  std::vector<RROutput> outputs(crtc.outputs.begin(), crtc.outputs.end());
  if (mode == 0) return XRRSetCrtcConfig(display, resources, crtc.crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
  return XRRSetCrtcConfig(display, resources, crtc.crtc, CurrentTime, crtc.x, crtc.y, mode, crtc.rotation,
                          outputs.data(), static_cast<int>(outputs.size()));
}

void restoreModeLine(Display* display, int screen, const cDesktopLayout& layout) {
  if (!layout.videoMode || !layout.currentModeKnown) return;
  XF86VidModeModeInfo mode{};
  const cModeLine& m = layout.currentMode;
  mode.dotclock = m.dotclock;
  mode.hdisplay = m.hdisplay;
  mode.hsyncstart = m.hsyncstart;
  mode.hsyncend = m.hsyncend;
  mode.htotal = m.htotal;
  mode.hskew = m.hskew;
  mode.vdisplay = m.vdisplay;
  mode.vsyncstart = m.vsyncstart;
  mode.vsyncend = m.vsyncend;
  mode.vtotal = m.vtotal;
  mode.flags = m.flags;
  XF86VidModeSwitchToMode(display, screen, &mode);
  XF86VidModeSetViewPort(display, screen, 0, 0);
  XSync(display, False);
}

void restoreRandr(Display* display, int screen, const cDesktopLayout& layout) {
  const Window root = RootWindow(display, screen);
  XGrabServer(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources != nullptr) {
    // A CRTC that is not as saved goes off first, so that the saved ones fit the screen again.
    std::vector<const cCrtcLayout*> changed;
    for (const cCrtcLayout& saved : layout.crtcs) {
      XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, saved.crtc);
      if (info == nullptr) continue;
      if (!asSaved(info, saved)) {
        changed.push_back(&saved);
        if (info->mode != 0) setCrtc(display, resources, saved, 0);
      }
      XRRFreeCrtcInfo(info);
    }
    if (DisplayWidth(display, screen) != layout.screenWidth || DisplayHeight(display, screen) != layout.screenHeight) {
      XRRSetScreenSize(display, root, layout.screenWidth, layout.screenHeight, layout.screenMmWidth,
                       layout.screenMmHeight);
    }
    for (const cCrtcLayout* saved : changed) {
      if (saved->mode != 0) setCrtc(display, resources, *saved, saved->mode);
    }
    if (layout.primaryOutput != XRRGetOutputPrimary(display, root)) {
      XRRSetOutputPrimary(display, root, layout.primaryOutput);
    }
    XRRFreeScreenResources(resources);
  }
  XUngrabServer(display);
  XSync(display, False);
}

}  // namespace

cDesktopLayout readDesktopLayout(Display* display, int screen, unsigned width, unsigned height) {
  cDesktopLayout layout;
  layout.screenWidth = DisplayWidth(display, screen);
  layout.screenHeight = DisplayHeight(display, screen);
  layout.screenMmWidth = DisplayWidthMM(display, screen);
  layout.screenMmHeight = DisplayHeightMM(display, screen);
  if (hasRandr12(display)) readRandr(display, screen, width, height, layout);
  readCurrentModeLine(display, screen, layout);
  return layout;
}

int switchShowCrtc(Display* display, const cDesktopLayout& layout, const cShowPlacement& placement) {
  if (placement.crtc < 0) return -1;
  const cCrtcLayout& crtc = layout.crtcs[static_cast<std::size_t>(placement.crtc)];
  const Window root = DefaultRootWindow(display);
  // Nobody sees a half-made layout; the screen keeps its size, so the other monitors stay put.
  XGrabServer(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  int status = -1;
  if (resources != nullptr) {
    status = setCrtc(display, resources, crtc, crtc.showMode);
    XRRFreeScreenResources(resources);
  }
  XUngrabServer(display);
  XSync(display, False);
  return status;
}

void restoreDesktopLayout(Display* display, int screen, const cDesktopLayout& layout, eSwitchPath path) {
  if (path == eSwitchPath::cover) return;
  if (path == eSwitchPath::videoMode) restoreModeLine(display, screen, layout);
  if (layout.randr) restoreRandr(display, screen, layout);
}
