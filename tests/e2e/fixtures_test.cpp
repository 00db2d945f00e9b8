// The fixtures that start servers leave the machine as they found it, however their servers and
// the test process ended: no folder of theirs in $TMPDIR, no socket or lock of a display they
// started, no process that carried their mark, nothing mounted under their folders.
#include "mounts.h"
#include "processes.h"
#include "run_command.h"
#include "scratch_folder.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool gone(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::not_found;
}

bool listening(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answered;
}

std::string socketOf(const std::string& display) { return "/tmp/.X11-unix/X" + display.substr(1); }

// What the display's server left in /tmp: a socket nobody listens on, a lock naming a dead
// process. Another server may take the number as soon as ours is gone; its files are alive.
std::string displayLeftovers(const std::string& display) {
  std::string left;
  const std::string socketPath = socketOf(display);
  if (!gone(socketPath) && !listening(socketPath)) left += "a dead socket " + socketPath + "\n";
  const std::string lock = "/tmp/.X" + display.substr(1) + "-lock";
  std::ifstream in(lock);
  int pid = 0;
  if (in >> pid && kill(pid, 0) != 0) left += "a lock naming a dead process: " + lock + "\n";
  return left;
}

bool waitUntil(int timeoutMs, const auto& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Sets an environment variable for one scope (unset when `value` is null).
class cScopedVariable {
 public:
  cScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) saved_ = old;
    had_ = old != nullptr;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~cScopedVariable() {
    if (had_) {
      setenv(name_, saved_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  cScopedVariable(const cScopedVariable&) = delete;
  cScopedVariable& operator=(const cScopedVariable&) = delete;

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(XServerFixture, LeavesNoFolderSocketOrLockHoweverItsServerEnded) {
  const cScopedVariable keep("KEEP_XSERVER_LOGS", nullptr);
  const struct {
    cXServer::eKind kind;
    const char* name;
  } kinds[] = {{cXServer::eKind::xorgDummy, "Xorg"},
               {cXServer::eKind::xvfb, "Xvfb"},
               {cXServer::eKind::xwayland, "weston with Xwayland"}};
  for (const auto& kind : kinds) {
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (killed ? ", killed by SIGKILL" : ", stopped by the fixture"));
      std::string folder;
      std::string display;
      {
        cXServer server(kind.kind);
        ASSERT_TRUE(server.ok()) << server.error();
        folder = server.folder();
        display = server.display();
        ASSERT_TRUE(fs::is_directory(folder));
        ASSERT_TRUE(listening(socketOf(display))) << "the server listens on " << socketOf(display);
        if (killed) {
          server.killServer();
          EXPECT_FALSE(server.alive());
          EXPECT_TRUE(waitUntil(5000, [&] { return !listening(socketOf(display)); }));
          // What the fixture has to take away: a killed server cannot remove its socket.
          EXPECT_FALSE(gone(socketOf(display))) << "the killed server's socket";
        }
      }
      EXPECT_TRUE(gone(folder)) << folder;
      EXPECT_EQ(displayLeftovers(display), "");
    }
  }
}

TEST(XServerFixture, AServerThatNeverStartsLeavesNoFolderAndItsErrorQuotesTheLog) {
  const std::string empty = makeScratchFolder("fixture-path", true);
  std::string folder;
  {
    const cScopedVariable path("PATH", empty.c_str());  // no Xvfb to run
    cXServer server(cXServer::eKind::xvfb);
    folder = server.folder();
    EXPECT_FALSE(server.ok());
    EXPECT_NE(server.error().find("did not start; " + folder + "/server.log"), std::string::npos) << server.error();
  }
  EXPECT_TRUE(gone(folder)) << folder;
  EXPECT_EQ(removeScratchFolder(empty), "");
}

TEST(XServerFixture, KeepXServerLogsKeepsTheFolderOnlyWhenSetToAValue) {
  const struct {
    const char* value;  // null: unset
    bool kept;
  } rows[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value == nullptr ? "unset" : std::string("KEEP_XSERVER_LOGS=") + row.value);
    const cScopedVariable keep("KEEP_XSERVER_LOGS", row.value);
    std::string folder;
    {
      cXServer server(cXServer::eKind::xvfb);
      ASSERT_TRUE(server.ok()) << server.error();
      folder = server.folder();
    }
    EXPECT_EQ(!gone(folder), row.kept) << folder;
    EXPECT_EQ(removeScratchFolder(folder), "");
  }
}

// Matches any text, and keeps it: what a death test's child wrote on standard error.
class cKeepText : public testing::MatcherInterface<const std::string&> {
 public:
  explicit cKeepText(std::string& kept) : kept_(kept) {}
  bool MatchAndExplain(const std::string& text, testing::MatchResultListener*) const override {
    kept_ = text;
    return true;
  }
  void DescribeTo(std::ostream* out) const override { *out << "any text"; }

 private:
  std::string& kept_;
};

// A test process that ends with the fixture alive runs no destructor. Through exit() (as a
// library may end one), the fixture's teardown still runs, silently; through _exit (as the program's
// handler of a lost X connection ends it), nothing of the process runs: the folder goes with the one
// cTempForChildren made in the parent, the server by its parent-death signal. Each case is a test of
// its own: a death test's child runs its test from the start, and would run the checks that follow
// an earlier case's death test.
void expectNothingLeftByAChildThatEnds(bool quick) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string said;
  {
    std::optional<cTempForChildren> childrensTemp;
    if (quick) childrensTemp.emplace();
    EXPECT_EXIT(
        {
          cXServer server(cXServer::eKind::xvfb);
          std::fprintf(stderr, "%s %s %s\n", server.ok() ? "started" : "failed", server.display().c_str(),
                       server.folder().c_str());
          if (quick) _exit(3);
          std::exit(3);
        },
        testing::ExitedWithCode(3), testing::MakeMatcher(new cKeepText(said)));
  }
  char display[64] = "";
  char folder[4096] = "";
  ASSERT_EQ(std::sscanf(said.c_str(), "started %63s %4095s\n", display, folder), 2) << said;
  EXPECT_EQ(said, std::string("started ") + display + " " + folder + "\n") << "nothing else on standard error";
  EXPECT_TRUE(gone(folder)) << folder;
  // After _exit the server ends on its own time.
  EXPECT_TRUE(waitUntil(5000, [&] { return !listening(socketOf(display)); }));
  EXPECT_EQ(displayLeftovers(display), "");
}

TEST(XServerFixture, AProcessThatEndsThroughExitLeavesNothing) { expectNothingLeftByAChildThatEnds(false); }

TEST(XServerFixture, AProcessThatEndsWithoutExitHandlersLeavesNothingInItsParentsTemp) {
  expectNothingLeftByAChildThatEnds(true);
}

// What a fixture's mark finds: a process that left its group for a session of its own, and one
// that ignores SIGTERM, both ended.
TEST(MarkedProcesses, AllAreEndedAlsoOutsideTheGroupAndDeafToSIGTERM) {
  const std::string mark = "DESIGNDEMO_TEST_RUN=fixture-" + std::to_string(getpid());
  runCommand("env " + shellQuote(mark) +
             " setsid sh -c 'trap \"\" TERM; sleep 60; :' </dev/null >/dev/null 2>&1 &"
             " env " + shellQuote(mark) + " sleep 60 </dev/null >/dev/null 2>&1 &");
  ASSERT_TRUE(waitUntil(5000, [&] { return processesWith(mark).size() >= 3; })) << processesWith(mark).size();
  EXPECT_GE(endProcessesWith(mark, 500).size(), 3u);
  const std::vector<int> left = processesWith(mark);
  EXPECT_TRUE(left.empty()) << describeProcess(left.empty() ? 0 : left.front());
}

// Mounts under a folder, names with a blank and a tab in them, deepest first, and nothing that
// merely shares the folder's name as a prefix; the folder kept while they are there; each detached.
TEST(MountsUnderAFolder, AreFoundDeepestFirstAndDetached) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string folder = makeScratchFolder("fixture-mounts", true);
  const std::string outer = folder + "/with blank\tand tab";
  fs::create_directories(outer);
  if (mount("fixture", outer.c_str(), "tmpfs", 0, "size=64k") != 0) {
    const int error = errno;
    EXPECT_EQ(removeScratchFolder(folder), "");
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(error);
  }
  const std::string inner = outer + "/inner";
  fs::create_directories(inner);
  ASSERT_EQ(mount("fixture", inner.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);

  const std::vector<cMount> found = mountsUnder(folder);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].path, inner);
  EXPECT_EQ(found[1].path, outer);
  EXPECT_EQ(found[0].type, "tmpfs");
  EXPECT_TRUE(mountsUnder(folder.substr(0, folder.size() - 1)).empty()) << "a name that is only a prefix";
  // A folder with a mount in it is not removed: the removal would go on into the mounted files.
  std::ofstream(inner + "/file") << "mounted";
  EXPECT_NE(removeScratchFolder(folder), "");
  EXPECT_TRUE(fs::exists(inner + "/file"));
  for (const cMount& mount : found) EXPECT_TRUE(detachMount(mount.path)) << mount.path;
  EXPECT_TRUE(mountsUnder(folder).empty());
  EXPECT_EQ(removeScratchFolder(folder), "");
}

}  // namespace
