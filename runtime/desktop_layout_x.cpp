// Reading, changing and restoring the desktop's layout through RandR 1.2 and the video-mode
// extension. Shared by the window and the guardian, each on its own connection.
#include "desktop_layout.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/xf86vmode.h>

#include <algorithm>
#include <cstring>

namespace {

// RandR 1.2 is the first version with CRTCs and outputs, which the rest of this code works on. The
// version is asked only once the extension is known to exist.
bool hasRandr12(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 2));
}

// The result points into resources and is valid only until those are freed; null when the id is
// not in the list.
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
  // The const_cast is needed because the Xrandr call takes a non-const pointer.
  XRROutputInfo* info = XRRGetOutputInfo(display, const_cast<XRRScreenResources*>(resources), output);
  if (info == nullptr) return 0;
  RRMode found = 0;
  for (int i = 0; i < info->nmode && found == 0; ++i) {
    const XRRModeInfo* mode = findMode(resources, info->modes[i]);
    // An output lists mode ids only, so the size comes from the screen's mode table. Interlaced
    // modes are passed over even when the size fits.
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
  // Copied by length before the info that owns the characters is freed.
  std::string name(info->name, static_cast<std::size_t>(info->nameLen));
  XRRFreeOutputInfo(info);
  return name;
}

void readRandr(Display* display, int screen, unsigned width, unsigned height, cDesktopLayout& layout) {
  const Window root = RootWindow(display, screen);
  // The Current variant returns the configuration the server already holds, without making it
  // probe the outputs again.
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  // Leaves randr false, so the layout is treated as one without RandR.
  if (resources == nullptr) return;
  layout.randr = true;
  layout.primaryOutput = XRRGetOutputPrimary(display, root);
  for (int i = 0; i < resources->ncrtc; ++i) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    // A CRTC that cannot be read is skipped, so positions in layout.crtcs need not match those in
    // the server's list. Later lookups therefore compare CRTC ids.
    if (info == nullptr) continue;
    cCrtcLayout crtc;
    crtc.crtc = resources->crtcs[i];
    crtc.mode = info->mode;
    crtc.x = info->x;
    crtc.y = info->y;
    crtc.width = info->width;
    crtc.height = info->height;
    crtc.rotation = info->rotation;
    // Copied into the record, because info and its output array are freed at the end of this pass.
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
  // Set before the mode line is read: the extension can be present while its current line stays
  // unknown. currentModeKnown tells the two apart.
  layout.videoMode = true;
  int dotclock = 0;
  XF86VidModeModeLine line{};
  if (!XF86VidModeGetModeLine(display, screen, &dotclock, &line)) return;
  // Private data comes as a separate Xlib allocation and is not part of cModeLine, so it is
  // released here.
  if (line.privsize > 0) XFree(line.c_private);
  layout.currentModeKnown = true;
  layout.currentMode = {static_cast<unsigned>(dotclock), line.hdisplay, line.hsyncstart, line.hsyncend,
                        line.htotal, line.hskew, line.vdisplay, line.vsyncstart, line.vsyncend, line.vtotal,
                        line.flags};
}

// Compares the outputs in order; the sizes are checked first so that std::equal does not run past
// the end of info->outputs.
bool sameOutputs(const XRRCrtcInfo* info, const cCrtcLayout& saved) {
  return static_cast<std::size_t>(info->noutput) == saved.outputs.size() &&
         std::equal(saved.outputs.begin(), saved.outputs.end(), info->outputs);
}

// For a CRTC saved as off only the mode counts, since position, rotation and outputs mean nothing
// then.
bool asSaved(const XRRCrtcInfo* info, const cCrtcLayout& saved) {
  return info->mode == saved.mode && (saved.mode == 0 || (info->x == saved.x && info->y == saved.y &&
                                                           info->rotation == saved.rotation && sameOutputs(info, saved)));
}

// The mode is a separate argument so that one saved record serves both ways: switchShowCrtc passes
// showMode, restoreRandr the saved mode, each with the saved place, rotation and outputs. Mode 0
// turns the CRTC off, which the protocol accepts only with an empty output list.
Status setCrtc(Display* display, XRRScreenResources* resources, const cCrtcLayout& crtc, RRMode mode) {
  std::vector<RROutput> outputs(crtc.outputs.begin(), crtc.outputs.end());
  if (mode == 0) return XRRSetCrtcConfig(display, resources, crtc.crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
  return XRRSetCrtcConfig(display, resources, crtc.crtc, CurrentTime, crtc.x, crtc.y, mode, crtc.rotation,
                          outputs.data(), static_cast<int>(outputs.size()));
}

void restoreModeLine(Display* display, int screen, const cDesktopLayout& layout) {
  // Without a known line there is nothing to go back to. readDesktopLayout clears currentModeKnown
  // on purpose when the extension's line does not match the monitor.
  if (!layout.videoMode || !layout.currentModeKnown) return;
  switchToModeLine(display, screen, layout.currentMode);
  // Waits until the server has handled the switch, so that what is read next shows its result.
  XSync(display, False);
}

// The root window's size as the server has it now; Xlib's DisplayWidth is the size at connection time.
void rootSize(Display* display, Window root, int& width, int& height) {
  Window rootOfRoot = 0;
  int x = 0;
  int y = 0;
  unsigned w = 0;
  unsigned h = 0;
  unsigned border = 0;
  unsigned depth = 0;
  // On failure width and height keep what the caller put in them.
  if (XGetGeometry(display, root, &rootOfRoot, &x, &y, &w, &h, &border, &depth)) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
  }
}

// The area the monitors need, measured from the screen's origin; right and bottom are one past the
// last pixel.
struct cBox {
  int right = 0;
  int bottom = 0;
};

// Only ever widens the box: a monitor 1920 wide at x 1920 moves right from 1920 to 3840, one
// inside the box changes nothing.
void extend(cBox& box, int x, int y, unsigned width, unsigned height) {
  box.right = std::max(box.right, x + static_cast<int>(width));
  box.bottom = std::max(box.bottom, y + static_cast<int>(height));
}

// Keeps the saved size per millimetre, so that the screen's reported resolution stays as it was.
void setScreenSize(Display* display, Window root, const cDesktopLayout& layout, int width, int height) {
  // With 1920 pixels saved as 508 mm, a width of 800 gives 800 * 508 / 1920 = 211 mm. If either
  // saved value is missing, 96 dots per inch are assumed: 960 pixels make 254 mm. The product is
  // taken as long to leave room beyond int.
  const auto mm = [](int pixels, int savedPixels, int savedMm) {
    return savedPixels > 0 && savedMm > 0 ? static_cast<int>(static_cast<long>(pixels) * savedMm / savedPixels)
                                          : pixels * 254 / 960;
  };
  XRRSetScreenSize(display, root, width, height, mm(width, layout.screenWidth, layout.screenMmWidth),
                   mm(height, layout.screenHeight, layout.screenMmHeight));
}

std::string describe(const cCrtcLayout& crtc) {
  if (crtc.mode == 0) return "off";
  return std::to_string(crtc.width) + "x" + std::to_string(crtc.height) + " at " + std::to_string(crtc.x) + "," +
         std::to_string(crtc.y) + (crtc.rotation != RR_Rotate_0 ? " rotated" : "");
}

// Copies just the fields the other overload prints, so that saved and present state read alike in
// one message. Null means the server no longer gave the CRTC.
std::string describe(const XRRCrtcInfo* info) {
  if (info == nullptr) return "gone";
  cCrtcLayout now;
  now.mode = info->mode;
  now.width = info->width;
  now.height = info->height;
  now.x = info->x;
  now.y = info->y;
  now.rotation = info->rotation;
  return describe(now);
}

// The show's monitor back to its saved mode and place; every other monitor as it is now (as saved,
// or as another program left it during the show). The screen grows first where the monitor needs
// it, and shrinks last, to its saved size where nobody else changed the layout, else to what the
// monitors need. What could not be put back, read back from the server; empty when all is back.
// Another program's monitors that overlap the restored show's monitor (placed relative to its
// 800x600 during the show): named, never moved.
void noteOverlaps(Display* display, XRRScreenResources* resources, const cCrtcLayout& show, std::string& notes) {
  for (int i = 0; i < resources->ncrtc; ++i) {
    if (resources->crtcs[i] == show.crtc) continue;
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (info == nullptr) continue;
    // Edges that only touch do not overlap. With the show's monitor 1920 wide at x 0, a neighbour
    // at 1920 fails 1920 < 1920, while one placed at 800 passes. Asking for at least one output
    // also makes outputs[0] valid in the message below.
    const bool overlaps = info->mode != 0 && info->noutput > 0 && info->x < show.x + static_cast<int>(show.width) &&
                          show.x < info->x + static_cast<int>(info->width) &&
                          info->y < show.y + static_cast<int>(show.height) &&
                          show.y < info->y + static_cast<int>(info->height);
    if (overlaps) {
      notes += "Monitor " + outputName(display, resources, info->outputs[0]) + " (" + describe(info) +
               ") overlaps monitor " + show.outputName + " (" + describe(show) +
               "): another program placed it during the show; left where it is.\n";
    }
    XRRFreeCrtcInfo(info);
  }
}

// Works in three steps: compare every CRTC with the record, change size and mode under a server
// grab, then read the result back. The return value rests on that reading, not on the status of
// the requests.
std::string restoreRandr(Display* display, int screen, const cDesktopLayout& layout, std::string& notes) {
  const int showIndex = showCrtc(layout);
  // No monitor was active when the layout was saved, so there is none to put back.
  if (showIndex < 0) return {};
  const cCrtcLayout& show = layout.crtcs[static_cast<std::size_t>(showIndex)];
  const Window root = RootWindow(display, screen);
  // Held from the first look to the last change, so no other client can alter the layout in
  // between. Each way out must release it.
  XGrabServer(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) {
    XUngrabServer(display);
    return "the monitors could not be read";
  }
  cBox needed;
  bool othersAsSaved = true;
  bool showAsSaved = false;
  // The show never turns its monitor off: off now, another program did, and it stays off.
  bool showOffByAnother = false;
  for (int i = 0; i < resources->ncrtc; ++i) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (info == nullptr) continue;
    const auto saved = std::find_if(layout.crtcs.begin(), layout.crtcs.end(),
                                    [&](const cCrtcLayout& c) { return c.crtc == resources->crtcs[i]; });
    if (resources->crtcs[i] == show.crtc) {
      showAsSaved = asSaved(info, show);
      showOffByAnother = info->mode == 0 && show.mode != 0;
    } else {
      // Other monitors count where they stand now, not where they were saved, because they are not
      // moved.
      if (info->mode != 0) extend(needed, info->x, info->y, info->width, info->height);
      // A CRTC absent from the record counts as changed only when it is on; a recorded one when it
      // differs from its entry.
      if (saved == layout.crtcs.end() ? info->mode != 0 : !asSaved(info, *saved)) othersAsSaved = false;
    }
    XRRFreeCrtcInfo(info);
  }
  if (showOffByAnother) {
    // With its monitor off, the desktop is no longer the saved one, so the saved screen size is
    // not forced back.
    othersAsSaved = false;
  } else {
    extend(needed, show.x, show.y, show.width, show.height);
  }
  int width = 0;
  int height = 0;
  rootSize(display, root, width, height);
  // If others changed the layout the screen never ends up smaller than it is now. Otherwise the
  // saved size is the goal: with 4480 now and 3840 saved, the target is 3840 but the grown width
  // stays 4480 until the monitor has been set.
  const int targetWidth = othersAsSaved ? layout.screenWidth : std::max(needed.right, width);
  const int targetHeight = othersAsSaved ? layout.screenHeight : std::max(needed.bottom, height);
  const int grownWidth = std::max(width, std::max(targetWidth, needed.right));
  const int grownHeight = std::max(height, std::max(targetHeight, needed.bottom));
  // Growing must come before setCrtc, since the server rejects a CRTC that reaches outside the
  // screen. Going from 800x600 back to 1920x1080, the screen takes its full size here and needs no
  // second change.
  if (grownWidth != width || grownHeight != height) setScreenSize(display, root, layout, grownWidth, grownHeight);
  // A monitor already as saved, or turned off by another program, gets no request and counts as
  // success.
  const Status crtcStatus = showAsSaved || showOffByAnother ? Status(RRSetConfigSuccess) : setCrtc(display, resources, show, show.mode);
  // Shrinking waits until the monitor is back in place, because a screen may not become smaller
  // than its active CRTCs.
  if (targetWidth != grownWidth || targetHeight != grownHeight) {
    setScreenSize(display, root, layout, targetWidth, targetHeight);
  }
  // Only a missing primary output is set again; one that another program has chosen meanwhile is
  // kept.
  if (layout.primaryOutput != 0 && XRRGetOutputPrimary(display, root) == None) {
    XRRSetOutputPrimary(display, root, layout.primaryOutput);
  }
  XUngrabServer(display);
  XSync(display, False);

  // Read back: what the server has now, not what was asked for.
  std::string missing;
  // The resources fetched before the change still serve here: the query goes by CRTC id and the
  // info comes fresh from the server.
  XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, show.crtc);
  if (showOffByAnother) {
    notes += "Monitor " + show.outputName + " is left off: another program turned it off during the show.\n";
  } else if (info == nullptr || !asSaved(info, show)) {
    missing = "monitor " + show.outputName + " is " + describe(info) + ", not " + describe(show);
    // The status is added only when the monitor is in fact not back; a refusal that left the saved
    // state in place goes unmentioned.
    if (crtcStatus != RRSetConfigSuccess) missing += " (the server refused, status " + std::to_string(crtcStatus) + ")";
  }
  if (info != nullptr) XRRFreeCrtcInfo(info);
  if (!showOffByAnother) noteOverlaps(display, resources, show, notes);
  XRRFreeScreenResources(resources);
  rootSize(display, root, width, height);
  // The size is checked on its own, so a message can name the monitor, the screen or both, joined
  // by a semicolon.
  if (width != targetWidth || height != targetHeight) {
    if (!missing.empty()) missing += "; ";
    missing += "the screen is " + std::to_string(width) + "x" + std::to_string(height) + ", not " +
               std::to_string(targetWidth) + "x" + std::to_string(targetHeight);
  }
  return missing;
}

// The same test as active() in the saved layout, but on the server's present state. Resources that
// cannot be read give 0, which the caller's test for at most one monitor accepts.
int activeCrtcsNow(Display* display, int screen) {
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, RootWindow(display, screen));
  if (resources == nullptr) return 0;
  int active = 0;
  for (int i = 0; i < resources->ncrtc; ++i) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (info == nullptr) continue;
    active += info->mode != 0 && info->noutput > 0;
    XRRFreeCrtcInfo(info);
  }
  XRRFreeScreenResources(resources);
  return active;
}

// A failed size query leaves 0x0, which holds no real screen, so the answer is then false.
bool screenHolds(Display* display, int screen, int width, int height) {
  int nowWidth = 0;
  int nowHeight = 0;
  rootSize(display, RootWindow(display, screen), nowWidth, nowHeight);
  return nowWidth >= width && nowHeight >= height;
}

// The extension reports the saved mode line as its current one.
bool extensionInStep(Display* display, int screen, const cDesktopLayout& layout) {
  // Answers true whenever the two cannot be compared, so that the caller does not switch modes on
  // a guess.
  if (!layout.videoMode || !layout.currentModeKnown) return true;
  int dotclock = 0;
  XF86VidModeModeLine line{};
  if (!XF86VidModeGetModeLine(display, screen, &dotclock, &line)) return true;
  if (line.privsize > 0) XFree(line.c_private);
  // Size and dot clock stand for the whole line; the sync and total values are not compared.
  return line.hdisplay == layout.currentMode.hdisplay && line.vdisplay == layout.currentMode.vdisplay &&
         static_cast<unsigned>(dotclock) == layout.currentMode.dotclock;
}

}  // namespace

void switchToModeLine(Display* display, int screen, const cModeLine& m) {
  // Zeroed first, so the private size and pointer that cModeLine does not carry go out as none.
  XF86VidModeModeInfo mode{};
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
  // After the switch the screen may be larger than the mode; this puts its top-left corner in
  // view.
  XF86VidModeSetViewPort(display, screen, 0, 0);
}

// Must run before anything changes the screen, since the result is what a restore goes back to.
// RandR and the extension are read independently, and either may be absent.
cDesktopLayout readDesktopLayout(Display* display, int screen, unsigned width, unsigned height) {
  cDesktopLayout layout;
  rootSize(display, RootWindow(display, screen), layout.screenWidth, layout.screenHeight);
  layout.screenMmWidth = DisplayWidthMM(display, screen);
  layout.screenMmHeight = DisplayHeightMM(display, screen);
  if (hasRandr12(display)) readRandr(display, screen, width, height, layout);
  readCurrentModeLine(display, screen, layout);
  // After a change through RandR the extension goes on reporting the mode it set last: a current
  // line that is not the one monitor's mode is not the desktop's, and is never put back.
  const int shown = showCrtc(layout);
  // The check needs exactly one active monitor, as the extension's single line cannot be matched
  // to several. For instance, a line of 800x600 beside a monitor showing 1920x1080 is dropped.
  if (layout.randr && layout.currentModeKnown && activeCrtcCount(layout) == 1 && shown >= 0) {
    const cCrtcLayout& monitor = layout.crtcs[static_cast<std::size_t>(shown)];
    if (monitor.width != layout.currentMode.hdisplay || monitor.height != layout.currentMode.vdisplay) {
      layout.currentModeKnown = false;
    }
  }
  return layout;
}

int switchShowCrtc(Display* display, const cDesktopLayout& layout, const cShowPlacement& placement) {
  // Here -1 means that no request was made; any other result is RandR's own status, where 0 is
  // success.
  if (placement.monitorIndex < 0) return -1;
  const cCrtcLayout& crtc = layout.crtcs[static_cast<std::size_t>(placement.monitorIndex)];
  const Window root = DefaultRootWindow(display);
  // Nobody sees a half-made layout; the screen keeps its size, so the other monitors stay put.
  XGrabServer(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  int status = -1;
  if (resources != nullptr) {
    // showMode must not be 0, which setCrtc would take as turning the monitor off.
    // chooseShowPlacement picks the crtc path only when it is set.
    status = setCrtc(display, resources, crtc, crtc.showMode);
    XRRFreeScreenResources(resources);
  }
  XUngrabServer(display);
  XSync(display, False);
  return status;
}

std::string restoreDesktopLayout(Display* display, int screen, const cDesktopLayout& layout, eSwitchPath path,
                                 std::string* notes) {
  std::string ignored;
  // Lets the rest append notes without testing for null; they are dropped when the caller gave no
  // string.
  std::string& said = notes != nullptr ? *notes : ignored;
  // Covering changed no mode, so nothing is undone, whatever others did to the layout meanwhile.
  if (path == eSwitchPath::cover) return {};
  if (!layout.randr) {
    // Without RandR the mode line is the only thing that can be put back, and nothing is read
    // back: the empty result then means no more than that the request was made.
    if (path == eSwitchPath::videoMode) restoreModeLine(display, screen, layout);
    return {};
  }
  // The extension's switch sets every active monitor at 0,0 of a screen that holds it: first, in
  // one change, where the desktop is as the show left it; after RandR, only to bring the
  // extension's own idea of the mode back in step.
  const bool extensionFirst = path == eSwitchPath::videoMode && activeCrtcsNow(display, screen) <= 1 &&
                              screenHolds(display, screen, layout.screenWidth, layout.screenHeight);
  if (extensionFirst) restoreModeLine(display, screen, layout);
  // Runs after the extension's switch too: it sends no mode request where the monitor is already
  // right, and repairs and checks whatever is left.
  std::string missing = restoreRandr(display, screen, layout, said);
  // Skipped when something is still missing, or when several monitors are on, which the
  // extension's switch would all change. The last test avoids a needless mode set when the
  // extension already reports the saved line.
  if (path == eSwitchPath::videoMode && !extensionFirst && missing.empty() && activeCrtcsNow(display, screen) <= 1 &&
      !extensionInStep(display, screen, layout)) {
    restoreModeLine(display, screen, layout);
  }
  return missing;
}

bool crtcShowsSize(Display* display, const cDesktopLayout& layout, int index, unsigned width, unsigned height) {
  if (!layout.randr || index < 0) return true;
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return true;
  XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, layout.crtcs[static_cast<std::size_t>(index)].crtc);
  // A CRTC that is gone or off does not show the size. The comparison uses the size as rotated on
  // the screen.
  const bool shows = info != nullptr && info->mode != 0 && info->width == width && info->height == height;
  if (info != nullptr) XRRFreeCrtcInfo(info);
  XRRFreeScreenResources(resources);
  return shows;
}

namespace {

// One selection for each screen, so shows on different screens do not block one another: screen 0
// gives DESIGNDEMO_DESKTOP_S0. False makes the server create the atom when it does not exist yet.
Atom screenSelection(Display* display, int screen) {
  const std::string name = "DESIGNDEMO_DESKTOP_S" + std::to_string(screen);
  return XInternAtom(display, name.c_str(), False);
}

}  // namespace

// A repeated claim by the same owner succeeds without setting anything.
bool claimScreen(Display* display, int screen, unsigned long owner) {
  const Atom selection = screenSelection(display, screen);
  // Held, the check and the take are one step for every other show.
  XGrabServer(display);
  const Window holder = XGetSelectionOwner(display, selection);
  if (holder == None) XSetSelectionOwner(display, selection, owner, CurrentTime);
  XUngrabServer(display);
  XSync(display, False);
  // Asks the server again instead of trusting the request: setting an owner returns no status, and
  // this also covers the case where another client held the selection.
  return XGetSelectionOwner(display, selection) == owner;
}

// Only a look, without a grab: the answer can be out of date by the time it is used. claimScreen
// is the call that decides.
bool screenClaimedByAnother(Display* display, int screen, unsigned long owner) {
  const Window holder = XGetSelectionOwner(display, screenSelection(display, screen));
  return holder != None && holder != owner;
}

void releaseScreen(Display* display, int screen, unsigned long owner) {
  const Atom selection = screenSelection(display, screen);
  // Gives up only its own claim; without the test a late release would clear one that another show
  // has taken since.
  if (XGetSelectionOwner(display, selection) == owner) XSetSelectionOwner(display, selection, None, CurrentTime);
  // Sends the release out now, so that a waiting show does not see the claim linger in this
  // connection's buffer.
  XSync(display, False);
}
