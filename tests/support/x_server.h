// A real X server for end-to-end tests, started on a free display number and stopped with the
// fixture, plus the client-side pokes the tests need: video-mode queries, the demo's window,
// synthetic keys and clicks (XTest), window-manager messages and screenshots.
//
// xorgDummy: Xorg with the dummy video driver; has GLX and the video-mode extension, and a mode list
//            of 1024x768 (the desktop), 800x600 and 640x480.
// xvfb:      Xvfb at 1024x768x24; GLX but no video-mode extension.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class cXServer {
 public:
  enum class eKind { xorgDummy, xvfb };

  // secondMode800x600: the dummy server offers a second 800x600 mode (dot clock 50 MHz beside
  // 40 MHz); the server decides the order in which it lists them.
  explicit cXServer(eKind kind, bool secondMode800x600 = false);
  ~cXServer();
  cXServer(const cXServer&) = delete;
  cXServer& operator=(const cXServer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

  // Size of the video mode in use; {0, 0} without the extension.
  std::pair<int, int> currentMode() const;
  // Dot clock of the video mode in use, in kHz; 0 without the extension.
  int currentDotClock() const;
  struct cModeLine {
    int width, height, dotClock;
  };
  // The extension's mode lines in the order it lists them.
  std::vector<cModeLine> modeLines() const;

  // The demo's window: the one mapped child of the root (there is no window manager).
  struct cWindowInfo {
    unsigned long id = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    bool overrideRedirect = false;
    std::string name;  // WM_NAME
    std::string iconName;
  };
  // Waits up to timeoutMs for a mapped top-level window; id 0 when none appeared.
  cWindowInfo waitForWindow(int timeoutMs = 10000) const;

  void pressKey(unsigned long keysym) const;
  void clickButton(unsigned button = 1) const;
  // What a window manager sends when the user closes the window: WM_PROTOCOLS / WM_DELETE_WINDOW.
  void sendCloseRequest(unsigned long window) const;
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
  int pid_ = -1;
  void* client_ = nullptr;  // Display*, kept open for the pokes above
};
