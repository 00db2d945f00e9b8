// The one unit that changes the desktop for the show and gives it back: the saved record of the
// desktop, the choice (placement and reason, desktop_layout.h), applying it, restoring it, the
// selection that says a show has changed the screen, and the guardian's life. The window code asks
// it where the fullscreen window goes and knows nothing of RandR or the video-mode extension.
//
// Lines: the extension's ("XF86VidModeExtension-Version", or why there is none) and each reason's
// on standard output, where the window set-up prints them; what failed around a change or a restore
// on standard error.
#pragma once

#include "desktop_layout.h"
#include "guardian.h"

typedef struct _XDisplay Display;

class cDisplayConfig {
 public:
  // At each window's making, before the visual: the extension's line and its mode list, the desktop
  // read where the show does not hold it changed (at each fullscreen after a give-back), the choice,
  // and a guardian with that record started where a fullscreen show will change something and none
  // runs with it.
  void prepare(Display* display, int screen, bool fullscreen, bool switchAllowed, unsigned width, unsigned height);

  // Applies the choice for a fullscreen window; where the window goes and at what size.
  cShowPlacement take();

  // Puts back what take() changed; a no-op where nothing is changed.
  void giveBack();

  // The display is about to close: the guardian ends (and restores where the desktop is still
  // changed), the selection goes with the connection.
  void close();

  // About once a second from the event loop: a guardian that died is replaced.
  void watch();

 private:
  Display* display_ = nullptr;
  int screen_ = 0;
  bool switchAllowed_ = true;
  unsigned width_ = 0;
  unsigned height_ = 0;

  // The extension's mode of the show's size, the last one listed (none: no switch through it).
  bool hasShowModeLine_ = false;
  cModeLine showModeLine_;

  cDesktopLayout layout_;  // the desktop as found
  bool layoutRead_ = false;
  cShowPlacement choice_;
  bool changed_ = false;  // the desktop is changed now
  eSwitchPath changedBy_ = eSwitchPath::videoMode;

  unsigned long claimOwner_ = 0;  // the window that holds the selection
  bool claimed_ = false;

  cGuardian guardian_;
  long lastWatch_ = 0;

  void queryModes();
  cShowPlacement apply(const cShowPlacement& choice);
  bool switchVideoMode();
  bool switchMonitor(const cShowPlacement& placement);
  cShowPlacement checkVideoModeSwitch(const cShowPlacement& placement);
};
