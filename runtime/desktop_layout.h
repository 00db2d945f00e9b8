// The desktop as the program found it: every CRTC of the screen with its mode, position, rotation
// and outputs, the primary output and the screen size (RandR 1.2 or later), or where RandR is
// missing the video-mode extension's current mode line. Read at each entry to fullscreen, before
// anything changes; every restore puts the show's monitor back to this record.
//
// Positions and sizes are in screen pixels, origin at the top-left of the root window; a CRTC's
// size is its mode's size as rotated on the screen. Ids are the server's XIDs (0: none).
#pragma once

#include <string>
#include <vector>

typedef struct _XDisplay Display;

// A video-mode extension mode line by value (the fields XF86VidModeSwitchToMode matches on).
struct cModeLine {
  unsigned dotclock = 0;
  unsigned short hdisplay = 0, hsyncstart = 0, hsyncend = 0, htotal = 0, hskew = 0;
  unsigned short vdisplay = 0, vsyncstart = 0, vsyncend = 0, vtotal = 0;
  unsigned flags = 0;
};

struct cCrtcLayout {
  unsigned long crtc = 0;
  unsigned long mode = 0;  // 0: the CRTC is off
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned short rotation = 1;  // RR_Rotate_0
  std::vector<unsigned long> outputs;
  std::string outputName;        // of the first output, for messages
  unsigned long showMode = 0;    // a mode of the first output at the show's size; 0 when it has none
};

struct cDesktopLayout {
  bool randr = false;  // read through RandR 1.2 or later
  int screenWidth = 0;
  int screenHeight = 0;
  int screenMmWidth = 0;
  int screenMmHeight = 0;
  unsigned long primaryOutput = 0;
  std::vector<cCrtcLayout> crtcs;  // every CRTC, off ones too

  bool videoMode = false;          // the server has the video-mode extension
  bool videoModeHasShowMode = false;  // its mode list holds a mode of the show's size
  bool currentModeKnown = false;
  cModeLine currentMode;           // the extension's current mode line, not the head of its list
};

// How the fullscreen show takes its monitor.
enum class eSwitchPath {
  videoMode,  // one monitor: the video-mode extension switches the screen
  crtc,       // several monitors: the show's CRTC alone gets a mode of the show's size through RandR
  cover,      // nothing changes: the window covers the area at its own size
};

// Why the placement is what it is; the line the window prints for it comes from here alone.
enum class ePlacementReason {
  switched,       // the path changes a mode
  notAllowed,     // the command line asked for no mode change
  noShowMode,     // the show's monitor (one of several) lists no mode of the show's size
  sideways,       // the show's monitor (one of several) is rotated a quarter turn
  noVideoMode,    // one monitor without the extension or without the size in its list: no line
  anotherShow,    // another show has changed this screen and not yet put it back
  refused,        // the server refused the switch (said when it happened)
};

struct cShowPlacement {
  eSwitchPath path = eSwitchPath::cover;
  int monitorIndex = -1;  // into the layout's crtcs: the monitor the show appears on; -1 without RandR
  int x = 0;      // where the fullscreen window goes, and its size
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  ePlacementReason reason = ePlacementReason::noVideoMode;
};

// The line printed for a placement's reason, without its newline; empty where none is printed.
// `monitor` names the show's monitor.
std::string placementLine(ePlacementReason reason, const std::string& monitor, unsigned width, unsigned height);

// The CRTCs that drive a monitor: a mode and at least one output.
int activeCrtcCount(const cDesktopLayout& layout);

// The monitor the show appears on: the CRTC of the primary output, else the first active one; -1
// for none.
int showCrtc(const cDesktopLayout& layout);

// Where and how the show goes fullscreen at width x height, and why. Pure: from the saved layout,
// whether a mode change is allowed at all, and whether another show has changed the screen.
cShowPlacement chooseShowPlacement(const cDesktopLayout& layout, bool switchAllowed, unsigned width,
                                   unsigned height, bool anotherShow = false);

// The same monitor, covered without a change: for a switch the server refused.
cShowPlacement coverInstead(const cDesktopLayout& layout, const cShowPlacement& refused);

// --- One show at a time changes a screen (desktop_layout_x.cpp) -----------------------------------
// A show that changes the screen owns the selection DESIGNDEMO_DESKTOP_S<screen> (the way window and
// composite managers announce themselves) until the screen is back; a second show started
// meanwhile would otherwise take the changed layout for the desktop.

// Takes the selection for `owner` unless another client holds it; false when another does.
bool claimScreen(Display* display, int screen, unsigned long owner);
// Whether a client other than `owner` holds it.
bool screenClaimedByAnother(Display* display, int screen, unsigned long owner);
void releaseScreen(Display* display, int screen, unsigned long owner);

// The saved record as text and back, for the guardian, which reads it on its own channel. False
// when the text is not a whole record.
std::string writeDesktopLayout(const cDesktopLayout& layout);
bool readDesktopLayoutText(const std::string& text, cDesktopLayout& layout);

// --- What speaks to the server (desktop_layout_x.cpp) -------------------------------------------

// RandR's part of the layout (left at randr = false without RandR 1.2) and the extension's current
// mode line. `width` x `height` is the show's size, for each output's showMode.
cDesktopLayout readDesktopLayout(Display* display, int screen, unsigned width, unsigned height);

// Sets the placement's CRTC alone to its showMode, at its place and rotation, inside a server grab.
// Returns the RandR status (0 for success), or -1 when the request could not be made.
int switchShowCrtc(Display* display, const cDesktopLayout& layout, const cShowPlacement& placement);

// Undoes a change made by `path`. After the extension's switch: back to the saved current mode
// line, so that the extension's clients see their mode again (never the head of its list, which is
// the compat output's mode). Then, with RandR, from the server's state as it is now (never Xlib's
// connection-time values): the show's monitor goes straight back to its saved mode and place;
// another monitor keeps what another program made of it during the show; the screen grows first
// to what the monitors need and shrinks last, to its saved size where nobody else changed the
// layout. The show's monitor that another program turned off during the show stays off (the show
// never turns it off itself), and another program's monitor that overlaps the restored one stays
// where it is: each is one line in `notes`, newline-ended. Returns what could not be put back, as
// read back from the server; empty when all is back.
std::string restoreDesktopLayout(Display* display, int screen, const cDesktopLayout& layout, eSwitchPath path,
                                 std::string* notes = nullptr);

// Whether the CRTC at `index` shows a mode of width x height now, as RandR reads it; true where
// RandR cannot tell. The extension's switch can report success and change nothing (its idea of
// the current mode is stale after a change through RandR).
// The extension's switch to a mode line, with the viewport at 0,0; errors go to the caller's trap.
void switchToModeLine(Display* display, int screen, const cModeLine& line);
bool crtcShowsSize(Display* display, const cDesktopLayout& layout, int index, unsigned width, unsigned height);
