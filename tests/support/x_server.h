// A real X server for end-to-end tests, started on a free display number and stopped with the
// fixture, plus the client-side pokes the tests need: video-mode queries, the demo's window,
// synthetic keys and clicks (XTest), window-manager messages and screenshots.
//
// xorgDummy: Xorg with the dummy video driver; has GLX and the video-mode extension, and a mode list
//            of 1024x768 (the desktop), 800x600 and 640x480.
// xorgRealSwitch: the dummy Xorg with the test-only module that switches video modes as a real
//            GPU's driver does (xf86SetSingleMode: every active monitor to the mode, at 0,0), and
//            sixteen outputs of which only the first is connected; `xrandr --addmode` connects
//            another. Only where the module was built (realSwitchAvailable()).
// xvfb:      Xvfb at 1024x768x24; GLX but no video-mode extension.
// xwayland:  a Wayland desktop: weston's headless backend at 1024x768 in a runtime directory of its
//            own, with the Xwayland it starts on the first X connection and its X window manager.
//            The display is the one weston's log names.
//
// Each fixture keeps a second X client (xprop watching the root) connected from its start, so a
// test can tell whether the server, and the clients on it, survived the program.
//
// The server's files live in a folder of the fixture's own (xserver-*), which goes with the fixture
// however its start went, and also when the test process ends through exit() (a death test's
// child). A server that was killed cannot remove its socket in /tmp/.X11-unix (nor weston its
// /tmp/.X<n>-lock): the fixture removes them once that server is gone, while nothing listens on
// the socket and no lock names another process.
#pragma once

#include "background_process.h"
#include "exit_cleanup.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class cXServer {
 public:
  enum class eKind { xorgDummy, xorgRealSwitch, xvfb, xwayland };

  // secondMode800x600: the dummy server offers a second 800x600 mode (dot clock 50 MHz beside
  // 40 MHz); the server decides the order in which it lists them. serverEnv: entries
  // ("NAME=value") added to the X server's environment.
  explicit cXServer(eKind kind, bool secondMode800x600 = false, const std::vector<std::string>& serverEnv = {});

  // The test-only module was built (xserver-xorg-dev was installed).
  static bool realSwitchAvailable();
  ~cXServer();
  cXServer(const cXServer&) = delete;
  cXServer& operator=(const cXServer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }
  // The fixture's folder: configuration, logs, weston's runtime directory.
  const std::string& folder() const { return dir_; }

  // Takes the server away at once (SIGKILL to its process group), as a crash would: it leaves its
  // socket (and weston its lock) behind for the fixture to remove.
  void killServer() { server_.kill(); }

  // Starts openbox, a stacking window manager, and waits until it manages the screen.
  bool startOpenbox();
  // The server still answers this fixture's connection, and the client connected before the
  // program ran is still connected.
  bool alive();

  // Size of the video mode in use, as this fixture's own client sees it; {0, 0} without the
  // extension. Xwayland emulates a switch for the client that asked only: others see no change.
  std::pair<int, int> currentMode() const;
  // Dot clock of the video mode in use, in kHz; 0 without the extension.
  int currentDotClock() const;
  struct cModeLine {
    int width, height, dotClock;
  };
  // Switches through the extension, as any of its clients may, to its first mode of this size.
  bool switchVideoMode(int width, int height) const;
  // The extension's mode lines in the order it lists them.
  std::vector<cModeLine> modeLines() const;

  // The demo's window: the one mapped top-level window, or under a window manager the client
  // window inside the one mapped frame.
  struct cWindowInfo {
    unsigned long id = 0;
    int x = 0, y = 0;  // on the root
    unsigned width = 0, height = 0;
    bool overrideRedirect = false;
    bool managed = false;  // reparented into a window manager's frame
    std::string name;  // WM_NAME
    std::string iconName;
    std::string visibleName;  // _NET_WM_VISIBLE_NAME: the title a window manager shows
    std::string resourceName, resourceClass;  // WM_CLASS
  };
  // Waits up to timeoutMs for a mapped top-level window; id 0 when none appeared.
  cWindowInfo waitForWindow(int timeoutMs = 10000) const;

  void pressKey(unsigned long keysym) const;
  void clickButton(unsigned button = 1) const;
  // A key press sent to the window itself, for a compositor without a seat: weston's window
  // manager takes the X focus back from anyone but the compositor, so a synthetic key has no way in.
  void sendKey(unsigned long window, unsigned long keysym) const;
  // What a window manager sends when the user closes the window: WM_PROTOCOLS / WM_DELETE_WINDOW.
  void sendCloseRequest(unsigned long window) const;
  // A ClientMessage of this type (any number, an atom or not) sent to the window, as any client may.
  void sendClientMessage(unsigned long window, unsigned long messageType, long data0 = 0) const;
  // Asks the window manager to close the window, as its close button does: wmctrl sends it
  // _NET_CLOSE_WINDOW. False when wmctrl failed.
  bool closeThroughWindowManager(unsigned long window) const;
  void resizeWindow(unsigned long window, unsigned width, unsigned height) const;
  void moveWindow(unsigned long window, int x, int y) const;
  // Gives the window the keyboard, as a window manager would when it is clicked.
  void focusWindow(unsigned long window) const;

  // The root window's pixels as RGB, rows top first.
  std::vector<std::uint8_t> screenshot(int& width, int& height) const;

 private:
  std::string error_;
  std::string display_;
  std::string dir_;
  cBackgroundProcess server_;  // the X server, or weston with its Xwayland
  int serverPid_ = -1;  // kept after a kill, for its socket and lock
  cBackgroundProcess windowManager_;
  cBackgroundProcess watcher_;  // the second client
  void* client_ = nullptr;  // Display*, kept open for the pokes above
  bool connectionLost_ = false;
  // The window manager's own top-level windows, never the program's.
  std::vector<unsigned long> desktopWindows_;

  bool tornDown_ = false;
  // Last, so it goes first and the teardown it holds never sees a member destroyed.
  cExitCleanup atExit_{[this] { teardown(true); }};

  // atExit: the process is ending inside exit(), maybe from Xlib's own handler: the connection is
  // left alone and nothing is printed.
  void teardown(bool atExit);
  void startXorgOrXvfb(eKind kind, bool secondMode800x600, const std::vector<std::string>& serverEnv);
  void startWeston();
  void connect(bool withWindowManager);
  void noteDesktopWindows();
};
