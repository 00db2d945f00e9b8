// The command line on the real program: what each argument list prints, on which stream, with which
// status, and that nothing but --window's and F1's own choices ever changes the screen's mode.
// --help, --version and mistakes run with no DISPLAY at all: they answer without an X connection,
// and with nothing of the show's: its objects' lines belong to a run.
#include "command_line.h"
#include "e2e_support.h"

#include <X11/keysym.h>

namespace {

struct cAnswerCase {
  std::vector<std::string> arguments;
  int status;
  std::string out;  // all of standard output
  std::string err;  // and of standard error
};

TEST(CommandLineAnswers, HelpVersionAndMistakesAnswerWithoutADisplay) {
  cWorkDir dir;
  const std::string usage = usageText();
  const cAnswerCase cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--version"}, 0, versionText(), ""},
      {{"--no-sound", "--version"}, 0, versionText(), ""},
      {{"--bogus"}, 2, "", "designdemo: unknown option '--bogus'\n" + usage},
      {{"--window", "--help", "extra"}, 2, "", "designdemo: unexpected argument 'extra'\n" + usage},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += " " + a;
    cDemoProcess demo(DESIGNDEMO_PATH, dir.path(), {"SDL_AUDIODRIVER=dummy"}, {"DISPLAY"}, true, {c.arguments, {}});
    EXPECT_EQ(demo.wait(startTimeoutMs), c.status) << shown;
    EXPECT_EQ(demo.output(), c.out) << shown;
    EXPECT_EQ(demo.errors(), c.err) << shown;
  }
}

struct cRunCase {
  const char* name;
  std::vector<std::string> arguments;
  bool fullscreen;
  std::vector<std::string> startLines;
  unsigned width, height;
};

void PrintTo(const cRunCase& c, std::ostream* out) { *out << c.name; }

const cRunCase runCases[] = {
    {"Window", {"--window"}, false, expectedStartLines(false), 800, 600},
    {"NoModeSwitch",
     {"--no-mode-switch"},
     true,
     expectedStartLines(true, "Resolution 1024x768",
                        "Video mode switch off: fullscreen at the desktop size, video mode unchanged"),
     1024,
     768},
};

class CommandLineRuns : public testing::TestWithParam<cRunCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }
  cXServer server{cXServer::eKind::xorgDummy};
};

TEST_P(CommandLineRuns, StartAsAskedWithTheDesktopsModeKept) {
  const cRunCase& c = GetParam();
  cWorkDir dir;
  auto demo = startDemo(server, dir, {}, {c.arguments, {}});
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  expectStartLines(windowLines(demo->texts()), 0, c.startLines);
  EXPECT_EQ(server.currentMode(), desktop);
  const auto window = server.waitForWindow();
  EXPECT_EQ(window.overrideRedirect, c.fullscreen);
  EXPECT_EQ(window.x, 0);
  EXPECT_EQ(window.y, 0);
  EXPECT_EQ(window.width, c.width);
  EXPECT_EQ(window.height, c.height);
  EXPECT_EQ(window.resourceName, "designdemo");
  EXPECT_EQ(window.resourceClass, "Designdemo");

  if (!c.fullscreen) {
    // F1 still toggles: to fullscreen, with the mode switched as without options.
    toggleFullscreen(server, *demo);
    EXPECT_EQ(server.currentMode(), demoMode);
    const auto fullscreen = server.waitForWindow();
    EXPECT_TRUE(fullscreen.overrideRedirect);
    EXPECT_EQ(fullscreen.resourceClass, "Designdemo");
  }
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(server.currentMode(), desktop);
}

INSTANTIATE_TEST_SUITE_P(Options, CommandLineRuns, testing::ValuesIn(runCases),
                         [](const testing::TestParamInfo<cRunCase>& info) { return info.param.name; });

}  // namespace
