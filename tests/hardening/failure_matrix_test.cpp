// The failure matrix: every file of the show's Data/ (as the data generator writes it) in turn
// missing, empty, cut in half and replaced by random bytes, plus a machine without a sound device.
// Each case runs twice:
// - through the capture tool, one frame of every scene: no GL error, the reader's messages for the
//   file, every scene that does not draw the file exactly as with the whole data, and a scene whose
//   picture did not load white where the picture was (a model that did not load: as without it);
// - as the real program on the dummy Xorg, with a song of 0.05-second orders in place of the
//   three-minute one: the same messages, the show runs to its final picture (compared with the
//   capture tool's frame of it), Escape ends it with status 0 and the desktop mode comes back;
//   or, when the sound library cannot be used, its message, status 1 and the desktop mode.
// The cases one program runs share an X server and the frames of the whole data; the capture of
// the damaged data runs while the program plays its song.
#include "damage.h"
#include "e2e_support.h"
#include "expected_outcome.h"
#include "frame_compare.h"
#include "run_command.h"
#include "show_data.h"
#include "song_timing.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using tMode = std::pair<int, int>;
const tMode desktop{1024, 768};

struct cMatrixCase {
  const cDataFile* file = nullptr;  // null: no sound device
  eDamage damage = eDamage::missing;
  std::string name;
};

void PrintTo(const cMatrixCase& c, std::ostream* out) { *out << c.name; }

std::vector<cMatrixCase> matrixCases() {
  std::vector<cMatrixCase> cases;
  for (const cDataFile& file : dataFiles()) {
    for (eDamage damage : allDamages) {
      std::string name = file.name + "_" + damageName(damage);
      for (char& c : name) c = c == '.' ? '_' : c;
      cases.push_back({&file, damage, name});
    }
  }
  cases.push_back({nullptr, eDamage::missing, "NoSoundDevice"});
  return cases;
}

// 26 orders like the show's song, 0.05 s each, the last one looping: the final picture at 1.2 s,
// before the first flash.
cTestSongShape quickSong() {
  cTestSongShape shape;
  shape.orders = 26;
  shape.restart = 25;
  shape.rows = 4;
  shape.speed = 1;
  shape.bpm = 200;
  return shape;
}

std::string head(const std::string& path, std::size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::string out(bytes, '\0');
  in.read(out.data(), static_cast<std::streamsize>(bytes));
  out.resize(static_cast<std::size_t>(in.gcount()));
  return out;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool isLoaderLine(const std::string& line) {
  return line.rfind("Loading: ", 0) == 0 || line.find(" exists, Starting to load") != std::string::npos ||
         line.find(" does not exist") != std::string::npos;
}

// Each block as whole lines, in order; the lines that must not be there; an ending after the last,
// which is returned.
std::string expectOutput(const std::string& output, const cExpectedOutcome& want, const std::string& who) {
  std::size_t from = 0;
  for (const std::string& block : want.blocks) {
    std::size_t at = output.find(block, from);
    while (at != std::string::npos && at > 0 && output[at - 1] != '\n') at = output.find(block, at + 1);
    if (at == std::string::npos) {
      ADD_FAILURE() << who << " does not print\n" << block << "in\n" << output;
      return "";
    }
    from = at + block.size();
  }
  const std::vector<std::string> lines = splitLines(output);
  for (const std::string& line : want.absent) {
    EXPECT_EQ(findLine(lines, line), -1) << who << " prints " << line;
  }
  if (!want.endings.empty()) {
    const std::vector<std::string> after = splitLines(output.substr(from));
    std::string ended;
    for (const std::string& ending : want.endings) {
      if (ended.empty() && findLine(after, ending) >= 0) ended = ending;
    }
    EXPECT_NE(ended, "") << who << ": no end-of-data line after\n" << want.blocks.back();
    return ended;
  }
  return "";
}

// What a case saw, printed as one row of the matrix's table when the case passes.
struct cSeen {
  std::string ending;         // the end-of-data line a cut model ended with
  int status = -1;            // the program's exit status
  bool finalPicture = false;  // the final picture was on screen at the end of the show
  bool modeBack = false;      // the desktop mode was back after the program ended
};

// The generated data (made once by the test fixture, else here) into `dir`'s Data/, with the
// quick song.
void copyData(const cWorkDir& dir) {
  if (std::filesystem::exists(MATRIX_DATA "/.datagen")) {
    std::filesystem::copy(MATRIX_DATA, dir.path() + "/Data",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  } else {
    const std::string command = shellQuote(DATAGEN_PATH) + " " + shellQuote(dir.path()) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  ASSERT_TRUE(writeTestSong(dir.path() + "/Data/mus.xm", quickSong()));
}

// One frame of every scene with `folder`'s Data/ as it is now, as files named <prefix>N.png.
std::vector<cFrame> captureScenes(const std::string& folder, const std::string& prefix, cCaptureRun& run) {
  std::ostringstream arguments;
  const auto& frames = sceneFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    arguments << frames[i].time << ' ' << frames[i].order << ' ' << prefix << i << ".png ";
  }
  run = runCapture(folder, arguments.str());
  std::vector<cFrame> out;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    out.push_back(readFrame(folder + "/" + prefix + std::to_string(i) + ".png"));
  }
  return out;
}

class FailureMatrix : public testing::TestWithParam<cMatrixCase> {
 protected:
  // What every case of this program starts from: the server, and the frames of the whole data
  // (the same for every case: the capture tool does not read the song).
  struct cShared {
    std::unique_ptr<cXServer> server;
    cCaptureRun intactRun;
    std::vector<cFrame> intact;
    std::map<std::string, std::vector<cFrame>> withoutModel;  // by the model's file name
  };
  static void SetUpTestSuite() { shared = std::make_unique<cShared>(); }
  static void TearDownTestSuite() { shared.reset(); }

  void SetUp() override {
    // A case that failed may have left the server in another mode: the next one gets a fresh one.
    if (!shared->server || !shared->server->ok() || shared->server->currentMode() != desktop) {
      shared->server.reset();
      shared->server = std::make_unique<cXServer>(cXServer::eKind::xorgDummy);
    }
    ASSERT_TRUE(shared->server->ok()) << shared->server->error();
    ASSERT_NO_FATAL_FAILURE(copyData(dir));
    if (shared->intact.empty()) {
      cWorkDir whole{quickSong()};
      ASSERT_NO_FATAL_FAILURE(copyData(whole));
      shared->intact = captureScenes(whole.path(), "intact", shared->intactRun);
    }
    ASSERT_EQ(shared->intactRun.status, 0) << shared->intactRun.err;
  }

  std::string data(const std::string& name) const { return dir.path() + "/Data/" + name; }
  const cXServer& server() const { return *shared->server; }

  void checkFrames(const cDataFile* file, const std::vector<cFrame>& intact, const std::vector<cFrame>& damaged,
                   const std::vector<cFrame>& withoutFile) const;
  // `startCapture` is called once the program runs; `finalPictureFrame` gives the capture tool's
  // frame of the final picture, once it is needed.
  void checkRun(const cExpectedOutcome& want, const std::function<void()>& startCapture,
                const std::function<cFrame()>& finalPictureFrame, std::vector<std::string> env);
  cSeen seen;

  static inline std::unique_ptr<cShared> shared;
  cWorkDir dir{quickSong()};
};

void FailureMatrix::checkFrames(const cDataFile* file, const std::vector<cFrame>& intact,
                                const std::vector<cFrame>& damaged, const std::vector<cFrame>& withoutFile) const {
  const auto& frames = sceneFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(damaged[i].width, 800) << frames[i].scene;
    const bool shown = file != nullptr && std::find(file->shownIn.begin(), file->shownIn.end(), i) != file->shownIn.end();
    const cFrameDifference difference = compareFrames(intact[i], damaged[i]);
    if (!shown) {
      EXPECT_EQ(difference.differing, 0u) << frames[i].scene << " changed, though it does not draw the file";
    } else if (file->kind == eFileKind::picture) {
      EXPECT_GT(difference.differing, 0u) << frames[i].scene << " still shows the picture";
      EXPECT_EQ(difference.differingNotWhite, 0u) << frames[i].scene << ": where the picture was is not all white";
    } else if (!withoutFile.empty()) {
      EXPECT_EQ(compareFrames(withoutFile[i], damaged[i]).differing, 0u)
          << frames[i].scene << " does not look as it does without the model";
    }
  }
}

void FailureMatrix::checkRun(const cExpectedOutcome& want, const std::function<void()>& startCapture,
                             const std::function<cFrame()>& finalPictureFrame, std::vector<std::string> env) {
  const cXServer& server = this->server();
  auto demo = startDemo(server, dir, std::move(env));
  if (want.status != 0) {
    seen.status = demo->wait(startTimeoutMs);
    EXPECT_EQ(seen.status, want.status) << demo->output();
    const std::vector<std::string> lines = demo->texts();
    const int window = findLine(lines, "Got Doublebuffered Visual!");
    const int error = findLine(lines, want.soundError);
    EXPECT_GE(window, 0) << demo->output();
    ASSERT_GT(error, window) << demo->output();
    // Then only the global objects' destruction: each raster says goodbye.
    for (std::size_t i = static_cast<std::size_t>(error) + 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], "nu d\xf6r jag");
    for (const std::string& line : lines) EXPECT_FALSE(isLoaderLine(line)) << "loaded before the song: " << line;
    EXPECT_EQ(findLine(lines, "stopping song"), -1);
    seen.modeBack = server.currentMode() == desktop;
    EXPECT_TRUE(seen.modeBack);
    return;
  }

  const int first = demo->waitForLine("fps: ", startTimeoutMs, true);
  ASSERT_GE(first, 0) << demo->output();
  startCapture();
  seen.ending = expectOutput(demo->output(), want, "the program");

  // The first frame-rate line comes within a second (and a frame) of the song's start, so the final
  // picture is on from just after the last order's start counted from that line. A flash may cover
  // it for a second; the screen is looked at until it shows the picture, for at most nine seconds,
  // and no longer than that.
  const double finalOrderAt = secondsToOrder(data("mus.xm"), 24);
  ASSERT_GT(finalOrderAt, 0);
  const double from = finalOrderAt + 0.2;
  const auto since = demo->lines()[static_cast<std::size_t>(first)].arrived;
  const auto at = [since](double seconds) {
    return since + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  };
  const cFrame finalPicture = finalPictureFrame();
  ASSERT_EQ(finalPicture.width, 800);
  std::this_thread::sleep_until(at(from));
  // The last order loops: nine seconds of looking from here, however long the capture took.
  const auto until = std::chrono::steady_clock::now() + 9s;
  cFrameDifference closest;
  closest.differing = SIZE_MAX;
  closest.largestStep = 256;
  // GLX and the capture tool's EGL round a few pixels apart by one step.
  while (closest.largestStep > 2 && std::chrono::steady_clock::now() < until) {
    ASSERT_EQ(demo->wait(0), -1) << "the program ended during the show\n" << demo->output();
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> screen = server.screenshot(width, height);
    const cFrameDifference difference = compareFrames(finalPicture, cropScreen(screen, width, 800, 600));
    if (difference.largestStep < closest.largestStep) closest = difference;
    std::this_thread::sleep_for(100ms);
  }
  seen.finalPicture = closest.largestStep <= 2;
  EXPECT_LE(closest.largestStep, 2) << "the screen at the end of the show is not the final picture ("
                                    << closest.differing << " pixels differ)";

  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  seen.status = demo->wait(0);
  seen.modeBack = server.currentMode() == desktop;
  EXPECT_TRUE(seen.modeBack);
}

std::string oneLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, " / ");
  return text;
}

// | file | damage | what is printed about it | the show | status | desktop mode |
void printRow(const cMatrixCase& c, const cExpectedOutcome& want, const cSeen& seen) {
  std::string said;
  if (!want.soundError.empty()) said = want.soundError;
  for (const std::string& block : want.blocks) said += (said.empty() ? "" : " ... ") + oneLine(block);
  if (!seen.ending.empty()) said += " ... " + seen.ending;
  if (said.empty()) said = "-";
  std::string show = want.status != 0 ? "not started" : seen.finalPicture ? "ran to the final picture" : "?";
  std::cout << "matrix row: | " << (c.file == nullptr ? "(sound device)" : c.file->name) << " | "
            << (c.file == nullptr ? "none" : damageName(c.damage)) << " | " << said << " | " << show << " | "
            << seen.status << " | " << (seen.modeBack ? "restored" : "NOT restored") << " |" << std::endl;
}

TEST_P(FailureMatrix, SaysWhatFailedRunsTheShowAndEndsCleanly) {
  const cMatrixCase& c = GetParam();
  cExpectedOutcome want = expectedWithoutSoundDevice();
  std::vector<std::string> env;
  std::vector<cFrame> withoutFile;
  if (c.file == nullptr) {
    env.push_back("SDL_AUDIODRIVER=no-such-driver");
  } else {
    const std::string path = data(c.file->name);
    const std::string intactHead = head(path, 32);
    if (c.file->kind == eFileKind::model && (c.damage == eDamage::empty || c.damage == eDamage::randomBytes)) {
      // What the model scenes draw with no such model at all.
      auto& without = shared->withoutModel[c.file->name];
      if (without.empty()) {
        std::filesystem::rename(path, path + ".kept");
        cCaptureRun run;
        without = captureScenes(dir.path(), "without", run);
        std::filesystem::rename(path + ".kept", path);
        if (run.status != 0) without.clear();
        ASSERT_EQ(run.status, 0) << run.err;
      }
      withoutFile = without;
    }
    ASSERT_TRUE(damageFile(path, c.damage)) << path;
    want = expectedOutcome(*c.file, c.damage, intactHead, head(path, 2));
  }

  // The capture of the damaged data runs while the program plays its song, once the program has
  // started (not to slow its start-up), or after it when it does not start.
  cCaptureRun damagedRun;
  std::future<std::vector<cFrame>> capturing;
  std::vector<cFrame> damaged;
  const auto startCapture = [&] {
    if (!capturing.valid() && damaged.empty()) {
      capturing = std::async(std::launch::async, [&] { return captureScenes(dir.path(), "damaged", damagedRun); });
    }
  };
  const auto captured = [&]() -> const std::vector<cFrame>& {
    startCapture();
    if (capturing.valid()) damaged = capturing.get();
    return damaged;
  };
  checkRun(want, startCapture, [&] { return captured()[finalFrame]; }, env);
  captured();
  EXPECT_EQ(damagedRun.status, 0);
  EXPECT_EQ(damagedRun.err, "") << "GL errors";
  if (c.file != nullptr && c.file->kind != eFileKind::song) expectOutput(damagedRun.out, want, "the capture tool");
  checkFrames(c.file, shared->intact, damaged, withoutFile);

  if (!HasFailure()) printRow(c, want, seen);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, FailureMatrix, testing::ValuesIn(matrixCases()),
                         [](const testing::TestParamInfo<cMatrixCase>& info) { return info.param.name; });

}  // namespace
