// The command line on the real program: what each argument list prints, on which stream, with which
// status, and that nothing but --window's and F1's own choices ever changes the screen's mode.
// --help, --version and mistakes run with no DISPLAY at all: they answer without an X connection.
#include "command_line.h"
#include "e2e_support.h"

#include <X11/keysym.h>

namespace {

struct cOutputSplit {
  std::string before, after;  // the global objects' lines around what main printed
};

// The lines every start prints before main and at exit, from a run that prints one known line.
cOutputSplit globalObjectsLines(const cWorkDir& dir) {
  cDemoProcess demo(DESIGNDEMO_PATH, dir.path(), {}, {"DISPLAY"}, true, {{"--version"}, {}});
  EXPECT_EQ(demo.wait(startTimeoutMs), 0);
  const std::string out = demo.output();
  const std::size_t at = out.find(versionText());
  if (at == std::string::npos) {
    ADD_FAILURE() << out;
    return {};
  }
  return {out.substr(0, at), out.substr(at + versionText().size())};
}

struct cAnswerCase {
  std::vector<std::string> arguments;
  int status;
  std::string out;  // what main writes to standard output
  std::string err;  // and to standard error
};

TEST(CommandLineAnswers, HelpVersionAndMistakesAnswerWithoutADisplay) {
  cWorkDir dir;
  const cOutputSplit global = globalObjectsLines(dir);
  ASSERT_FALSE(global.before.empty());
  const std::string usage = usageText();
  const cAnswerCase cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--version"}, 0, versionText(), ""},
      {{"--bogus"}, 2, "", "designdemo: unknown option '--bogus'\n" + usage},
      {{"--window", "--help", "extra"}, 2, "", "designdemo: unexpected argument 'extra'\n" + usage},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += " " + a;
    cDemoProcess demo(DESIGNDEMO_PATH, dir.path(), {"SDL_AUDIODRIVER=dummy"}, {"DISPLAY"}, true, {c.arguments, {}});
    EXPECT_EQ(demo.wait(startTimeoutMs), c.status) << shown;
    EXPECT_EQ(demo.output(), global.before + c.out + global.after) << shown;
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
