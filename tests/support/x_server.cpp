#include "x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/xf86vmode.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* xorgConfig = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
  Option "AllowMouseOpenFail" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
  Modeline "640x480" 25.18 640 656 752 800 480 490 492 525 -hsync -vsync
  Modeline "800x600b" 50.00 800 856 976 1040 600 637 643 666 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768" "800x600" "640x480"%s
    Virtual 1024 768
  EndSubSection
EndSection
)";

Display* dpy(void* p) { return static_cast<Display*>(p); }

// Reads the display number the server writes to -displayfd once it accepts connections.
std::string readDisplayNumber(int fd, int timeoutMs) {
  std::string number;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

}  // namespace

cXServer::cXServer(eKind kind, bool secondMode800x600) {
  dir_ = (fs::temp_directory_path() / ("xserver-" + std::to_string(getpid()) + "-" +
                                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
             .string();
  fs::create_directories(dir_);
  const std::string config = dir_ + "/xorg.conf";
  {
    char text[4096];
    std::snprintf(text, sizeof text, xorgConfig, secondMode800x600 ? " \"800x600b\"" : "");
    std::ofstream(config) << text;
  }
  fs::create_directories(dir_ + "/conf.d");  // an empty one, so no system snippets load

  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  const std::string fd = std::to_string(fds[1]);
  const std::string log = dir_ + "/server.log";
  std::vector<std::string> args;
  if (kind == eKind::xorgDummy) {
    args = {"/usr/lib/xorg/Xorg", "-config", config, "-configdir", dir_ + "/conf.d", "-logfile", dir_ + "/xorg.log",
            "-noreset", "-nolisten", "tcp", "-displayfd", fd};
  } else {
    args = {"Xvfb", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp", "-displayfd", fd};
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    setpgid(0, 0);  // keep the terminal's signals away from it
    std::FILE* out = std::freopen(log.c_str(), "w", stderr);
    (void)out;
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  const std::string number = readDisplayNumber(fds[0], 20000);
  close(fds[0]);
  if (number.empty()) {
    error_ = "the X server did not start; see " + log;
    return;
  }
  display_ = ":" + number;
  client_ = XOpenDisplay(display_.c_str());
  if (client_ == nullptr) error_ = "cannot connect to " + display_;
}

cXServer::~cXServer() {
  if (client_ != nullptr) XCloseDisplay(dpy(client_));
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  std::error_code ignored;
  if (std::getenv("KEEP_XSERVER_LOGS") == nullptr) fs::remove_all(dir_, ignored);
}

std::pair<int, int> cXServer::currentMode() const {
  Display* d = dpy(client_);
  int eventBase = 0;
  int errorBase = 0;
  if (!XF86VidModeQueryExtension(d, &eventBase, &errorBase)) return {0, 0};
  int dotclock = 0;
  XF86VidModeModeLine line{};
  if (!XF86VidModeGetModeLine(d, DefaultScreen(d), &dotclock, &line)) return {0, 0};
  if (line.privsize > 0) XFree(line.c_private);
  return {line.hdisplay, line.vdisplay};
}

int cXServer::currentDotClock() const {
  Display* d = dpy(client_);
  int eventBase = 0;
  int errorBase = 0;
  if (!XF86VidModeQueryExtension(d, &eventBase, &errorBase)) return 0;
  int dotclock = 0;
  XF86VidModeModeLine line{};
  if (!XF86VidModeGetModeLine(d, DefaultScreen(d), &dotclock, &line)) return 0;
  if (line.privsize > 0) XFree(line.c_private);
  return dotclock;
}

std::vector<cXServer::cModeLine> cXServer::modeLines() const {
  Display* d = dpy(client_);
  int eventBase = 0;
  int errorBase = 0;
  std::vector<cModeLine> out;
  if (!XF86VidModeQueryExtension(d, &eventBase, &errorBase)) return out;
  int count = 0;
  XF86VidModeModeInfo** modes = nullptr;
  if (!XF86VidModeGetAllModeLines(d, DefaultScreen(d), &count, &modes)) return out;
  for (int i = 0; i < count; ++i) {
    out.push_back({modes[i]->hdisplay, modes[i]->vdisplay, static_cast<int>(modes[i]->dotclock)});
  }
  XFree(modes);
  return out;
}

cXServer::cWindowInfo cXServer::waitForWindow(int timeoutMs) const {
  Display* d = dpy(client_);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    cWindowInfo found;
    for (unsigned i = 0; i < count && found.id == 0; ++i) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
      found.id = children[i];
      found.x = a.x;
      found.y = a.y;
      found.width = static_cast<unsigned>(a.width);
      found.height = static_cast<unsigned>(a.height);
      found.overrideRedirect = a.override_redirect;
      char* text = nullptr;
      if (XFetchName(d, children[i], &text) && text != nullptr) {
        found.name = text;
        XFree(text);
      }
      if (XGetIconName(d, children[i], &text) && text != nullptr) {
        found.iconName = text;
        XFree(text);
      }
    }
    if (children != nullptr) XFree(children);
    if (found.id != 0) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return {};
}

void cXServer::pressKey(unsigned long keysym) const {
  Display* d = dpy(client_);
  const KeyCode code = XKeysymToKeycode(d, keysym);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XSync(d, False);
}

void cXServer::clickButton(unsigned button) const {
  Display* d = dpy(client_);
  XTestFakeButtonEvent(d, button, True, CurrentTime);
  XTestFakeButtonEvent(d, button, False, CurrentTime);
  XSync(d, False);
}

void cXServer::sendCloseRequest(unsigned long window) const {
  Display* d = dpy(client_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
}

void cXServer::resizeWindow(unsigned long window, unsigned width, unsigned height) const {
  XResizeWindow(dpy(client_), window, width, height);
  XSync(dpy(client_), False);
}

void cXServer::moveWindow(unsigned long window, int x, int y) const {
  XMoveWindow(dpy(client_), window, x, y);
  XSync(dpy(client_), False);
}

void cXServer::focusWindow(unsigned long window) const {
  XSetInputFocus(dpy(client_), window, RevertToPointerRoot, CurrentTime);
  XSync(dpy(client_), False);
}

std::vector<std::uint8_t> cXServer::screenshot(int& width, int& height) const {
  Display* d = dpy(client_);
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a{};
  XGetWindowAttributes(d, root, &a);
  width = a.width;
  height = a.height;
  XImage* image = XGetImage(d, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
  std::vector<std::uint8_t> rgb;
  if (image == nullptr) return rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      rgb.push_back(static_cast<std::uint8_t>((p & image->red_mask) >> 16));
      rgb.push_back(static_cast<std::uint8_t>((p & image->green_mask) >> 8));
      rgb.push_back(static_cast<std::uint8_t>(p & image->blue_mask));
    }
  }
  XDestroyImage(image);
  return rgb;
}
