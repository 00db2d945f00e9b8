/*
 * Gives the end-to-end tests a scratch work folder with a song in it, starts the program there
 * against a test X server, and checks the lines it prints. A typical run goes from startRunning,
 * which returns once a frame-rate line appears, through toggleFullscreen to expectShutdown, which
 * waits for the exit before it reads the output. Failed ASSERTs in these helpers leave only the
 * helper, so the calling test carries on after them.
 */
#include "e2e_support.h"

#include "scratch_folder.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// 7.68 s an order: the tests stay well inside order 0.
cTestSongShape slowSong() {
  // Eight orders at 7.68 s each give about 61 s of music.
  cTestSongShape shape;
  shape.orders = 8;
  shape.rows = 64;
  return shape;
}

}  // namespace

// The delegated constructor writes the song first, so without one the Data folder still exists,
// just empty of mus.xm.
cWorkDir::cWorkDir(bool withSong) : cWorkDir(slowSong()) {
  if (!withSong) fs::remove(path_ + "/Data/mus.xm");
}

cWorkDir::cWorkDir(const cTestSongShape& song) {
  path_ = makeScratchFolder("demo-e2e", false);
  fs::create_directories(path_ + "/Data");
  writeTestSong(path_ + "/Data/mus.xm", song);
}

cWorkDir::~cWorkDir() { remove(); }

void cWorkDir::remove() const { removeScratchFolder(path_); }

// Entries are in printing order. One that ends in a space, such as "glX-Version ", stands for a
// prefix whose remainder varies by machine.
std::vector<std::string> expectedStartLines(bool fullscreen, const char* resolution, const char* extensionLine) {
  std::vector<std::string> lines = {extensionLine, "Got Doublebuffered Visual!", "glX-Version "};
  if (fullscreen) lines.emplace_back(resolution);
  lines.emplace_back("Depth 24");
  lines.emplace_back("Congrats, you have Direct Rendering!");
  return lines;
}

void expectStartLines(const std::vector<std::string>& lines, std::size_t first,
                      const std::vector<std::string>& expected) {
  // Keeps lines[first + i] in range. Surplus lines after the expected ones pass unnoticed, so a
  // caller that cares compares the sizes too.
  ASSERT_LE(first + expected.size(), lines.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& want = expected[i];
    const std::string& got = lines[first + i];
    // Either answer passes, since direct rendering depends on the machine.
    if (want == "Congrats, you have Direct Rendering!") {
      EXPECT_TRUE(got == want || got == "Sorry, no Direct Rendering possible!") << got;
    } else if (!want.empty() && (want.back() == ' ')) {
      EXPECT_EQ(got.rfind(want, 0), 0u) << "line " << first + i << ": " << got;
      // The bare prefix with no value after it fails.
      EXPECT_GT(got.size(), want.size());
    } else {
      EXPECT_EQ(got, want) << "line " << first + i;
    }
  }
}

// Keeps the original order, so the result can be compared by position even when other output came
// in between.
std::vector<std::string> windowLines(const std::vector<std::string>& lines) {
  static const char* const prefixes[] = {"XF86VidModeExtension-Version ", "No XF86VidModeExtension",
                                         "Video mode switch off",
                                         "Got Doublebuffered Visual!",    "Only Singlebuffered Visual!",
                                         "glX-Version ",                  "Resolution ",
                                         "Depth ",                        "Congrats, you have Direct Rendering!",
                                         "Sorry, no Direct Rendering possible!"};
  std::vector<std::string> out;
  for (const auto& line : lines) {
    for (const char* prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) {
        out.push_back(line);
        break;
      }
    }
  }
  return out;
}

std::unique_ptr<cDemoProcess> startDemo(const cXServer& server, const cWorkDir& dir,
                                        std::vector<std::string> extraEnv, const cDemoStart& start,
                                        bool keepErrors) {
  std::vector<std::string> env = {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy"};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  return std::make_unique<cDemoProcess>(DESIGNDEMO_PATH, dir.path(), env, std::vector<std::string>{}, keepErrors,
                                        start);
}

std::unique_ptr<cDemoProcess> startRunning(const cXServer& server, const cWorkDir& dir) {
  auto demo = startDemo(server, dir);
  // EXPECT, because ASSERT can't be used in a function that returns a value; the process is handed
  // back even on a timeout.
  EXPECT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  return demo;
}

void toggleFullscreen(const cXServer& server, cDemoProcess& demo) {
  // Counted before the key press, so that the "Depth " line of an earlier window can't be taken
  // for the new one's.
  const std::size_t before = demo.lines().size();
  server.pressKey(XK_F1);
  const int depth = demo.waitForLine("Depth ", startTimeoutMs, true, before);
  ASSERT_GE(depth, 0) << demo.output();
  // Searching from the new depth line skips frame rates printed by the old window. The cast relies
  // on the check above: -1 would become a huge index.
  ASSERT_GE(demo.waitForLine("fps: ", startTimeoutMs, true, static_cast<std::size_t>(depth)), 0);
}

int findLine(const std::vector<std::string>& lines, const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == text) return static_cast<int>(i);
  }
  return -1;
}

int countLines(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

void expectShutdown(cDemoProcess& demo, int status) {
  EXPECT_EQ(demo.wait(20000), status);
  // One snapshot feeds both texts and arrival times, so an index means the same line in each.
  const auto lines = demo.lines();
  std::vector<std::string> texts;
  for (const auto& l : lines) texts.push_back(l.text);
  const int stop = findLine(texts, "stopping song");
  ASSERT_GE(stop, 0) << demo.output();
  // With stop at 10, at least 13 lines are needed for the two that must follow directly.
  ASSERT_LT(static_cast<std::size_t>(stop + 2), lines.size());
  EXPECT_EQ(texts[stop + 1], "freeing song");
  EXPECT_EQ(texts[stop + 2], "closing fmod");
  const auto pause = lines[stop + 2].arrived - lines[stop + 1].arrived;
  EXPECT_GE(std::chrono::duration<double>(pause).count(), 1.9) << "the song is released after a pause";
  // Nothing from the main loop after the shutdown began.
  for (std::size_t i = static_cast<std::size_t>(stop); i < texts.size(); ++i) {
    EXPECT_NE(texts[i].rfind("fps: ", 0), 0u) << texts[i];
  }
}

void expectSaneExit(const cDemoProcess& demo) {
  const auto lines = demo.texts();
  const int sane = findLine(lines, "Exiting sanely...");
  ASSERT_GE(sane, 0) << demo.output();
  // Also fails if "stopping song" is missing, as findLine then gives -1, which is below any found
  // index.
  EXPECT_LT(sane, findLine(lines, "stopping song"));
}
