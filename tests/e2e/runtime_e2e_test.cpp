// The real program under real X servers: start-up lines, the video mode, quitting, F1, the window
// manager's close request, resizes, a missing song, signals, another client's keyboard grab, X
// errors, no display, no video-mode extension.
#include "e2e_support.h"
#include "x_grab.h"

#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace {

// Each test gets a new fixture object and with it a new X server, so a video mode left behind by
// one test cannot reach the next. The server is a member and the demo a local of the test body, so
// the process object is destroyed before the server it draws on.
class DemoOnXorg : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests use the server without
  // checking it again.
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }

  // The leading :: is needed: the unqualified name would find this one-parameter member, which
  // hides the free function.
  std::unique_ptr<cDemoProcess> startRunning(const cWorkDir& dir) { return ::startRunning(server, dir); }
  void toggle(cDemoProcess& demo) { toggleFullscreen(server, demo); }

  cXServer server{cXServer::eKind::xorgDummy};
};

TEST_F(DemoOnXorg, FullscreenStartSwitchesTheModeAndEscapeRestoresIt) {
  // Taken before the start, so that the mode seen next is known to be a change the program made.
  EXPECT_EQ(server.currentMode(), desktop);
  cWorkDir dir;
  auto demo = startRunning(dir);
  expectStartLines(windowLines(demo->texts()), 0, expectedStartLines(true));
  EXPECT_EQ(server.currentMode(), demoMode);
  const auto window = server.waitForWindow();
  EXPECT_EQ(window.x, 0);
  EXPECT_EQ(window.y, 0);
  EXPECT_EQ(window.width, 800u);
  EXPECT_EQ(window.height, 600u);
  // A window manager leaves an override-redirect window alone, so nothing moves or decorates it
  // and it can sit exactly at the origin.
  EXPECT_TRUE(window.overrideRedirect);

  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(server.currentMode(), desktop);
}

TEST_F(DemoOnXorg, AMouseButtonQuitsLikeEscape) {
  cWorkDir dir;
  auto demo = startRunning(dir);
  // The right button here; other tests click button 1, so quitting is not tied to one button.
  server.clickButton(3);
  expectShutdown(*demo, 0);
  EXPECT_EQ(server.currentMode(), desktop);
}

TEST_F(DemoOnXorg, F1TogglesToAWindowAndBackWhileTheShowGoesOn) {
  cWorkDir dir;
  auto demo = startRunning(dir);

  toggle(*demo);
  EXPECT_EQ(server.currentMode(), desktop) << "a window leaves the desktop's mode";
  // Asked for again after the toggle, which brings a second set of start-up lines; a window seen
  // earlier may no longer be the current one.
  const auto window = server.waitForWindow();
  EXPECT_FALSE(window.overrideRedirect);
  EXPECT_EQ(window.name, "Brokvarns designdemo");
  EXPECT_EQ(window.iconName, "Brokvarns designdemo");
  EXPECT_EQ(window.width, 800u);
  EXPECT_EQ(window.height, 600u);
  server.clickButton(1);  // a button quits in a window too: check it last, on a second run

  expectShutdown(*demo, 0);
  std::vector<std::string> expected = expectedStartLines(true);
  for (const auto& l : expectedStartLines(false)) expected.push_back(l);
  const auto lines = windowLines(demo->texts());
  // The size check makes an extra set of window lines fail as well, not only a wrong or missing
  // line.
  EXPECT_EQ(lines.size(), expected.size());
  expectStartLines(lines, 0, expected);
}

TEST_F(DemoOnXorg, F1TwiceGivesAWindowedThenAFullscreenStart) {
  cWorkDir dir;
  auto demo = startRunning(dir);
  toggle(*demo);
  toggle(*demo);
  EXPECT_EQ(server.currentMode(), demoMode);
  EXPECT_TRUE(server.waitForWindow().overrideRedirect);
  // The search for the frame-rate line begins at this index, so a report printed before the
  // toggles cannot satisfy it.
  const std::size_t before = demo->lines().size();
  ASSERT_GE(demo->waitForLine("fps: ", 10000, true, before), 0) << "the loop runs on after two toggles";

  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(server.currentMode(), desktop);

  // Three sets of start-up lines: fullscreen, windowed, fullscreen.
  const auto sets = windowLines(demo->texts());
  std::vector<std::string> expected = expectedStartLines(true);
  for (const auto& l : expectedStartLines(false)) expected.push_back(l);
  for (const auto& l : expectedStartLines(true)) expected.push_back(l);
  EXPECT_EQ(sets.size(), expected.size());
  expectStartLines(sets, 0, expected);
}

TEST_F(DemoOnXorg, TheWindowManagersCloseRequestQuitsSanely) {
  cWorkDir dir;
  auto demo = startRunning(dir);
  toggle(*demo);
  server.sendCloseRequest(server.waitForWindow().id);
  expectShutdown(*demo, 0);
  expectSaneExit(*demo);
}

// Traced: the move to (10, 20) keeps 800x600 and adds no line, the change to 640x480 adds one, and
// the move to (30, 40) keeps 640x480, so the count stays at 1.
TEST_F(DemoOnXorg, OnlyANewSizeIsAResize) {
  cWorkDir dir;
  auto demo = startRunning(dir);
  toggle(*demo);
  const auto window = server.waitForWindow();
  server.moveWindow(window.id, 10, 20);  // same size: nothing to say
  server.resizeWindow(window.id, 640, 480);
  std::size_t after = demo->lines().size();
  // printf output reaches the pipe with the next flushed line.
  ASSERT_GE(demo->waitForLine("fps: ", 10000, true, after), 0);
  // This move comes after the resize on purpose: a program comparing with its starting 800x600
  // instead of the last size would report a second resize here.
  server.moveWindow(window.id, 30, 40);
  after = demo->lines().size();
  ASSERT_GE(demo->waitForLine("fps: ", 10000, true, after), 0);
  server.focusWindow(window.id);  // moved away from the pointer, it needs the focus for the key
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(countLines(demo->texts(), "Resize event"), 1) << demo->output();
}

// Standard error then says which file was looked for where, and how to start the show with its data.
TEST_F(DemoOnXorg, AMissingSongEndsWithStatusOneAndTheDesktopAsItWas) {
  cWorkDir dir(false);
  auto demo = startDemo(server, dir, {}, {}, true);
  EXPECT_EQ(demo->wait(startTimeoutMs), 1);
  // The whole text is compared, so standard error may hold nothing else. The path is made
  // canonical because a temporary folder may be reached through a symbolic link.
  EXPECT_EQ(demo->errors(), "designdemo: no Data/mus.xm in " + std::filesystem::canonical(dir.path()).string() +
                                "; start the show with its data through the installed designdemo command, or with "
                                "make run in the source folder\n");
  EXPECT_EQ(server.currentMode(), desktop);
  const auto lines = demo->texts();
  // The start-up lines begin one line before this one: found at index 5, the set starts at 4. A
  // missing line gives -1 - 1 = -2.
  const int first = findLine(lines, "Got Doublebuffered Visual!") - 1;
  // This must come before the cast below, which would turn a negative index into a huge one.
  ASSERT_GE(first, 0) << demo->output();
  auto expected = expectedStartLines(true);
  expected.emplace_back("File not found");
  expectStartLines(lines, static_cast<std::size_t>(first), expected);
  EXPECT_EQ(findLine(lines, "stopping song"), -1);
  // rfind with position 0 tests only the start of the line, so this says that no frame rate was
  // ever reported.
  for (const auto& line : lines) EXPECT_NE(line.rfind("fps: ", 0), 0u);
}

TEST_F(DemoOnXorg, ASongThatIsNotAModuleGetsItsOwnText) {
  cWorkDir dir(false);
  {
    std::FILE* f = std::fopen((dir.path() + "/Data/mus.xm").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a tracker module\n", f);
    std::fclose(f);
  }
  auto demo = startDemo(server, dir);
  EXPECT_EQ(demo->wait(startTimeoutMs), 1);
  EXPECT_GE(findLine(demo->texts(), "Unknown file format"), 0) << demo->output();
  EXPECT_EQ(server.currentMode(), desktop);
}

TEST_F(DemoOnXorg, NoSoundDeviceEndsWithStatusOneAndTheDesktopAsItWas) {
  cWorkDir dir;
  // The song is present here, so the sound driver's name is the only thing that can stop the
  // start.
  auto demo = startDemo(server, dir, {"SDL_AUDIODRIVER=no-such-driver"}, {}, true);
  EXPECT_EQ(demo->wait(startTimeoutMs), 1);
  EXPECT_GE(findLine(demo->texts(), "Error initializing output device."), 0) << demo->output();
  EXPECT_EQ(demo->errors(),
            "designdemo: no sound device could be opened; to watch without sound, start it with --no-sound "
            "(from the source folder: make run ARGS=--no-sound)\n");
  EXPECT_EQ(server.currentMode(), desktop);
}

// The parent sees the process killed by the signal, as a shell expects, after the whole normal
// shutdown: the desktop's mode back, the shutdown lines, and the global objects' lines last.
TEST_F(DemoOnXorg, TerminationSignalsShutDownRestoreTheModeAndEndTheProcessByTheSignal) {
  // All three rounds share one server, so each also depends on the round before having given the
  // desktop its mode back.
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    cWorkDir dir;
    auto demo = startRunning(dir);
    EXPECT_EQ(server.currentMode(), demoMode);
    demo->signal(signo);
    // The shell's convention: SIGHUP (1) gives 129, SIGINT (2) gives 130, SIGTERM (15) gives 143.
    expectShutdown(*demo, 128 + signo);
    // Tells a process that died by the signal from one that merely exited with the same number.
    EXPECT_EQ(demo->terminatingSignal(), signo);
    EXPECT_EQ(server.currentMode(), desktop) << "signal " << signo;
    const auto lines = demo->texts();
    ASSERT_FALSE(lines.empty());
    // The hex escape is the Latin-1 o with two dots; it ends at the r, which is no hex digit.
    EXPECT_EQ(lines.back(), "nu d\xf6r jag") << "the rasters' destructor lines come before the end";
  }
}

TEST_F(DemoOnXorg, AHangupIgnoredAtStartStaysIgnored) {
  cWorkDir dir;
  // An ignored signal stays ignored across exec, which is how nohup protects a program; the second
  // inner list sets that up.
  auto demo = startDemo(server, dir, {}, {{}, {SIGHUP}});
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  demo->signal(SIGHUP);
  const std::size_t after = demo->lines().size();
  // Two more reports: the loop ran on for over a second after the hangup.
  const int next = demo->waitForLine("fps: ", 10000, true, after);
  ASSERT_GE(next, 0) << demo->output();
  // Starting at next + 1 passes over the report just found, which would otherwise match again at
  // once.
  ASSERT_GE(demo->waitForLine("fps: ", 10000, true, static_cast<std::size_t>(next) + 1), 0) << demo->output();
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(demo->terminatingSignal(), 0);
}

TEST_F(DemoOnXorg, AKeyboardHeldByAnotherClientIsNamedAndAClickStillQuits) {
  // Taken before the program starts, so its own attempt meets a keyboard already held. Being
  // declared first, the grab also outlives the demo.
  cKeyboardGrab grab(server.display());
  ASSERT_TRUE(grab.held());
  cWorkDir dir;
  auto demo = startRunning(dir);
  const auto lines = demo->texts();
  EXPECT_EQ(countLines(lines, "Another program holds the keyboard: keys may not reach the show; a mouse button quits"),
            1)
      << demo->output();
  // The line belongs to the window's start-up, before its depth line.
  EXPECT_LT(findLine(lines, "Another program holds the keyboard: keys may not reach the show; a mouse button quits"),
            findLine(lines, "Depth 24"));
  EXPECT_EQ(server.currentMode(), demoMode);
  server.clickButton(1);
  expectShutdown(*demo, 0);
  EXPECT_EQ(server.currentMode(), desktop);
}

// Any client may send the window a ClientMessage whose type is no atom: naming it fails with
// BadAtom, which Xlib's own handler would turn into an exit.
TEST_F(DemoOnXorg, AClientMessageOfNoAtomIsOneLineAndTheShowGoesOn) {
  cWorkDir dir;
  auto demo = startDemo(server, dir, {}, {}, true);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  server.sendClientMessage(server.waitForWindow().id, 0x1fffffff);
  const std::size_t after = demo->lines().size();
  ASSERT_GE(demo->waitForLine("fps: ", 10000, true, after), 0) << "the loop runs on\n" << demo->output();
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  const std::string errors = demo->errors();
  // Beginning with the error's name and holding one newline together mean exactly one line.
  EXPECT_EQ(errors.rfind("X error: BadAtom", 0), 0u) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(demo->output().find("X error"), std::string::npos) << "standard output is the show's own";
  // Escape ended this run without that line, so finding it would mean the odd message had been
  // taken for a close request.
  EXPECT_EQ(countLines(demo->texts(), "Exiting sanely..."), 0);
}

TEST(DemoWithoutDisplay, SaysSoOnOneLineAndExitsWithOne) {
  cWorkDir dir;
  // Built directly, since there is no server to hand to startDemo; the last list names variables
  // removed from the environment.
  cDemoProcess demo(DESIGNDEMO_PATH, dir.path(), {"SDL_AUDIODRIVER=dummy"}, {"DISPLAY"});
  EXPECT_EQ(demo.wait(startTimeoutMs), 1);
  const auto lines = demo.texts();
  int mentions = 0;
  // The comparison adds 0 or 1, so this counts lines that mention a display, not occurrences of
  // the word.
  for (const auto& line : lines) mentions += line.find("display") != std::string::npos;
  EXPECT_EQ(mentions, 1) << demo.output();
  EXPECT_EQ(findLine(lines, "stopping song"), -1);
}

TEST(DemoOnXvfb, WithoutTheVideoModeExtensionItCoversTheDesktop) {
  // Xvfb lacks the extension, so the program must take the server's 1024x768 as it is.
  cXServer server(cXServer::eKind::xvfb);
  ASSERT_TRUE(server.ok()) << server.error();
  cWorkDir dir;
  auto demo = startDemo(server, dir);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  expectStartLines(windowLines(demo->texts()), 0,
                   expectedStartLines(true, "Resolution 1024x768",
                                      "No XF86VidModeExtension: fullscreen at the desktop size, video mode unchanged"));
  const auto window = server.waitForWindow();
  EXPECT_EQ(window.width, 1024u);
  EXPECT_EQ(window.height, 768u);
  EXPECT_TRUE(window.overrideRedirect);
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
}

}  // namespace
