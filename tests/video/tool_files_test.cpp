// The files the capture tool and the data generator write: only the ones asked for. --help and a
// wrong command line write none; a video's music goes through a temporary file in $TMPDIR that is
// gone afterwards, on success, failure or a signal, and a WAV file of the user's beside the video is
// never touched. Run without a Data/ folder, the capture tool writes nothing and says where the data is.
#include "capture_args.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string show = SHOW_DIR;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// A tool started in `workDir` with TMPDIR pointing at `tmpDir`; its output goes to files in
// `logDir`, so that the folders it may write stay as it left them. It runs in a process group of its
// own, so that what it started (ffmpeg) can be waited for too.
class cToolRun {
 public:
  cToolRun(const std::vector<std::string>& args, const std::string& workDir, const std::string& tmpDir,
           const std::string& logDir)
      : out_(logDir + "/out"), err_(logDir + "/err") {
    std::vector<std::string> env{"TMPDIR=" + tmpDir};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~cToolRun() {
    if (pid_ <= 0) return;
    if (!waited_) ::kill(pid_, SIGKILL);
    wait();
    // What the tool started finishes on its own once its input ends; it is given time to, and
    // taken away after that, before its folders go.
    for (int i = 0; i < 300 && ::kill(-pid_, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(-pid_, SIGKILL);
  }
  cToolRun(const cToolRun&) = delete;
  cToolRun& operator=(const cToolRun&) = delete;

  bool started() const { return pid_ > 0; }
  void signal(int signo) const { ::kill(pid_, signo); }
  // The raw wait status.
  int wait() {
    if (!waited_) {
      while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
      waited_ = true;
    }
    return status_;
  }
  std::string out() const { return bytesOf(out_); }
  std::string err() const { return bytesOf(err_); }

 private:
  std::string out_, err_;
  pid_t pid_ = -1;
  int status_ = -1;
  bool waited_ = false;
};

std::string exitText(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

// Three empty folders: where the tool runs, its TMPDIR, and where its output is kept.
struct cFolders {
  cScratchDir work, tmp, logs;
};

TEST(ToolCommandLine, HelpGoesToStandardOutputAWrongLineToStandardErrorAndNothingIsWritten) {
  // --help prints its text and nothing else: the show's objects are made only to draw.
  const std::string datagenHelp =
      "usage: datagen <folder>              (writes <folder>/Data/)\n"
      "       datagen --icon <size> <file>  (writes the icon as a PNG file)\n"
      "       datagen --help\n";
  const struct {
    const char* tool;
    std::vector<std::string> args;
    int status;
    std::string help;  // all of standard output; empty: the usage goes to standard error
  } table[] = {
      {CAPTURE_PATH, {"--help"}, 0, captureHelp("capture")},
      {CAPTURE_PATH, {"-h"}, 0, captureHelp("capture")},
      {CAPTURE_PATH, {}, 2, ""},
      {CAPTURE_PATH, {"--help", "0", "0", "a.png"}, 2, ""},
      {CAPTURE_PATH, {"video"}, 2, ""},
      {CAPTURE_PATH, {"-C", "."}, 2, ""},
      {DATAGEN_PATH, {"--help"}, 0, datagenHelp},
      {DATAGEN_PATH, {"-h"}, 0, datagenHelp},
      {DATAGEN_PATH, {}, 2, ""},
      {DATAGEN_PATH, {"--hlep"}, 2, ""},
      {DATAGEN_PATH, {"a", "b"}, 2, ""},
      {DATAGEN_PATH, {"--icon", "64"}, 2, ""},
  };
  for (const auto& row : table) {
    const std::string tool = fs::path(row.tool).filename().string();
    std::string line = tool;
    for (const std::string& a : row.args) line += " " + a;
    cFolders dirs;
    std::vector<std::string> argv{row.tool};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    cToolRun run(argv, dirs.work.path(), dirs.tmp.path(), dirs.logs.path());
    ASSERT_TRUE(run.started()) << line;
    const int status = run.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == row.status) << line << ": " << exitText(status);
    const std::string out = run.out(), err = run.err();
    if (!row.help.empty()) {
      EXPECT_EQ(err, "") << line;
      EXPECT_EQ(out, row.help) << line;
    } else {
      EXPECT_NE(err.find("usage: " + tool + " "), std::string::npos) << line << ": " << err;
      EXPECT_EQ(out, "") << line;
    }
    EXPECT_TRUE(namesIn(dirs.work.path()).empty()) << line << " wrote into its folder";
    EXPECT_TRUE(namesIn(dirs.tmp.path()).empty()) << line << " wrote into TMPDIR";
  }
}

TEST(CaptureDataFolder, AFolderWithoutDataIsNamedWithWhereTheDataIsAndNothingIsWritten) {
  // Run where there is no Data/ at all, or pointed with -C at such a folder: one line, status 1, no
  // blank picture. A Data/ that lacks files is the show's own business and draws as before.
  const std::string hint =
      "; point the tool at the show's data with -C build from the source folder after make build, or "
      "-C PREFIX/share/games/designdemo where the show is installed\n";
  for (const bool withC : {false, true}) {
    cFolders dirs;
    const cScratchDir empty;
    const std::string folder = withC ? empty.path() : dirs.work.path();
    std::vector<std::string> argv{CAPTURE_PATH};
    if (withC) argv.insert(argv.end(), {"-C", folder});
    argv.insert(argv.end(), {"0", "0", dirs.work.file("x.png")});
    cToolRun run(argv, dirs.work.path(), dirs.tmp.path(), dirs.logs.path());
    ASSERT_TRUE(run.started());
    const int status = run.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << withC << ": " << exitText(status);
    EXPECT_EQ(run.err(), "capture: no Data/ folder in " + fs::canonical(folder).string() + hint) << withC;
    EXPECT_EQ(run.out(), "") << withC;
    EXPECT_TRUE(namesIn(dirs.work.path()).empty()) << withC << ": wrote into its folder";
    EXPECT_TRUE(namesIn(empty.path()).empty()) << withC << ": wrote into the -C folder";
  }
  // An empty Data/ is still the show's data folder: no such line.
  cFolders dirs;
  fs::create_directory(dirs.work.file("Data"));
  cToolRun run({CAPTURE_PATH, "0", "0", dirs.work.file("x.png")}, dirs.work.path(), dirs.tmp.path(), dirs.logs.path());
  ASSERT_TRUE(run.started());
  run.wait();
  EXPECT_EQ(run.err().find("no Data/ folder"), std::string::npos) << run.err();
}

// A user's out.wav beside the out.mp4 asked for.
struct cVideoFolders : cFolders {
  const std::string wav = work.file("out.wav");
  const std::string mine = "RIFF, but the user's own recording";
  cVideoFolders() { std::ofstream(wav, std::ios::binary) << mine; }
  cToolRun start(const std::string& seconds, const std::string& output) const {
    return cToolRun({CAPTURE_PATH, "-C", show, "video", "-r", "10", "-s", "160x120", "-t", seconds, work.file(output)},
                    work.path(), tmp.path(), logs.path());
  }
};

TEST(CaptureVideoFiles, WritesOnlyTheVideoAndRemovesItsMusicFileOnSuccessAndFailure) {
  const struct {
    const char* output;
    int status;
    std::set<std::string> left;
  } table[] = {
      {"out.mp4", 0, {"out.wav", "out.mp4"}},
      // ffmpeg cannot guess a container for this name and gives up before writing it.
      {"out.nothing", 1, {"out.wav"}},
  };
  for (const auto& row : table) {
    cVideoFolders dirs;
    cToolRun run = dirs.start("2", row.output);
    ASSERT_TRUE(run.started());
    const int status = run.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == row.status) << row.output << ": " << exitText(status)
                                                                        << "\n" << run.err();
    EXPECT_EQ(bytesOf(dirs.wav), dirs.mine) << row.output;
    EXPECT_EQ(namesIn(dirs.work.path()), row.left) << row.output;
    EXPECT_TRUE(namesIn(dirs.tmp.path()).empty()) << row.output << ": the music's file is left in TMPDIR";
  }
}

TEST(CaptureVideoFiles, ASignalMidEncodeRemovesTheMusicFileAndEndsTheToolByThatSignal) {
  for (const int signo : {SIGINT, SIGTERM, SIGHUP}) {
    cVideoFolders dirs;
    // The whole show: far longer than it takes to get to the encoding.
    cToolRun run = dirs.start("170", "out.mp4");
    ASSERT_TRUE(run.started());
    // Mid-encode: ffmpeg has made the video, so the music's file is open and frames are flowing.
    std::set<std::string> music;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
      music = namesIn(dirs.tmp.path());
      if (!music.empty() && fs::exists(dirs.work.file("out.mp4"))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(music.size(), 1u) << "signal " << signo << ": the music's file is not in TMPDIR\n" << run.err();
    ASSERT_TRUE(fs::exists(dirs.work.file("out.mp4"))) << "signal " << signo << ": no encoding\n" << run.err();
    run.signal(signo);
    const int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo) << "signal " << signo << ": " << exitText(status);
    EXPECT_EQ(bytesOf(dirs.wav), dirs.mine) << "signal " << signo;
    EXPECT_TRUE(namesIn(dirs.tmp.path()).empty()) << "signal " << signo << ": " << *music.begin() << " is left";
  }
}

}  // namespace
