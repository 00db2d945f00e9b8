// The real program on the desktops people run: a Wayland compositor (weston) through Xwayland, and
// a stacking window manager (openbox) on Xorg. After every run the X server is still there, and so
// is a client that was connected to it before the program started.
#include "e2e_support.h"

#include <X11/keysym.h>

#include <algorithm>
#include <csignal>

namespace {

class DesktopTest : public testing::Test {
 protected:
  explicit DesktopTest(cXServer::eKind kind) : server(kind) {}
  void TearDown() override {
    EXPECT_TRUE(server.alive()) << "the X server, or a client on it, went down with the program";
  }

  // The shutdown, the desktop's mode and the windows' start-up lines, fullscreen first.
  void expectCleanEnd(cDemoProcess& demo, int status, const std::vector<bool>& starts) {
    expectShutdown(demo, status);
    EXPECT_EQ(server.currentMode(), desktop);
    std::vector<std::string> expected;
    for (bool fullscreen : starts) {
      for (const auto& line : expectedStartLines(fullscreen)) expected.push_back(line);
    }
    const auto lines = windowLines(demo.texts());
    EXPECT_EQ(lines.size(), expected.size()) << demo.output();
    expectStartLines(lines, 0, expected);
  }

  cXServer server;
};

class DemoOnXwayland : public DesktopTest {
 protected:
  DemoOnXwayland() : DesktopTest(cXServer::eKind::xwayland) {}
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }
};

// Xwayland lists modes for its output, and a switch only changes what the client that asked is
// told: the compositor scales that client's fullscreen window, and the desktop's mode never moves.
TEST_F(DemoOnXwayland, FullscreenStartIsAnEmulated800x600AndEscapeEndsIt) {
  const auto modes = server.modeLines();
  EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [](const auto& m) { return m.width == 800 && m.height == 600; }));
  EXPECT_EQ(server.currentMode(), desktop);
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  EXPECT_EQ(server.currentMode(), desktop) << "another client sees no switch";
  const auto window = server.waitForWindow();
  EXPECT_TRUE(window.overrideRedirect);
  EXPECT_FALSE(window.managed);
  EXPECT_EQ(window.x, 0);
  EXPECT_EQ(window.y, 0);
  EXPECT_EQ(window.width, 800u);
  EXPECT_EQ(window.height, 600u);

  server.pressKey(XK_Escape);
  expectCleanEnd(*demo, 0, {true});
}

TEST_F(DemoOnXwayland, AMouseButtonQuits) {
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  server.clickButton(1);
  expectCleanEnd(*demo, 0, {true});
}

TEST_F(DemoOnXwayland, F1GivesAWindowOfTheCompositorsWindowManagerAndBack) {
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  toggleFullscreen(server, *demo);
  EXPECT_EQ(server.currentMode(), desktop) << "a window leaves the desktop's mode";
  const auto window = server.waitForWindow();
  EXPECT_TRUE(window.managed) << "weston's window manager frames it";
  EXPECT_FALSE(window.overrideRedirect);
  EXPECT_EQ(window.name, "Brokvarns designdemo");
  EXPECT_EQ(window.width, 800u);
  EXPECT_EQ(window.height, 600u);

  const std::size_t before = demo->lines().size();
  server.sendKey(window.id, XK_F1);
  ASSERT_GE(demo->waitForLine("Depth ", startTimeoutMs, true, before), 0) << demo->output();
  EXPECT_TRUE(server.waitForWindow().overrideRedirect);
  server.pressKey(XK_Escape);
  expectCleanEnd(*demo, 0, {true, false, true});
}

TEST_F(DemoOnXwayland, TheWindowManagersCloseRequestQuitsSanely) {
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  toggleFullscreen(server, *demo);
  // weston closes an X window on the compositor's side only, with this message.
  server.sendCloseRequest(server.waitForWindow().id);
  expectCleanEnd(*demo, 0, {true, false});
  expectSaneExit(*demo);
}

TEST_F(DemoOnXwayland, SigtermShutsDownAndGivesTheDesktopBack) {
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  demo->signal(SIGTERM);
  expectCleanEnd(*demo, 128 + SIGTERM, {true});
  EXPECT_EQ(demo->terminatingSignal(), SIGTERM) << "ended by the signal, after the shutdown";
}

class DemoUnderOpenbox : public DesktopTest {
 protected:
  DemoUnderOpenbox() : DesktopTest(cXServer::eKind::xorgDummy) {}
  void SetUp() override {
    ASSERT_TRUE(server.ok()) << server.error();
    ASSERT_TRUE(server.startOpenbox()) << server.error();
  }
};

TEST_F(DemoUnderOpenbox, TheFullscreenWindowKeepsTheKeyboardAndTheModeIsRestored) {
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  EXPECT_EQ(server.currentMode(), demoMode);
  const auto window = server.waitForWindow();
  EXPECT_TRUE(window.overrideRedirect);
  EXPECT_FALSE(window.managed);
  EXPECT_EQ(window.width, 800u);
  server.pressKey(XK_Escape);
  expectCleanEnd(*demo, 0, {true});
}

TEST_F(DemoUnderOpenbox, F1GivesAWindowTitledByTheWindowManagerAndItsCloseActionQuitsSanely) {
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  toggleFullscreen(server, *demo);
  const auto window = server.waitForWindow();
  EXPECT_TRUE(window.managed) << "openbox frames it";
  EXPECT_EQ(window.visibleName, "Brokvarns designdemo") << "the title openbox shows";
  EXPECT_EQ(window.width, 800u);
  EXPECT_EQ(window.height, 600u);
  ASSERT_TRUE(server.closeThroughWindowManager(window.id));
  expectCleanEnd(*demo, 0, {true, false});
  expectSaneExit(*demo);
}

TEST_F(DemoUnderOpenbox, F1BackToFullscreenFromTheWindowTheWindowManagerFocused) {
  cWorkDir dir;
  auto demo = startRunning(server, dir);
  toggleFullscreen(server, *demo);
  ASSERT_TRUE(server.waitForWindow().managed);
  toggleFullscreen(server, *demo);  // openbox gave the new window the focus: no help from the test
  EXPECT_EQ(server.currentMode(), demoMode);
  EXPECT_TRUE(server.waitForWindow().overrideRedirect);
  server.pressKey(XK_Escape);
  expectCleanEnd(*demo, 0, {true, false, true});
}

}  // namespace
