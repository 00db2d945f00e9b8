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
// The cases one program runs are played side by side, a few at a time, each worker with its own X
// server: most of a case is waiting (for the song, for the show's shutdown pause). They share the
// frames of the whole data; the capture of the damaged data runs while the program plays its song.
#include "damage.h"
#include "e2e_support.h"
#include "expected_outcome.h"
#include "frame_compare.h"
#include "run_command.h"
#include "show_data.h"
#include "song_timing.h"

#include <X11/Xlib.h>
#include <gtest/gtest-spi.h>
#include <sched.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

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
    ASSERT_EQ(runShell(command), 0);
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

// The frames every case is compared with: the whole data's, and the model scenes' without each
// model (the same for every case: the capture tool does not read the song). Shared by the workers.
class cReference {
 public:
  // Once, before the cases start.
  void captureIntact() {
    cWorkDir whole{quickSong()};
    ASSERT_NO_FATAL_FAILURE(copyData(whole));
    cCaptureRun run;
    intact_ = captureScenes(whole.path(), "intact", run);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const std::vector<cFrame>& intact() const { return intact_; }

  // What the model scenes draw with no such model at all, from `dir`'s intact Data/; made by the
  // first case that needs it.
  std::vector<cFrame> withoutModel(const std::string& path, const std::string& dir) {
    std::lock_guard lock(mutex_);
    auto& without = withoutModel_[path.substr(path.rfind('/') + 1)];
    if (without.empty()) {
      std::filesystem::rename(path, path + ".kept");
      cCaptureRun run;
      without = captureScenes(dir, "without", run);
      std::filesystem::rename(path + ".kept", path);
      if (run.status != 0) without.clear();
      EXPECT_EQ(run.status, 0) << run.err;
    }
    return without;
  }

 private:
  std::vector<cFrame> intact_;
  std::mutex mutex_;
  std::map<std::string, std::vector<cFrame>> withoutModel_;  // by the model's file name
};

// One case, on its worker's server.
class cCaseRun {
 public:
  cCaseRun(const cMatrixCase& c, const cXServer& server, cReference& reference)
      : case_(c), server_(server), reference_(reference) {}
  void run();
  const cSeen& seen() const { return seen_; }
  const cExpectedOutcome& want() const { return want_; }

 private:
  std::string data(const std::string& name) const { return dir_.path() + "/Data/" + name; }
  void checkFrames(const std::vector<cFrame>& damaged, const std::vector<cFrame>& withoutFile) const;
  // `startCapture` is called once the program runs; `finalPictureFrame` gives the capture tool's
  // frame of the final picture, once it is needed.
  void checkRun(const std::function<void()>& startCapture, const std::function<cFrame()>& finalPictureFrame,
                std::vector<std::string> env);

  const cMatrixCase& case_;
  const cXServer& server_;
  cReference& reference_;
  cWorkDir dir_{quickSong()};
  cExpectedOutcome want_ = expectedWithoutSoundDevice();
  cSeen seen_;
};

void cCaseRun::checkFrames(const std::vector<cFrame>& damaged, const std::vector<cFrame>& withoutFile) const {
  const cDataFile* file = case_.file;
  const std::vector<cFrame>& intact = reference_.intact();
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

void cCaseRun::checkRun(const std::function<void()>& startCapture, const std::function<cFrame()>& finalPictureFrame,
                        std::vector<std::string> env) {
  const cXServer& server = server_;
  const cExpectedOutcome& want = want_;
  cSeen& seen = seen_;
  auto demo = startDemo(server, dir_, std::move(env));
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

void cCaseRun::run() {
  const cMatrixCase& c = case_;
  ASSERT_NO_FATAL_FAILURE(copyData(dir_));
  std::vector<std::string> env;
  std::vector<cFrame> withoutFile;
  if (c.file == nullptr) {
    env.push_back("SDL_AUDIODRIVER=no-such-driver");
  } else {
    const std::string path = data(c.file->name);
    const std::string intactHead = head(path, 32);
    if (c.file->kind == eFileKind::model && (c.damage == eDamage::empty || c.damage == eDamage::randomBytes)) {
      withoutFile = reference_.withoutModel(path, dir_.path());
      ASSERT_FALSE(withoutFile.empty());
    }
    ASSERT_TRUE(damageFile(path, c.damage)) << path;
    want_ = expectedOutcome(*c.file, c.damage, intactHead, head(path, 2));
  }

  // The capture of the damaged data runs while the program plays its song, once the program has
  // started (not to slow its start-up), or after it when it does not start.
  cCaptureRun damagedRun;
  std::future<std::vector<cFrame>> capturing;
  std::vector<cFrame> damaged;
  const auto startCapture = [&] {
    if (!capturing.valid() && damaged.empty()) {
      capturing = std::async(std::launch::async, [&] { return captureScenes(dir_.path(), "damaged", damagedRun); });
    }
  };
  const auto captured = [&]() -> const std::vector<cFrame>& {
    startCapture();
    if (capturing.valid()) damaged = capturing.get();
    return damaged;
  };
  checkRun(startCapture, [&] { return captured()[finalFrame]; }, env);
  captured();
  EXPECT_EQ(damagedRun.status, 0);
  EXPECT_EQ(damagedRun.err, "") << "GL errors";
  if (c.file != nullptr && c.file->kind != eFileKind::song) expectOutput(damagedRun.out, want_, "the capture tool");
  checkFrames(damaged, withoutFile);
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

// What a case's checks found, kept until its test reports it.
struct cOutcome {
  testing::TestPartResultArray found;
  cExpectedOutcome want;
  cSeen seen;
  bool failed() const {
    for (int i = 0; i < found.size(); ++i) {
      if (found.GetTestPartResult(i).failed()) return true;
    }
    return false;
  }
};

// The cases this program was asked for, on a few worker threads, each with its own X server (a
// fresh one after a case that left its server in another mode). Started by the first test; each
// test waits for its own case.
class cMatrixRun {
 public:
  static cMatrixRun& instance() {
    if (!current) current.reset(new cMatrixRun);
    return *current;
  }
  // Joins the workers, whose servers end with them: before the process exits, whose handlers
  // would tear down a server a worker is still tearing down.
  static void finish() { current.reset(); }
  ~cMatrixRun() {
    for (std::thread& worker : workers_) worker.join();
  }
  // Null for a case that was not selected when the run started.
  const cOutcome* outcome(const std::string& name) {
    std::unique_lock lock(mutex_);
    const auto at = index_.find(name);
    if (at == index_.end()) return nullptr;
    done_.wait(lock, [&] { return finished_[at->second]; });
    return outcomes_[at->second].get();
  }
  // What setting up the cases found: reported by every case.
  const testing::TestPartResultArray& setup() const { return setup_; }

 private:
  cMatrixRun() {
    XInitThreads();  // one connection a worker, but Xlib's extension records are shared
    const std::vector<cMatrixCase> all = matrixCases();
    for (const testing::TestInfo* info : selectedTests()) {
      const std::string name = info->name();
      const std::string param = name.substr(name.rfind('/') + 1);
      for (const cMatrixCase& c : all) {
        if (c.name == param) {
          index_[param] = cases_.size();
          cases_.push_back(c);
        }
      }
    }
    for (std::size_t i = 0; i < cases_.size(); ++i) outcomes_.push_back(std::make_unique<cOutcome>());
    finished_.assign(cases_.size(), false);
    {
      testing::ScopedFakeTestPartResultReporter reporter(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &setup_);
      reference_.captureIntact();
    }
    const std::size_t count = std::min(cases_.size(), workerCount());
    for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
  }

  static std::vector<const testing::TestInfo*> selectedTests() {
    std::vector<const testing::TestInfo*> tests;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
      const testing::TestSuite& suite = *unit.GetTestSuite(s);
      if (std::string(suite.name()) != "DataFiles/FailureMatrix") continue;
      for (int t = 0; t < suite.total_test_count(); ++t) {
        if (suite.GetTestInfo(t)->should_run()) tests.push_back(suite.GetTestInfo(t));
      }
    }
    return tests;
  }

  // FAILURE_MATRIX_WORKERS, else a quarter of the processors this program may run on (ctest runs
  // the matrix's programs beside each other), at least two and at most four.
  static std::size_t workerCount() {
    if (const char* given = std::getenv("FAILURE_MATRIX_WORKERS"); given != nullptr && std::atoi(given) > 0) {
      return static_cast<std::size_t>(std::atoi(given));
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    const int processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
    return static_cast<std::size_t>(std::clamp(processors / 4, 2, 4));
  }

  void work() {
    // The server lives and dies on this thread: its process is tied to the thread that started it.
    std::unique_ptr<cXServer> server;
    for (;;) {
      std::size_t i = 0;
      {
        std::lock_guard lock(mutex_);
        if (next_ == cases_.size()) break;
        i = next_++;
      }
      cOutcome& outcome = *outcomes_[i];  // only this thread touches it until it is finished
      {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &outcome.found);
        runCase(cases_[i], server, outcome);
      }
      std::lock_guard lock(mutex_);
      finished_[i] = true;
      done_.notify_all();
    }
  }

  void runCase(const cMatrixCase& c, std::unique_ptr<cXServer>& server, cOutcome& outcome) {
    if (setup_.size() > 0) return;
    if (!server || !server->ok() || server->currentMode() != desktop) {
      server.reset();
      server = std::make_unique<cXServer>(cXServer::eKind::xorgDummy);
    }
    ASSERT_TRUE(server->ok()) << server->error();
    cCaseRun run(c, *server, reference_);
    run.run();
    outcome.want = run.want();
    outcome.seen = run.seen();
  }

  std::vector<cMatrixCase> cases_;
  std::map<std::string, std::size_t> index_;
  cReference reference_;
  testing::TestPartResultArray setup_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t next_ = 0;
  std::vector<std::unique_ptr<cOutcome>> outcomes_;
  std::vector<bool> finished_;
  std::vector<std::thread> workers_;
  static inline std::unique_ptr<cMatrixRun> current;
};

// Each part as this test's own, where it was found.
void report(const testing::TestPartResultArray& found) {
  for (int i = 0; i < found.size(); ++i) {
    const testing::TestPartResult& part = found.GetTestPartResult(i);
    if (!part.failed()) continue;
    ADD_FAILURE_AT(part.file_name() != nullptr ? part.file_name() : "(unknown)", part.line_number())
        << part.message();
  }
}

class FailureMatrix : public testing::TestWithParam<cMatrixCase> {
 protected:
  static void TearDownTestSuite() { cMatrixRun::finish(); }
};

TEST_P(FailureMatrix, SaysWhatFailedRunsTheShowAndEndsCleanly) {
  cMatrixRun& run = cMatrixRun::instance();
  report(run.setup());
  ASSERT_EQ(run.setup().size(), 0) << "the frames of the whole data could not be made";
  const cOutcome* outcome = run.outcome(GetParam().name);
  ASSERT_NE(outcome, nullptr) << "the case was not run";
  report(outcome->found);
  if (!outcome->failed()) printRow(GetParam(), outcome->want, outcome->seen);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, FailureMatrix, testing::ValuesIn(matrixCases()),
                         [](const testing::TestParamInfo<cMatrixCase>& info) { return info.param.name; });

}  // namespace
