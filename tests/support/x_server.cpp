/*
 * Runs a private X server (Xorg on the dummy driver, Xvfb, or weston's Xwayland) in a scratch
 * folder, then acts on it as an ordinary Xlib client. The constructor starts the server, which
 * yields a display name, and connect() opens the one connection that the later queries, fake input
 * and screenshots share. A step that fails leaves its reason in error_, and a start that yields no
 * display name skips the connection. The query and input methods use the connection unchecked, so
 * they need a successful start first. Teardown goes from the clients to the server and last to the
 * files, since those may go only once the server's process is gone.
 */
#include "x_server.h"

#include "run_command.h"
#include "scratch_folder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/xf86vmode.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Filled by snprintf with three strings in this order: the optional Files and Module sections, an
// extra mode name, and the virtual size. The two 800x600 modelines differ in timing: 40.00 MHz
// over 1056 x 628 is about 60 Hz, 50.00 MHz over 1040 x 666 about 72 Hz. A test can thus tell two
// modes of one size apart by their dot clock.
constexpr const char* xorgConfig = R"(%sSection "ServerFlags"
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
    Virtual %s
  EndSubSection
EndSection
)";

Display* dpy(void* p) { return static_cast<Display*>(p); }

// Reads the display number the server writes to -displayfd once it accepts connections.
std::string readDisplayNumber(int fd, int timeoutMs) {
  // Polls in slices of 100 ms so that the deadline is checked even while the server is silent. The
  // bytes "1", "2" and a newline give "12". End of file, which comes when the server dies before
  // answering, gives the same empty string as a timeout; digits without their newline are dropped.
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

// The process a display's lock file names; -1 without one.
int lockOwner(const std::string& lock) {
  // Extraction skips the blanks that pad the number in a lock file. A missing, unreadable or
  // non-numeric file counts as no lock.
  std::ifstream in(lock);
  int pid = -1;
  if (!(in >> pid)) return -1;
  return pid;
}

// Something accepts connections on the socket (or it cannot be told).
bool listening(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // When in doubt the answer is yes, because the caller deletes the socket on a no.
  if (fd < 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the field holds; the zeroed structure then supplies the
  // terminator.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answered;
}

// A killed server's socket and lock (Xorg and Xvfb make no lock when given -displayfd; weston
// makes one for Xwayland): removed once that server's process is gone, the socket only while
// nothing listens on it and no lock names another process (another server may have taken the
// number since), the lock only while it names that server's process.
void removeDeadServersFiles(const std::string& display, int serverPid) {
  // Signal 0 tests for the process without touching it. A pid of 0 or below is turned away first,
  // since kill() would take it for a process group.
  if (display.size() < 2 || display[0] != ':' || serverPid <= 0 || ::kill(serverPid, 0) == 0) return;
  // ":12.0" has its dot at 3, so two characters from 1 on give "12". Without a dot the count
  // becomes huge and substr takes the rest.
  const std::string number = display.substr(1, display.find('.') - 1);
  const std::string lock = "/tmp/.X" + number + "-lock";
  const std::string socketPath = "/tmp/.X11-unix/X" + number;
  const int owner = lockOwner(lock);
  if (owner != -1 && owner != serverPid) return;
  if (access(socketPath.c_str(), F_OK) == 0 && !listening(socketPath)) unlink(socketPath.c_str());
  // The lock is read again right before it is removed, because another server may have claimed the
  // number while the socket was being probed.
  if (owner == serverPid && lockOwner(lock) == serverPid) unlink(lock.c_str());
}

}  // namespace

// The module's folder first; the drivers' after it.
constexpr const char* switchModuleConfig = R"(Section "Files"
  ModulePath "%s,/usr/lib/xorg/modules"
EndSection
Section "Module"
  Load "switchtest"
EndSection
)";

// The folder is a macro fixed at build time, so the answer stays the same for a whole run.
// std::string makes this a comparison of contents, not of pointers.
bool cXServer::realSwitchAvailable() { return std::string(SWITCH_MODULE_DIR) != ""; }

// Both start functions leave display_ empty when they fail, so connect() is skipped and their
// message in error_ stays the one reported.
cXServer::cXServer(eKind kind, bool secondMode800x600, const std::vector<std::string>& serverEnv) {
  dir_ = makeScratchFolder("xserver", false);
  if (kind == eKind::xwayland) {
    startWeston();
  } else {
    startXorgOrXvfb(kind, secondMode800x600, serverEnv);
  }
  if (!display_.empty()) connect(kind == eKind::xwayland);
}

void cXServer::startXorgOrXvfb(eKind kind, bool secondMode800x600, const std::vector<std::string>& serverEnv) {
  const std::string config = dir_ + "/xorg.conf";
  {
    // Stays empty for the other kinds, so their configuration loads no extra module.
    char files[1024] = "";
    if (kind == eKind::xorgRealSwitch) std::snprintf(files, sizeof files, switchModuleConfig, SWITCH_MODULE_DIR);
    char text[6144];
    // The dummy driver offers no mode larger than the virtual screen: two monitors need room.
    std::snprintf(text, sizeof text, xorgConfig, files, secondMode800x600 ? " \"800x600b\"" : "",
                  kind == eKind::xorgRealSwitch ? "3200 1080" : "1024 768");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server is started.
    std::ofstream(config) << text;
  }
  fs::create_directories(dir_ + "/conf.d");  // an empty one, so no system snippets load

  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  // Close-on-exec goes on the read end alone. The server must inherit the write end, whose number
  // it is given after -displayfd.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(fds[1]);
  const std::string log = dir_ + "/server.log";
  std::vector<std::string> args;
  if (kind != eKind::xvfb) {
    args = {"/usr/lib/xorg/Xorg", "-config", config, "-configdir", dir_ + "/conf.d", "-logfile", dir_ + "/xorg.log",
            "-noreset", "-nolisten", "tcp", "-displayfd", fd};
  } else {
    // Xvfb takes its screen from the command line, at the size and depth the plain Xorg
    // configuration uses.
    args = {"Xvfb", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp", "-displayfd", fd};
  }
  server_ = cBackgroundProcess(args, log, serverEnv);
  // Kept apart from server_, since teardown needs the pid after the process has been stopped.
  serverPid_ = server_.pid();
  // Must come after the launch, so the child has its copy, and before the read: with this copy
  // open, a server that died would never show as end of file and the full 20 seconds would pass.
  close(fds[1]);
  const std::string number = readDisplayNumber(fds[0], 20000);
  close(fds[0]);
  if (number.empty()) {
    error_ = "the X server did not start; " + logTail(log);
    return;
  }
  display_ = ":" + number;
}

void cXServer::startWeston() {
  // Xwayland's sockets live there; on a machine that never ran an X server it is missing.
  std::error_code ignored;
  // create_directories returns true just when it made the folder, so the permissions of one that
  // already exists are left alone. A new one gets mode 1777: anyone may add a socket, but not
  // remove another user's.
  if (fs::create_directories("/tmp/.X11-unix", ignored)) {
    fs::permissions("/tmp/.X11-unix", fs::perms::all | fs::perms::sticky_bit, ignored);
  }
  const std::string runtime = dir_ + "/run";
  fs::create_directories(runtime);
  // A runtime folder is meant to be its owner's alone, mode 0700.
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  const std::string log = dir_ + "/weston.log";
  server_ = cBackgroundProcess({"weston", "--backend=headless-backend.so", "--xwayland", "--no-config",
                           "--socket=wayland-test", "--width=1024", "--height=768", "--idle-time=0", "--log=" + log},
                          dir_ + "/weston.out",
                          {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + dir_, "DISPLAY", "WAYLAND_DISPLAY"});
  serverPid_ = server_.pid();
  // weston picks a free display and says which once its X socket listens.
  const std::string listening = "xserver listening on display ";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The log is read from its start on each round, until a line names the display: "xserver
  // listening on display :1" gives ":1". The wait also ends early if weston exits.
  while (display_.empty() && std::chrono::steady_clock::now() < end && server_.running()) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find(listening);
      if (at != std::string::npos) display_ = line.substr(at + listening.size());
    }
    if (display_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (display_.empty()) error_ = "weston did not start Xwayland; " + logTail(log);
}

namespace {

// Xlib ends the process when a connection breaks; the fixture notes it and answers false instead.
// Its default handler exits by itself, so a quiet one goes first.
int quietIOError(Display*) { return 0; }
// Gets the address of connectionLost_, so the fixture object must stay where it is while the
// connection is open.
void noteLostConnection(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

// The window manager's check window on the root, once it manages the screen.
bool windowManagerRuns(Display* d) {
  // Asks for a single item of type WINDOW. If the property is missing or has another type the call
  // can still succeed, but with a count of 0, so both are tested.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                        &count, &after, &data) == Success &&
                     count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

void cXServer::connect(bool withWindowManager) {
  Display* d = XOpenDisplay(display_.c_str());
  client_ = d;
  if (d == nullptr) {
    error_ = "cannot connect to " + display_;
    return;
  }
  // This handler holds for the whole process, the exit handler below for this one connection. Both
  // must be in place before a server can die under the test, or Xlib would end the test program.
  XSetIOErrorHandler(quietIOError);
  XSetIOErrorExitHandler(d, noteLostConnection, &connectionLost_);
  // A second client in its own process. With -spy, xprop runs until its connection ends, so
  // alive() can take its exit as another sign that the server has gone.
  watcher_ = cBackgroundProcess({"xprop", "-display", display_, "-root", "-spy"}, "/dev/null");
  if (!withWindowManager) return;
  // weston's window manager comes up with Xwayland, a moment after the first connection; one that
  // came after the program's window would leave it unmanaged.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!windowManagerRuns(d)) {
    if (!server_.running() || std::chrono::steady_clock::now() > end) {
      error_ = "no window manager on " + display_ + "; " + logTail(dir_ + "/weston.log");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  noteDesktopWindows();
}

bool cXServer::startOpenbox() {
  if (client_ == nullptr) return false;
  // HOME and the configuration folder point into the scratch folder, so a user's own openbox
  // settings do not change the result.
  windowManager_ = cBackgroundProcess({"openbox", "--sm-disable"}, dir_ + "/openbox.log",
                                 {"DISPLAY=" + display_, "HOME=" + dir_, "XDG_CONFIG_HOME=" + dir_ + "/config"});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!windowManagerRuns(dpy(client_))) {
    if (!windowManager_.running() || std::chrono::steady_clock::now() > end) {
      error_ = "openbox did not start; " + logTail(dir_ + "/openbox.log");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  noteDesktopWindows();
  return true;
}

// Records the root's children of this moment as belonging to the desktop, and waitForWindow()
// passes over them. The window manager must therefore be up before the program under test opens
// its window, or that window would be ignored. If the query fails the list becomes empty.
void cXServer::noteDesktopWindows() {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(dpy(client_), DefaultRootWindow(dpy(client_)), &root, &parent, &children, &count);
  desktopWindows_.assign(children, children + count);
  if (children != nullptr) XFree(children);
}

bool cXServer::alive() {
  if (client_ == nullptr || connectionLost_) return false;
  // A round trip to the server. Xlib notices a broken connection when it uses it, so without this
  // the flag could still be false after the server had died; it is read again afterwards for that
  // reason.
  XSync(dpy(client_), False);
  return !connectionLost_ && watcher_.running();
}

cXServer::~cXServer() { teardown(false); }

void cXServer::teardown(bool atExit) {
  // Lets the exit path and the destructor both call this; the second call does nothing.
  if (tornDown_) return;
  tornDown_ = true;
  // A broken one too: once the exit handler has returned, Xlib sends nothing more and only frees it.
  if (!atExit && client_ != nullptr) XCloseDisplay(dpy(client_));
  // Clients stop before the server they are connected to. The server must be gone before its files
  // are looked at, because removeDeadServersFiles() does nothing while the pid exists.
  watcher_.stop();
  windowManager_.stop();
  server_.stop();
  removeDeadServersFiles(display_, serverPid_);
  if (!keepAsked("KEEP_XSERVER_LOGS")) {
    removeScratchFolder(dir_);
  } else if (!atExit) {
    std::fprintf(stderr, "KEEP_XSERVER_LOGS: kept %s\n", dir_.c_str());
  }
}

// Gives 0 x 0 when the server lacks the video-mode extension or the query fails, a size no real
// mode has.
std::pair<int, int> cXServer::currentMode() const {
  Display* d = dpy(client_);
  int eventBase = 0;
  int errorBase = 0;
  if (!XF86VidModeQueryExtension(d, &eventBase, &errorBase)) return {0, 0};
  int dotclock = 0;
  XF86VidModeModeLine line{};
  if (!XF86VidModeGetModeLine(d, DefaultScreen(d), &dotclock, &line)) return {0, 0};
  // Xlib allocates the private part when its size is above zero, and the caller has to free it.
  if (line.privsize > 0) XFree(line.c_private);
  return {line.hdisplay, line.vdisplay};
}

// The clock is in kHz, so a 40.00 modeline reads as 40000 and a 50.00 one as 50000. That tells the
// two 800x600 modes apart where currentMode() cannot.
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

bool cXServer::switchVideoMode(int width, int height) const {
  Display* d = dpy(client_);
  int eventBase = 0;
  int errorBase = 0;
  if (!XF86VidModeQueryExtension(d, &eventBase, &errorBase)) return false;
  int count = 0;
  XF86VidModeModeInfo** modes = nullptr;
  if (!XF86VidModeGetAllModeLines(d, DefaultScreen(d), &count, &modes)) return false;
  bool switched = false;
  // Goes by size alone, so of two modes with the same size the one listed first by the server is
  // asked for.
  for (int i = 0; i < count && !switched; ++i) {
    if (modes[i]->hdisplay == width && modes[i]->vdisplay == height) {
      switched = XF86VidModeSwitchToMode(d, DefaultScreen(d), modes[i]);
    }
  }
  XFree(modes);
  // A refusal by the server reaches the client as an X error during this round trip, not through
  // the result of the switch call.
  XSync(d, False);
  return switched;
}

// Keeps the server's order and any modes of equal size, which the third field, the clock in kHz,
// tells apart. Empty without the extension.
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
  // The pointers and the modes they point to are one allocation, so a single XFree releases both.
  XFree(modes);
  return out;
}

namespace {

std::string textProperty(Display* d, Window w, const char* name) {
  const Atom property = XInternAtom(d, name, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string text;
  // The length counts units of four bytes, so up to 4096 bytes are read and a longer text is cut.
  // Any type is accepted, which covers both STRING and UTF8_STRING, but the format must be 8 bits.
  if (XGetWindowProperty(d, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

bool hasProperty(Display* d, Window w, const char* name) {
  int count = 0;
  Atom* atoms = XListProperties(d, w, &count);
  const Atom wanted = XInternAtom(d, name, False);
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || atoms[i] == wanted;
  if (atoms != nullptr) XFree(atoms);
  return found;
}

// The client window inside a window manager's frame: the one it gave a WM_STATE.
Window clientIn(Display* d, Window frame, int depth) {
  // Searches depth first and tests the window itself before the depth limit. Called with 3, it
  // looks at the frame and up to three levels below it; 0 means no client was found.
  if (hasProperty(d, frame, "WM_STATE")) return frame;
  if (depth == 0) return 0;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(d, frame, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && found == 0; ++i) found = clientIn(d, children[i], depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

cXServer::cWindowInfo cXServer::waitForWindow(int timeoutMs) const {
  Display* d = dpy(client_);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Looks at least once, even with a timeout of 0. The tree is asked for anew on each round, since
  // windows come and go while the program starts.
  do {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    cWindowInfo found;
    for (unsigned i = 0; i < count && found.id == 0; ++i) {
      XWindowAttributes a{};
      if (std::find(desktopWindows_.begin(), desktopWindows_.end(), children[i]) != desktopWindows_.end()) continue;
      if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
      Window window = children[i];
      char* text = nullptr;
      const bool named = XFetchName(d, window, &text) && text != nullptr;
      if (text != nullptr) XFree(text);
      // An override-redirect window bypasses the window manager, and a named one is already the
      // program's own, so both are taken as they are. What remains is treated as a frame.
      if (!a.override_redirect && !named) {
        // A frame, or a window manager's own window when nothing in it is a client.
        window = clientIn(d, children[i], 3);
        // Overwrites the frame's attributes with the client's, so the size reported below leaves
        // out the decorations.
        if (window == 0 || !XGetWindowAttributes(d, window, &a)) continue;
        found.managed = true;
      }
      found.id = window;
      Window child = 0;
      // Turns the window's own origin into root coordinates, because a client's position is
      // relative to its frame. A client at 4,24 in a borderless frame at 100,50 is reported at
      // 104,74.
      XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &found.x, &found.y, &child);
      found.width = static_cast<unsigned>(a.width);
      found.height = static_cast<unsigned>(a.height);
      found.overrideRedirect = a.override_redirect;
      if (XFetchName(d, window, &text) && text != nullptr) {
        found.name = text;
        XFree(text);
      }
      if (XGetIconName(d, window, &text) && text != nullptr) {
        found.iconName = text;
        XFree(text);
      }
      found.visibleName = textProperty(d, window, "_NET_WM_VISIBLE_NAME");
      XClassHint hint{};
      if (XGetClassHint(d, window, &hint)) {
        found.resourceName = hint.res_name != nullptr ? hint.res_name : "";
        found.resourceClass = hint.res_class != nullptr ? hint.res_class : "";
        if (hint.res_name != nullptr) XFree(hint.res_name);
        if (hint.res_class != nullptr) XFree(hint.res_class);
      }
    }
    if (children != nullptr) XFree(children);
    if (found.id != 0) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  // An id of 0 tells the caller that no window appeared in time.
  return {};
}

// XTest input passes through the server as a real key would, so it follows focus and grabs. No
// modifier is pressed: the keysyms for "A" and "a" share a key, and either arrives as "a" unless
// Shift or Caps Lock is on.
void cXServer::pressKey(unsigned long keysym) const {
  Display* d = dpy(client_);
  const KeyCode code = XKeysymToKeycode(d, keysym);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XSync(d, False);
}

// The click lands wherever the pointer is at that moment.
void cXServer::clickButton(unsigned button) const {
  Display* d = dpy(client_);
  XTestFakeButtonEvent(d, button, True, CurrentTime);
  XTestFakeButtonEvent(d, button, False, CurrentTime);
  XSync(d, False);
}

// Unlike pressKey(), this delivers the event straight to a window, whatever has the focus, and the
// receiver sees it marked as sent. There is no matching release.
void cXServer::sendKey(unsigned long window, unsigned long keysym) const {
  Display* d = dpy(client_);
  XEvent e{};
  e.xkey.type = KeyPress;
  e.xkey.display = d;
  e.xkey.window = window;
  e.xkey.root = DefaultRootWindow(d);
  e.xkey.time = CurrentTime;
  e.xkey.same_screen = True;
  e.xkey.keycode = XKeysymToKeycode(d, keysym);
  XSendEvent(d, window, True, KeyPressMask, &e);
  XSync(d, False);
}

void cXServer::sendClientMessage(unsigned long window, unsigned long messageType, long data0) const {
  Display* d = dpy(client_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = messageType;
  e.xclient.format = 32;
  e.xclient.data.l[0] = data0;
  e.xclient.data.l[1] = CurrentTime;
  // With no event mask the message goes to the client that created the window, whatever events it
  // has selected.
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
}

// The polite request a window manager sends for its close button: the program decides what to do
// with it, and nothing is killed.
void cXServer::sendCloseRequest(unsigned long window) const {
  Display* d = dpy(client_);
  sendClientMessage(window, XInternAtom(d, "WM_PROTOCOLS", False),
                    static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False)));
}

bool cXServer::closeThroughWindowManager(unsigned long window) const {
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", window);
  // With -i wmctrl takes the window as a number instead of a title. Success means the command went
  // through, not that the window has closed.
  return runCommand("DISPLAY=" + shellQuote(display_) + " wmctrl -i -c " + id + " 2>&1").status == 0;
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
  // The window must be viewable by now, or the server answers with an error. If it later goes
  // away, the focus follows the pointer.
  XSetInputFocus(dpy(client_), window, RevertToPointerRoot, CurrentTime);
  XSync(dpy(client_), False);
}

std::vector<std::uint8_t> cXServer::screenshot(int& width, int& height) const {
  Display* d = dpy(client_);
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a{};
  XGetWindowAttributes(d, root, &a);
  // The size is the root window's, not the current video mode's, and both outputs are set even if
  // the capture then fails and the result is empty.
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
      // The shifts expect eight bits per channel with red on top: 0x336699 becomes 0x33, 0x66,
      // 0x99. Rows run from the top without padding, so pixel x,y starts at (y * width + x) * 3.
      rgb.push_back(static_cast<std::uint8_t>((p & image->red_mask) >> 16));
      rgb.push_back(static_cast<std::uint8_t>((p & image->green_mask) >> 8));
      rgb.push_back(static_cast<std::uint8_t>(p & image->blue_mask));
    }
  }
  XDestroyImage(image);
  return rgb;
}
