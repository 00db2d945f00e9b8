// The choice of how the show goes fullscreen: a pure function of the saved layout.
#include "desktop_layout.h"

#include <algorithm>
#include <sstream>

namespace {

// A CRTC can have a mode of 0 or an empty output list in the record; either one keeps it out of
// the count and out of the choice of monitor.
bool active(const cCrtcLayout& crtc) { return crtc.mode != 0 && !crtc.outputs.empty(); }

// x and y keep their default 0, so the window covers the whole root area. The monitor index is -1
// when no CRTC is active, which this path tolerates because it never indexes with it.
cShowPlacement coverScreen(const cDesktopLayout& layout, ePlacementReason reason) {
  cShowPlacement p;
  p.path = eSwitchPath::cover;
  p.monitorIndex = showCrtc(layout);
  p.width = static_cast<unsigned>(layout.screenWidth);
  p.height = static_cast<unsigned>(layout.screenHeight);
  p.reason = reason;
  return p;
}

// The index must name an entry of layout.crtcs: a -1 would turn into a huge subscript, so callers
// rule it out first.
cShowPlacement coverMonitor(const cDesktopLayout& layout, int index, ePlacementReason reason) {
  const cCrtcLayout& crtc = layout.crtcs[static_cast<std::size_t>(index)];
  return {eSwitchPath::cover, index, crtc.x, crtc.y, crtc.width, crtc.height, reason};
}

// Only quarter turns count, since they swap width and height; a half turn (4) keeps the monitor's
// shape and passes.
bool sideways(const cCrtcLayout& crtc) { return (crtc.rotation & (2 | 8)) != 0; }  // RR_Rotate_90, RR_Rotate_270

}  // namespace

int activeCrtcCount(const cDesktopLayout& layout) {
  return static_cast<int>(std::count_if(layout.crtcs.begin(), layout.crtcs.end(), active));
}

// The primary output wins only on an active CRTC. If it is unset or drives nothing, the first
// active entry in list order is taken.
int showCrtc(const cDesktopLayout& layout) {
  int first = -1;
  for (std::size_t i = 0; i < layout.crtcs.size(); ++i) {
    const cCrtcLayout& crtc = layout.crtcs[i];
    if (!active(crtc)) continue;
    if (first < 0) first = static_cast<int>(i);
    if (layout.primaryOutput != 0 &&
        std::find(crtc.outputs.begin(), crtc.outputs.end(), layout.primaryOutput) != crtc.outputs.end()) {
      return static_cast<int>(i);
    }
  }
  return first;
}

std::string placementLine(ePlacementReason reason, const std::string& monitor, unsigned width, unsigned height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  switch (reason) {
    case ePlacementReason::noShowMode:
      return "No " + size + " mode on monitor " + monitor + ": fullscreen at the monitor's size, mode unchanged";
    case ePlacementReason::sideways:
      return "Monitor " + monitor + " is turned sideways: fullscreen at the monitor's size, mode unchanged";
    case ePlacementReason::anotherShow:
      return "Another show has changed this screen: fullscreen at the monitor's size, mode unchanged";
    // These reasons yield an empty string. They are listed without a default label, so a compiler
    // can warn when a new reason is added and not handled.
    case ePlacementReason::switched:
    case ePlacementReason::notAllowed:   // said with the extension's lines
    case ePlacementReason::noVideoMode:  // the resolution line says it
    case ePlacementReason::refused:
      break;
  }
  return {};
}

cShowPlacement chooseShowPlacement(const cDesktopLayout& layout, bool switchAllowed, unsigned width,
                                   unsigned height, bool anotherShow) {
  // When both grounds hold, the other show is the one reported.
  const ePlacementReason refused = anotherShow ? ePlacementReason::anotherShow : ePlacementReason::notAllowed;
  if (layout.randr && activeCrtcCount(layout) >= 2) {
    // The extension's switch would set every monitor to the mode at 0,0: only the show's CRTC changes.
    const int index = showCrtc(layout);
    // At least two CRTCs are active here, so showCrtc cannot have returned -1.
    const cCrtcLayout& crtc = layout.crtcs[static_cast<std::size_t>(index)];
    if (!switchAllowed || anotherShow) return coverMonitor(layout, index, refused);
    // Tested before the missing mode: readRandr stores showMode 0 for a sideways monitor, which
    // would otherwise be reported as having no mode of the right size.
    if (sideways(crtc)) return coverMonitor(layout, index, ePlacementReason::sideways);
    if (crtc.showMode == 0) return coverMonitor(layout, index, ePlacementReason::noShowMode);
    return {eSwitchPath::crtc, index, crtc.x, crtc.y, width, height, ePlacementReason::switched};
  }
  const int index = showCrtc(layout);
  // Covers the monitor's own rectangle instead of the root size. Without an active CRTC there is
  // no rectangle, and the next line falls back to the whole screen.
  if (anotherShow && index >= 0) return coverMonitor(layout, index, refused);
  if (!switchAllowed || anotherShow) return coverScreen(layout, refused);
  // Both are needed: the extension can be present while its list has no mode of the show's size.
  if (layout.videoMode && layout.videoModeHasShowMode) {
    return {eSwitchPath::videoMode, index, 0, 0, width, height, ePlacementReason::switched};
  }
  return coverScreen(layout, ePlacementReason::noVideoMode);
}

cShowPlacement coverInstead(const cDesktopLayout& layout, const cShowPlacement& refused) {
  // A crtc placement comes from the branch with several monitors, so its index is valid. The other
  // paths may carry -1 and cover the screen instead.
  if (refused.path == eSwitchPath::crtc) return coverMonitor(layout, refused.monitorIndex, ePlacementReason::refused);
  return coverScreen(layout, ePlacementReason::refused);
}

// Numbers separated by blanks; an output's name as its length, a colon and its bytes.
std::string writeDesktopLayout(const cDesktopLayout& layout) {
  std::ostringstream out;
  const cModeLine& m = layout.currentMode;
  // The order of the fields is the format: readDesktopLayoutText extracts them in the same
  // sequence, so a change here needs the same change there.
  out << layout.randr << ' ' << layout.screenWidth << ' ' << layout.screenHeight << ' ' << layout.screenMmWidth
      << ' ' << layout.screenMmHeight << ' ' << layout.primaryOutput << ' ' << layout.videoMode << ' '
      << layout.videoModeHasShowMode << ' ' << layout.currentModeKnown << ' ' << m.dotclock << ' ' << m.hdisplay
      << ' ' << m.hsyncstart << ' ' << m.hsyncend << ' ' << m.htotal << ' ' << m.hskew << ' ' << m.vdisplay << ' '
      << m.vsyncstart << ' ' << m.vsyncend << ' ' << m.vtotal << ' ' << m.flags << ' ' << layout.crtcs.size();
  for (const cCrtcLayout& c : layout.crtcs) {
    out << ' ' << c.crtc << ' ' << c.mode << ' ' << c.x << ' ' << c.y << ' ' << c.width << ' ' << c.height << ' '
        << c.rotation << ' ' << c.showMode << ' ' << c.outputs.size();
    for (unsigned long output : c.outputs) out << ' ' << output;
    // The length lets a name hold blanks or be empty: "HDMI-1" is written as 6:HDMI-1, no name as
    // 0: with nothing after it.
    out << ' ' << c.outputName.size() << ':' << c.outputName;
  }
  // The closing word lets the reader tell a whole record from one cut short.
  out << " end";
  return out.str();
}

bool readDesktopLayoutText(const std::string& text, cDesktopLayout& layout) {
  std::istringstream in(text);
  // Filled separately and moved out only at the end, so a failed read leaves the caller's layout
  // as it was.
  cDesktopLayout read;
  cModeLine& m = read.currentMode;
  std::size_t crtcs = 0;
  in >> read.randr >> read.screenWidth >> read.screenHeight >> read.screenMmWidth >> read.screenMmHeight >>
      read.primaryOutput >> read.videoMode >> read.videoModeHasShowMode >> read.currentModeKnown >> m.dotclock >>
      m.hdisplay >> m.hsyncstart >> m.hsyncend >> m.htotal >> m.hskew >> m.vdisplay >> m.vsyncstart >> m.vsyncend >>
      m.vtotal >> m.flags >> crtcs;
  // A CRTC takes at least ten numbers: a count beyond the text is not a record.
  if (!in || crtcs > text.size() / 10) return false;
  for (std::size_t i = 0; i < crtcs; ++i) {
    cCrtcLayout c;
    std::size_t outputs = 0;
    in >> c.crtc >> c.mode >> c.x >> c.y >> c.width >> c.height >> c.rotation >> c.showMode >> outputs;
    // Each output takes at least one character, so a larger count cannot be true. The check comes
    // before the resize, which would otherwise allocate whatever the text claims.
    if (!in || outputs > text.size()) return false;
    c.outputs.resize(outputs);
    for (unsigned long& output : c.outputs) in >> output;
    std::size_t nameLength = 0;
    char colon = 0;
    in >> nameLength >> colon;
    if (!in || colon != ':' || nameLength > text.size()) return false;
    c.outputName.resize(nameLength);
    // An unformatted read starts right after the colon and takes exactly nameLength bytes, blanks
    // included; >> would stop at the first blank. A short read sets the fail state, which the next
    // extraction or the final check catches.
    in.read(c.outputName.data(), static_cast<std::streamsize>(nameLength));
    read.crtcs.push_back(std::move(c));
  }
  std::string end;
  in >> end;
  if (!in || end != "end") return false;
  layout = std::move(read);
  return true;
}
