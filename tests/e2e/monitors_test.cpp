// The desktop's monitor layout on an Xorg whose video-mode switch works as a real GPU driver's
// does (the test-only module): only the show's monitor changes, and however the program ends the
// layout is back as it was, through the program or through its guardian.
#include "e2e_support.h"
#include "processes.h"
#include "run_command.h"
#include "screen_layout.h"
#include "silent_display.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

enum class eEnd { escape, f1TwiceThenEscape, sigterm, sigkill, sigsegv, closedOutput, connectionKilled };

const char* name(eEnd end) {
  switch (end) {
    case eEnd::escape: return "Escape";
    case eEnd::f1TwiceThenEscape: return "F1 twice, then Escape";
    case eEnd::sigterm: return "SIGTERM";
    case eEnd::sigkill: return "SIGKILL";
    case eEnd::sigsegv: return "SIGSEGV";
    case eEnd::closedOutput: return "closed output";
    case eEnd::connectionKilled: return "its X connection killed";
  }
  return "";
}

// Waits up to five seconds for the layout to be `wanted`: the guardian restores on its own time.
cScreenLayout waitForLayout(const cXServer& server, const cScreenLayout& wanted) {
  cScreenLayout now = readScreenLayout(server.display());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!(now == wanted) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    now = readScreenLayout(server.display());
  }
  return now;
}

// The program's child processes: its guardian.
std::vector<int> childrenOf(int pid) {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const auto [state, ppid] = processState(entry.path());
    if (state != 0 && ppid == pid) children.push_back(std::stoi(entry.path().filename().string()));
  }
  return children;
}

// Waits up to five seconds for the process to end: gone, or a zombie where no init reaps orphans.
bool ended(int pid) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const char state = processState("/proc/" + std::to_string(pid)).first;
    if (state == 0 || state == 'Z') return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Ends the show as `end` says, and checks the exit status that way of ending gives.
void endShow(const cXServer& server, cDemoProcess& demo, eEnd end) {
  switch (end) {
    case eEnd::f1TwiceThenEscape:
      toggleFullscreen(server, demo);
      toggleFullscreen(server, demo);
      [[fallthrough]];
    case eEnd::escape:
      server.pressKey(XK_Escape);
      expectShutdown(demo, 0);
      break;
    case eEnd::sigterm:
      demo.signal(SIGTERM);
      expectShutdown(demo, 128 + SIGTERM);
      break;
    case eEnd::sigkill:
      demo.signal(SIGKILL);
      EXPECT_EQ(demo.wait(10000), 128 + SIGKILL);
      break;
    case eEnd::sigsegv:
      demo.signal(SIGSEGV);
      EXPECT_EQ(demo.wait(10000), 128 + SIGSEGV);
      break;
    case eEnd::closedOutput:
      // The next frame-rate line, within a second, meets no reader.
      demo.closeOutput();
      EXPECT_EQ(demo.wait(10000), 128 + SIGPIPE);
      break;
    case eEnd::connectionKilled: {
      // As xkill does: the server closes the program's connection, Xlib's I/O error ends it.
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", server.waitForWindow().id);
      ASSERT_EQ(runCommand("xkill -display " + shellQuote(server.display()) + " -id " + id + " >/dev/null 2>&1").status, 0);
      EXPECT_EQ(demo.wait(10000), 1);
      break;
    }
  }
}

// What another program does to the desktop during the show (xrandr's arguments; none when empty),
// and the screen size it leaves after the show ends (0: the size before the show).
struct cChange {
  std::string xrandr;
  int screenWidth = 0;
  int screenHeight = 0;
  bool showLeftOff = false;  // the change turns the show's monitor off, and it stays off
  std::string line;          // the line the program's own restore prints on standard error
};

cChange changeOf(std::string xrandr, int screenWidth = 0, int screenHeight = 0, bool showLeftOff = false,
                 std::string line = {}) {
  return {std::move(xrandr), screenWidth, screenHeight, showLeftOff, std::move(line)};
}

class MonitorsOnXorg : public testing::Test {
 protected:
  void SetUp() override {
    if (!cXServer::realSwitchAvailable()) {
      GTEST_SKIP() << "xserver-xorg-dev is not installed, so the Xorg module these tests need was not built";
    }
    if (runCommand("command -v xrandr >/dev/null").status != 0) {
      GTEST_SKIP() << "xrandr (x11-xserver-utils) is not installed: these tests set monitor layouts with it";
    }
  }

  // 1920x1080 at 0,0 and 1280x1024 at 1920,0 on a fresh server; `primary` names the primary output.
  static bool sideBySide(const cXServer& server, const std::string& primary) {
    const std::string& d = server.display();
    return xrandr(d, "--addmode DUMMY1 1280x1024") && xrandr(d, "--addmode DUMMY1 800x600") &&
           xrandr(d, "--output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 1280x1024 --pos 1920x0") &&
           xrandr(d, "--output " + primary + " --primary");
  }

  // Runs the show on `server` and ends it as `end`; checks the layout during and after. With a
  // change made during the show, the layout after is that change's, with the show's monitor as
  // before and the screen as the change says.
  static void runShow(const cXServer& server, eEnd end, const std::string& showOutput, const cChange& change = {}) {
    const cScreenLayout before = readScreenLayout(server.display());
    const cMonitorState* show = before.find(showOutput);
    ASSERT_NE(show, nullptr) << before;
    cWorkDir dir;
    // The sanitizer build's runtime would catch a SIGSEGV and exit with status 1: the kernel ends it here.
    auto demo = startDemo(server, dir, {"ASAN_OPTIONS=handle_segv=0"}, {}, true);
    ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();

    const cScreenLayout during = readScreenLayout(server.display());
    for (const auto& m : before.monitors) {
      const cMonitorState* now = during.find(m.output);
      ASSERT_NE(now, nullptr) << during;
      if (m.output == showOutput) {
        EXPECT_EQ(now->width, 800u) << during;
        EXPECT_EQ(now->height, 600u) << during;
        EXPECT_EQ(now->x, m.x) << during;
        EXPECT_EQ(now->y, m.y) << during;
      } else {
        EXPECT_EQ(*now, m) << "the monitor the show does not use keeps its mode and place: " << during;
      }
    }
    EXPECT_EQ(during.width, before.width);
    EXPECT_EQ(during.height, before.height);
    const std::vector<int> guardians = childrenOf(demo->pid());
    EXPECT_EQ(guardians.size(), 1u) << "one guardian while the desktop is changed";
    const auto window = server.waitForWindow();
    EXPECT_EQ(window.x, show->x);
    EXPECT_EQ(window.y, show->y);
    EXPECT_EQ(window.width, 800u);
    EXPECT_EQ(window.height, 600u);

    cScreenLayout after = before;
    if (!change.xrandr.empty()) {
      ASSERT_TRUE(xrandr(server.display(), change.xrandr)) << change.xrandr;
      after = readScreenLayout(server.display());
      for (auto& m : after.monitors) {
        if (m.output == showOutput && !change.showLeftOff) m = *show;
      }
      after.primary = before.primary;
      after.width = change.screenWidth != 0 ? change.screenWidth : before.width;
      after.height = change.screenWidth != 0 ? change.screenHeight : before.height;
    }

    endShow(server, *demo, end);
    EXPECT_EQ(waitForLayout(server, after), after);
    for (int guardian : guardians) EXPECT_TRUE(ended(guardian)) << "the guardian ends with the program";
    EXPECT_EQ(demo->errors().find("could not be put back"), std::string::npos) << demo->errors();
    if (!change.line.empty() && end == eEnd::escape) {
      EXPECT_EQ(demo->errors(), change.line + "\n");
    }
  }
};

TEST_F(MonitorsOnXorg, EveryEndLeavesTwoMonitorsAsTheyWere) {
  struct cCase {
    std::string primary;
    eEnd end;
  };
  const std::vector<cCase> cases = {
      {"DUMMY0", eEnd::escape},  {"DUMMY0", eEnd::f1TwiceThenEscape}, {"DUMMY0", eEnd::sigterm},
      {"DUMMY0", eEnd::sigkill}, {"DUMMY0", eEnd::sigsegv},           {"DUMMY0", eEnd::closedOutput},
      {"DUMMY0", eEnd::connectionKilled}, {"DUMMY1", eEnd::escape},
  };
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.primary + std::string(" primary, ended by ") + name(c.end));
    ASSERT_TRUE(sideBySide(server, c.primary));
    runShow(server, c.end, c.primary);
    EXPECT_TRUE(server.alive());
  }
}

// The dummy driver lists every mode for an output once its modes are probed; until something
// probes (the program reads the server's current view, which does not), the second output offers
// only the mode added to it.
TEST_F(MonitorsOnXorg, APrimaryMonitorWithout800x600IsCoveredAndNothingChanges) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string& d = server.display();
  ASSERT_TRUE(xrandr(d, "--addmode DUMMY1 1280x1024") &&
              xrandr(d, "--output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 1280x1024 --pos 1920x0 "
                        "--primary"));
  const cScreenLayout before = readScreenLayout(d);
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  EXPECT_EQ(readScreenLayout(d), before);
  const auto lines = demo->texts();
  EXPECT_GE(findLine(lines, "No 800x600 mode on monitor DUMMY1: fullscreen at the monitor's size, mode unchanged"), 0)
      << demo->output();
  EXPECT_GE(findLine(lines, "Resolution 1280x1024"), 0) << demo->output();
  const auto window = server.waitForWindow();
  EXPECT_EQ(window.x, 1920);
  EXPECT_EQ(window.y, 0);
  EXPECT_EQ(window.width, 1280u);
  EXPECT_EQ(window.height, 1024u);
  EXPECT_TRUE(childrenOf(demo->pid()).empty()) << "no guardian where nothing changes";
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(readScreenLayout(d), before);
}

// Another program changes the layout during the show, as a desktop's settings panel, autorandr or a
// dock do (xrandr fits the screen to the monitors, and the show's monitor is at 800x600 then): the
// show's monitor goes back, the other program's change stays, the screen is as large as the monitors
// need, and no monitor that was on is off unless the other program turned it off.
TEST_F(MonitorsOnXorg, AnotherProgramsChangeDuringTheShowIsKeptAndTheShowsMonitorComesBack) {
  struct cCase {
    const char* name;
    cChange change;
  };
  const std::vector<cCase> twoMonitors = {
      {"the other monitor set to where it is", changeOf("--output DUMMY1 --pos 1920x0")},
      {"the other monitor's mode changed", changeOf("--output DUMMY1 --mode 800x600", 2720, 1080)},
      {"the other monitor turned off", changeOf("--output DUMMY1 --off", 1920, 1080)},
      {"the show's monitor turned off",
       changeOf("--output DUMMY0 --off", 1280, 1024, true,
                "Monitor DUMMY0 is left off: another program turned it off during the show.")},
      {"the other monitor placed beside the show's 800x600",
       changeOf("--output DUMMY1 --pos 800x0", 2080, 1080, false,
                "Monitor DUMMY1 (1280x1024 at 800,0) overlaps monitor DUMMY0 (1920x1080 at 0,0): another program "
                "placed it during the show; left where it is.")},
  };
  const std::vector<cCase> oneMonitor = {
      {"the show's monitor set to where it is", changeOf("--output DUMMY0 --pos 0x0")},
      {"a second monitor turned on", changeOf("--output DUMMY1 --mode 1280x1024 --pos 1024x0", 2304, 1024)},
  };
  {
    cXServer server(cXServer::eKind::xorgRealSwitch);
    ASSERT_TRUE(server.ok()) << server.error();
    for (const cCase& c : twoMonitors) {
      for (eEnd end : {eEnd::escape, eEnd::sigkill}) {
        SCOPED_TRACE(std::string("two monitors, ") + c.name + ", ended by " + name(end));
        ASSERT_TRUE(sideBySide(server, "DUMMY0"));
        runShow(server, end, "DUMMY0", c.change);
      }
    }
  }
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  // Connected, and off until a row turns it on.
  ASSERT_TRUE(xrandr(server.display(), "--addmode DUMMY1 1280x1024"));
  const cScreenLayout found = readScreenLayout(server.display());
  ASSERT_EQ(found.monitors.size(), 1u) << found;
  for (const cCase& c : oneMonitor) {
    for (eEnd end : {eEnd::escape, eEnd::sigkill}) {
      SCOPED_TRACE(std::string("one monitor, ") + c.name + ", ended by " + name(end));
      ASSERT_TRUE(xrandr(server.display(), "--output DUMMY1 --off --output DUMMY0 --mode 1024x768 --pos 0x0"));
      ASSERT_EQ(readScreenLayout(server.display()), found);
      runShow(server, end, "DUMMY0", c.change);
    }
  }
}

// Whatever kills the program's whole process group, as `timeout -s KILL` and a session manager do,
// leaves the guardian, in its own session, to put the monitor back.
TEST_F(MonitorsOnXorg, AKilledProcessGroupLeavesTheScreenAsBefore) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  for (bool underTimeout : {true, false}) {
    SCOPED_TRACE(underTimeout ? "timeout -s KILL 6" : "SIGKILL to the process group");
    const cScreenLayout before = readScreenLayout(server.display());
    cWorkDir dir;
    // No session bus, as on a bare X server; the mark finds whatever the show started.
    const std::string mark = "DESIGNDEMO_TEST_RUN=" + std::to_string(getpid()) + "-" + dir.path();
    const std::vector<std::string> env = {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy", mark};
    cDemoStart start;
    // setsid: a group of its own, as a shell's job is; timeout makes its own and kills it whole.
    start.arguments = underTimeout ? std::vector<std::string>{"-s", "KILL", "6", DESIGNDEMO_PATH}
                                   : std::vector<std::string>{DESIGNDEMO_PATH};
    cDemoProcess demo(underTimeout ? "/usr/bin/timeout" : "/usr/bin/setsid", dir.path(), env,
                      {"DBUS_SESSION_BUS_ADDRESS"}, false, start);
    ASSERT_GE(demo.waitForLine("fps: ", startTimeoutMs, true), 0) << demo.output();
    const cScreenLayout showLayout = readScreenLayout(server.display());
    const cMonitorState* show = showLayout.find("DUMMY0");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->width, 800u);
    EXPECT_GE(processesWith(mark).size(), 2u) << "the program and its guardian carry the mark";
    if (!underTimeout) kill(-demo.pid(), SIGKILL);
    EXPECT_EQ(demo.wait(15000), 128 + SIGKILL);
    EXPECT_EQ(waitForLayout(server, before), before);
    // The guardian ends once it has restored; nothing else the show started may be left.
    std::vector<int> left = processesWith(mark);
    for (int i = 0; i < 50 && !left.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      left = processesWith(mark);
    }
    EXPECT_TRUE(left.empty()) << left.size() << " processes outlive the show, the first " << left[0];
  }
}

// A second show started while the first has changed the screen takes nothing for the desktop and
// changes nothing; whichever ends first, the screen is as before the first started.
TEST_F(MonitorsOnXorg, ASecondShowChangesNothingAndEitherOrderOfEndingLeavesTheDesktop) {
  for (bool twoMonitors : {false, true}) {
    for (bool firstEndsFirst : {true, false}) {
      SCOPED_TRACE(std::string(twoMonitors ? "two monitors" : "one monitor") +
                   (firstEndsFirst ? ", the first ends first" : ", the second ends first"));
      cXServer server(cXServer::eKind::xorgRealSwitch);
      ASSERT_TRUE(server.ok()) << server.error();
      if (twoMonitors) {
        ASSERT_TRUE(sideBySide(server, "DUMMY0"));
      }
      const cScreenLayout before = readScreenLayout(server.display());
      cWorkDir dir;
      auto first = startRunning(server, dir);
      const cScreenLayout changed = readScreenLayout(server.display());
      ASSERT_NE(changed, before);
      auto second = startDemo(server, dir, {}, {}, true);
      ASSERT_GE(second->waitForLine("fps: ", startTimeoutMs, true), 0) << second->output();
      const auto lines = second->texts();
      EXPECT_GE(findLine(lines, "Another show has changed this screen: fullscreen at the monitor's size, mode unchanged"),
                0)
          << second->output();
      EXPECT_GE(findLine(lines, "Resolution 800x600"), 0) << "the first show's monitor, covered: " << second->output();
      EXPECT_EQ(readScreenLayout(server.display()), changed);
      EXPECT_TRUE(childrenOf(second->pid()).empty()) << "nothing to guard";

      cDemoProcess& early = firstEndsFirst ? *first : *second;
      cDemoProcess& late = firstEndsFirst ? *second : *first;
      early.signal(SIGTERM);
      expectShutdown(early, 128 + SIGTERM);
      EXPECT_EQ(readScreenLayout(server.display()), firstEndsFirst ? before : changed);
      late.signal(SIGTERM);
      expectShutdown(late, 128 + SIGTERM);
      EXPECT_EQ(readScreenLayout(server.display()), before);
    }
  }
}

// The guardian's connection meets a server that accepts it and never answers: its start is given up
// at its limit, the child is killed and reaped, one line says so, and the show goes on and restores
// on its own.
TEST_F(MonitorsOnXorg, AGuardianThatCannotConnectIsGivenUpAtItsLimit) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  cSilentDisplay silent(server.display());
  ASSERT_TRUE(silent.ok());
  const cScreenLayout before = readScreenLayout(server.display());
  cWorkDir dir;
  cDemoProcess demo(DESIGNDEMO_PATH, dir.path(), {"DISPLAY=" + silent.display(), "SDL_AUDIODRIVER=dummy"}, {}, true);
  ASSERT_GE(demo.waitForLine("fps: ", startTimeoutMs, true), 0) << demo.output();
  EXPECT_EQ(silent.unanswered(), 1) << "the guardian's connection";
  EXPECT_TRUE(childrenOf(demo.pid()).empty()) << "killed and reaped";
  const cScreenLayout showLayout = readScreenLayout(server.display());
  const cMonitorState* show = showLayout.find("DUMMY0");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->width, 800u) << "the show goes on, switched";
  server.pressKey(XK_Escape);
  EXPECT_EQ(demo.wait(20000), 0);
  EXPECT_EQ(readScreenLayout(server.display()), before);
  const std::string line =
      "The desktop guardian did not connect within 2000 ms: the show runs without one, and a show killed outright "
      "leaves its mode behind.\n";
  EXPECT_EQ(demo.errors().find(line), demo.errors().rfind(line)) << demo.errors();
  EXPECT_NE(demo.errors().find(line), std::string::npos) << demo.errors();
}

// A show that changes nothing has nothing to guard.
TEST_F(MonitorsOnXorg, NoGuardianWhereTheShowChangesNothing) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  for (const char* option : {"--window", "--no-mode-switch"}) {
    SCOPED_TRACE(option);
    cWorkDir dir;
    cDemoStart start;
    start.arguments = {option};
    auto demo = startDemo(server, dir, {}, start);
    ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
    EXPECT_TRUE(childrenOf(demo->pid()).empty());
    server.pressKey(XK_Escape);
    EXPECT_EQ(demo->wait(20000), 0);
  }
}

// The guardian killed during the show: one line, and another takes its place, which restores once
// the program is killed too.
TEST_F(MonitorsOnXorg, AGuardianThatDiesIsReplaced) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  const cScreenLayout before = readScreenLayout(server.display());
  cWorkDir dir;
  auto demo = startDemo(server, dir, {}, {}, true);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  const std::vector<int> first = childrenOf(demo->pid());
  ASSERT_EQ(first.size(), 1u);
  kill(first[0], SIGKILL);
  std::vector<int> now;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    now = childrenOf(demo->pid());
  } while (!(now.size() == 1 && now[0] != first[0] && processState("/proc/" + std::to_string(now[0])).first != 'Z') &&
           std::chrono::steady_clock::now() < end);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0], first[0]);
  // The program waits for the new guardian to connect, at most its start limit, then tells it.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  demo->signal(SIGKILL);
  EXPECT_EQ(demo->wait(10000), 128 + SIGKILL);
  EXPECT_EQ(waitForLayout(server, before), before);
  EXPECT_NE(demo->errors().find("The desktop guardian ended while the desktop is changed: starting another."),
            std::string::npos)
      << demo->errors();
}

// Between two F1s the show is in a window and the desktop is the user's: what happens then is the
// desktop the next fullscreen finds, and the one the show leaves. A guardian that died meanwhile is
// replaced before the next change, so that a SIGKILL still leaves the screen as it was.
TEST_F(MonitorsOnXorg, WhatHappensWhileTheShowIsInAWindowIsTheDesktopItLeaves) {
  struct cCase {
    const char* name;
    std::string xrandr;  // empty: the guardian is killed
    eEnd end;
  };
  const std::vector<cCase> cases = {
      {"the guardian killed", "", eEnd::sigkill},
      {"the show's monitor set to another mode", "--output DUMMY0 --mode 1280x1024", eEnd::escape},
      {"the show's monitor set to another mode", "--output DUMMY0 --mode 1280x1024", eEnd::sigkill},
  };
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  for (const cCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", ended by " + name(c.end));
    ASSERT_TRUE(sideBySide(server, "DUMMY0"));
    cWorkDir dir;
    auto demo = startDemo(server, dir, {}, {}, true);
    ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
    const std::vector<int> first = childrenOf(demo->pid());
    ASSERT_EQ(first.size(), 1u);
    toggleFullscreen(server, *demo);
    if (c.xrandr.empty()) {
      kill(first[0], SIGKILL);
      ASSERT_TRUE(ended(first[0]));
    } else {
      ASSERT_TRUE(xrandr(server.display(), c.xrandr)) << c.xrandr;
      // No window manager here: the focus follows the pointer, which the mode change takes off
      // the window.
      server.focusWindow(server.waitForWindow().id);
    }
    const cScreenLayout desktop = readScreenLayout(server.display());
    toggleFullscreen(server, *demo);
    const cScreenLayout showLayout = readScreenLayout(server.display());
    const cMonitorState* show = showLayout.find("DUMMY0");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->width, 800u);
    std::vector<int> guardians;
    for (int child : childrenOf(demo->pid())) {
      if (processState("/proc/" + std::to_string(child)).first != 'Z') guardians.push_back(child);
    }
    ASSERT_EQ(guardians.size(), 1u) << "a guardian while the desktop is changed";
    endShow(server, *demo, c.end);
    EXPECT_EQ(waitForLayout(server, desktop), desktop);
    EXPECT_TRUE(ended(guardians[0]));
    EXPECT_EQ(demo->errors().find("could not be put back"), std::string::npos) << demo->errors();
  }
}

TEST_F(MonitorsOnXorg, OneMonitorKilledComesBack) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  runShow(server, eEnd::sigkill, "DUMMY0");
  EXPECT_EQ(server.currentMode(), desktop);
}

// The desktop's mode changed through RandR just before the start: the extension still reports the
// old one (the head of its list and its current mode line both say 1024x768 here), and the show
// restores the mode the desktop really had.
TEST_F(MonitorsOnXorg, AModeSetJustBeforeTheStartIsTheOneRestored) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  // The screen keeps its size, so that 800x600 fits it.
  ASSERT_TRUE(xrandr(server.display(), "--fb 1024x768 --output DUMMY0 --mode 640x480"));
  runShow(server, eEnd::escape, "DUMMY0");
  const cScreenLayout after = readScreenLayout(server.display());
  const cMonitorState* monitor = after.find("DUMMY0");
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->width, 640u);
  EXPECT_EQ(monitor->height, 480u);
}

// Another client switched to 800x600 through the extension, and the desktop was set back with
// xrandr: the extension still takes 800x600 for the current mode, and its switch changes nothing.
// The show's monitor is at 800x600 all the same, and afterwards as before.
TEST_F(MonitorsOnXorg, AStaleExtensionStateStillGivesTheShowItsMode) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  ASSERT_TRUE(server.switchVideoMode(800, 600));
  ASSERT_TRUE(xrandr(server.display(), "--output DUMMY0 --mode 1024x768"));
  ASSERT_EQ(server.currentMode(), demoMode) << "the extension's state is not stale: nothing to test";
  runShow(server, eEnd::escape, "DUMMY0");
  runShow(server, eEnd::sigkill, "DUMMY0");
}

TEST_F(MonitorsOnXorg, ARefusedSwitchSaysSoAndChangesNothing) {
  cXServer server(cXServer::eKind::xorgRealSwitch, false, {"SWITCH_MODULE_REFUSE=1"});
  ASSERT_TRUE(server.ok()) << server.error();
  const cScreenLayout before = readScreenLayout(server.display());
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  EXPECT_EQ(readScreenLayout(server.display()), before);
  const auto lines = demo->texts();
  int refusals = 0;
  for (const auto& line : lines) refusals += line.rfind("Video mode switch to 800x600 refused", 0) == 0;
  EXPECT_EQ(refusals, 1) << demo->output();
  EXPECT_GE(findLine(lines, "Resolution 1024x768"), 0) << demo->output();
  const auto window = server.waitForWindow();
  EXPECT_EQ(window.width, 1024u);
  EXPECT_EQ(window.height, 768u);
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(readScreenLayout(server.display()), before);
}

// Another program takes the saved mode off the show's monitor during the show (a mode of its own,
// made with xrandr --newmode, as a settings tool makes one): the restore cannot set it, says so on one
// line with what the monitor is instead, and the guardian is not told the desktop is back. Once the
// mode is offered again, a SIGKILL leaves the guardian to put it back.
TEST_F(MonitorsOnXorg, ARestoreTheServerRefusesIsNamedAndLeftToTheGuardian) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string& d = server.display();
  ASSERT_TRUE(xrandr(d, "--newmode desk1280 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync") &&
              xrandr(d, "--addmode DUMMY1 desk1280") && xrandr(d, "--addmode DUMMY1 800x600") &&
              xrandr(d, "--output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode desk1280 --pos 1920x0 "
                        "--primary"));
  const cScreenLayout before = readScreenLayout(d);
  cWorkDir dir;
  auto demo = startDemo(server, dir, {}, {}, true);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  const cScreenLayout showLayout = readScreenLayout(d);
  const cMonitorState* show = showLayout.find("DUMMY1");
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(show->width, 800u);
  const std::vector<int> guardians = childrenOf(demo->pid());
  ASSERT_EQ(guardians.size(), 1u);

  ASSERT_TRUE(xrandr(d, "--delmode DUMMY1 desk1280"));
  // F1: the window gives the desktop back and the show goes on in it.
  toggleFullscreen(server, *demo);
  const std::string line =
      "The desktop could not be put back: monitor DUMMY1 is 800x600 at 1920,0, not 1280x1024 at 1920,0 (the server "
      "refused, status 3).\n";
  EXPECT_EQ(demo->errors(), line);
  EXPECT_EQ(readScreenLayout(d).find("DUMMY1")->width, 800u);

  ASSERT_TRUE(xrandr(d, "--addmode DUMMY1 desk1280"));
  // Still told the desktop is changed, the guardian restores once the program is killed.
  demo->signal(SIGKILL);
  EXPECT_EQ(demo->wait(10000), 128 + SIGKILL);
  EXPECT_EQ(waitForLayout(server, before), before);
  EXPECT_TRUE(ended(guardians[0]));
  EXPECT_EQ(demo->errors(), line) << "one line, nothing more";
}

// Every client slot of the server taken, the show's own connection the last: the guardian's
// connection is refused at once, the child is reaped, one line says the show runs without it, and
// the show goes on and restores on its own.
TEST_F(MonitorsOnXorg, AGuardianOnAFullServerIsGivenUp) {
  cXServer server(cXServer::eKind::xorgRealSwitch);
  ASSERT_TRUE(server.ok()) << server.error();
  const cScreenLayout before = readScreenLayout(server.display());
  std::vector<Display*> fillers;
  const auto closeAll = [&] {
    for (Display* f : fillers) XCloseDisplay(f);
    fillers.clear();
  };
  // Bounded: the server's default limit is 256 clients.
  for (int i = 0; i < 4096; ++i) {
    Display* f = XOpenDisplay(server.display().c_str());
    if (f == nullptr) break;
    fillers.push_back(f);
  }
  ASSERT_FALSE(fillers.empty());
  ASSERT_LT(fillers.size(), 4096u) << "the server never refused a client";
  // One slot free, for the show.
  XCloseDisplay(fillers.back());
  fillers.pop_back();
  cWorkDir dir;
  cDemoProcess demo(DESIGNDEMO_PATH, dir.path(), {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy"}, {}, true);
  const int fps = demo.waitForLine("fps: ", startTimeoutMs, true);
  closeAll();
  ASSERT_GE(fps, 0) << demo.output() << demo.errors();
  const std::string line =
      "The desktop guardian could not connect to the display: the show runs without one, and a show killed outright "
      "leaves its mode behind.\n";
  EXPECT_EQ(demo.errors(), line);
  EXPECT_TRUE(childrenOf(demo.pid()).empty()) << "killed and reaped";
  const cScreenLayout showLayout = readScreenLayout(server.display());
  const cMonitorState* show = showLayout.find("DUMMY0");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->width, 800u) << "the show goes on, switched";
  server.pressKey(XK_Escape);
  EXPECT_EQ(demo.wait(20000), 0);
  EXPECT_EQ(readScreenLayout(server.display()), before);
  EXPECT_EQ(demo.errors(), line);
}

}  // namespace
