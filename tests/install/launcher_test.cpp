// The installed launcher, from the unpacked package and from a scratch prefix, started from a
// directory that has nothing to do with the show: the first title card on the dummy Xorg, Escape
// ends it with status 0; signals and the exit status are the program's own.
#include "e2e_support.h"
#include "frame_compare.h"
#include "installed_tree.h"

#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct cInstallCase {
  const char* name;
  std::string (*prefix)();
  // Started through a symlink elsewhere, as from a user's own bin folder.
  bool throughSymlink;
};

void PrintTo(const cInstallCase& c, std::ostream* out) { *out << c.name; }

std::string packagePrefix() { return unpackedRoot().empty() ? std::string() : unpackedRoot() + "/usr"; }

const cInstallCase installCases[] = {
    {"UnpackedPackage", packagePrefix, false},
    {"InstalledPrefix", installedPrefix, true},
};

class InstalledLauncher : public testing::TestWithParam<cInstallCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok()) << server.error();
    prefix = GetParam().prefix();
    ASSERT_FALSE(prefix.empty()) << "nothing installed";
    launcher = prefix + "/games/designdemo";
    if (GetParam().throughSymlink) {
      fs::create_directory(elsewhere.file("bin"));
      fs::create_symlink(launcher, elsewhere.file("bin/designdemo"));
      launcher = elsewhere.file("bin/designdemo");
    }
  }

  std::unique_ptr<cDemoProcess> start() {
    // The working directory holds no Data/: the launcher must find the installed one.
    return std::make_unique<cDemoProcess>(launcher, elsewhere.path(),
                                          std::vector<std::string>{"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy"});
  }

  cXServer server{cXServer::eKind::xorgDummy};
  cScratchDir elsewhere;
  std::string prefix;
  std::string launcher;
};

TEST_P(InstalledLauncher, ShowsTheFirstTitleCardAndEscapeEndsItWithZero) {
  std::string error;
  const cFrame titleCard = capturedTitleCard(prefix, elsewhere.path(), error);
  ASSERT_FALSE(titleCard.rgb.empty()) << error;

  auto demo = start();
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  // GLX on the screen and the capture tool's EGL round a few pixels apart by one step; the screen
  // is looked at for a few seconds in case the first frames are not on it yet.
  cFrameDifference closest;
  closest.largestStep = 256;
  std::size_t notWhite = 0;
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (closest.largestStep > 2 && std::chrono::steady_clock::now() < until) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> shot = server.screenshot(width, height);
    const cFrame screen = cropScreen(shot, width, 800, 600);
    const cFrameDifference difference = compareFrames(titleCard, screen);
    if (difference.largestStep < closest.largestStep) {
      closest = difference;
      notWhite = 0;
      for (std::size_t i = 0; i + 2 < screen.rgb.size(); i += 3)
        notWhite += screen.rgb[i] != 255 || screen.rgb[i + 1] != 255 || screen.rgb[i + 2] != 255;
    }
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_GT(notWhite, 800u * 600u * 9 / 10) << "the screen is white: the picture did not load";
  EXPECT_LE(closest.largestStep, 2) << "the screen is not the first title card (" << closest.differing
                                    << " pixels differ)\n" << demo->output();

  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
}

INSTANTIATE_TEST_SUITE_P(Installs, InstalledLauncher, testing::ValuesIn(installCases),
                         [](const testing::TestParamInfo<cInstallCase>& info) { return info.param.name; });

// The launcher hands its process to the program: a signal sent to it reaches the program, which
// shuts down normally and then ends by that signal.
TEST(InstalledLauncherProcess, ASignalReachesTheProgram) {
  cXServer server{cXServer::eKind::xorgDummy};
  ASSERT_TRUE(server.ok()) << server.error();
  cScratchDir elsewhere;
  cDemoProcess demo(installedPrefix() + "/games/designdemo", elsewhere.path(),
                    {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy"});
  ASSERT_GE(demo.waitForLine("fps: ", startTimeoutMs, true), 0) << demo.output();
  demo.signal(SIGTERM);
  expectShutdown(demo, 128 + SIGTERM);
  EXPECT_EQ(demo.terminatingSignal(), SIGTERM);
}

// Arguments reach the program as given, blanks and all: --version answers, a mistake is named.
TEST(InstalledLauncherProcess, ArgumentsPassThrough) {
  cScratchDir elsewhere;
  const std::string launcher = installedPrefix() + "/games/designdemo";
  {
    cDemoProcess demo(launcher, elsewhere.path(), {}, {"DISPLAY"}, true, {{"--version"}, {}});
    EXPECT_EQ(demo.wait(startTimeoutMs), 0);
    EXPECT_NE(demo.output().find("designdemo " DESIGNDEMO_VERSION "\n"), std::string::npos) << demo.output();
  }
  {
    cDemoProcess demo(launcher, elsewhere.path(), {}, {"DISPLAY"}, true, {{"--window", "two words"}, {}});
    EXPECT_EQ(demo.wait(startTimeoutMs), 2);
    EXPECT_EQ(demo.errors().rfind("designdemo: unexpected argument 'two words'\n", 0), 0u) << demo.errors();
  }
}

TEST(InstalledLauncherProcess, TheProgramsFailureStatusComesBack) {
  cScratchDir elsewhere;
  cDemoProcess demo(installedPrefix() + "/games/designdemo", elsewhere.path(), {"SDL_AUDIODRIVER=dummy"}, {"DISPLAY"});
  EXPECT_EQ(demo.wait(startTimeoutMs), 1) << demo.output();
  int mentions = 0;
  for (const auto& line : demo.texts()) mentions += line.find("display") != std::string::npos;
  EXPECT_EQ(mentions, 1) << demo.output();
}

}  // namespace
