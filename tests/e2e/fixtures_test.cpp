// What the fixtures that start servers use to leave the machine as they found it: the processes
// that carry their mark, the mounts under their folders.
#include "mounts.h"
#include "processes.h"
#include "run_command.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool waitUntil(int timeoutMs, const auto& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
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
