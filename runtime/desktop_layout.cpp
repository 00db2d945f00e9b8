// The choice of how the show goes fullscreen: a pure function of the saved layout.
#include "desktop_layout.h"

#include <algorithm>

namespace {

bool active(const cCrtcLayout& crtc) { return crtc.mode != 0 && !crtc.outputs.empty(); }

cShowPlacement coverScreen(const cDesktopLayout& layout) {
  cShowPlacement p;
  p.path = eSwitchPath::cover;
  p.crtc = showCrtc(layout);
  p.width = static_cast<unsigned>(layout.screenWidth);
  p.height = static_cast<unsigned>(layout.screenHeight);
  return p;
}

cShowPlacement coverMonitor(const cDesktopLayout& layout, int index) {
  const cCrtcLayout& crtc = layout.crtcs[static_cast<std::size_t>(index)];
  return {eSwitchPath::cover, index, crtc.x, crtc.y, crtc.width, crtc.height};
}

}  // namespace

int activeCrtcCount(const cDesktopLayout& layout) {
  return static_cast<int>(std::count_if(layout.crtcs.begin(), layout.crtcs.end(), active));
}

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

cShowPlacement chooseShowPlacement(const cDesktopLayout& layout, bool switchAllowed, unsigned width,
                                   unsigned height) {
  if (layout.randr && activeCrtcCount(layout) >= 2) {
    // The extension's switch would set every monitor to the mode at 0,0: only the show's CRTC changes.
    const int index = showCrtc(layout);
    const cCrtcLayout& crtc = layout.crtcs[static_cast<std::size_t>(index)];
    if (!switchAllowed || crtc.showMode == 0) return coverMonitor(layout, index);
    return {eSwitchPath::crtc, index, crtc.x, crtc.y, width, height};
  }
  if (switchAllowed && layout.videoMode && layout.videoModeHasShowMode) {
    cShowPlacement p{eSwitchPath::videoMode, showCrtc(layout), 0, 0, width, height};
    return p;
  }
  return coverScreen(layout);
}

cShowPlacement coverInstead(const cDesktopLayout& layout, const cShowPlacement& refused) {
  if (refused.path == eSwitchPath::crtc) return coverMonitor(layout, refused.crtc);
  return coverScreen(layout);
}
