// The Debian package as the tools judge it: lintian finds no error, the desktop entry validates and
// points at a launcher and icons that are there (its Exec read as launchers read it), the files
// sit in the games layout owned by root, and the dependencies come from the libraries both
// programs link.
#include "desktop_entry.h"
#include "installed_tree.h"
#include "run_command.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class Package : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(deb.empty()) << "no single .deb in " INSTALL_PACKAGE_DIR; }
  const std::string deb = packageFile();
};

TEST_F(Package, LintianFindsNoError) {
  // lintian leaves its ELF index (mldbm-elf-*) in $TMPDIR: a scratch folder of the test's takes it.
  const std::string temp = makeScratchFolder("lintian", true);
  const cCommandResult lintian =
      runCommand("TMPDIR=" + shellQuote(temp) + " lintian --fail-on error " + shellQuote(deb) + " 2>&1");
  EXPECT_EQ(removeScratchFolder(temp), "");
  // Its warnings and notes are for the log.
  std::cout << "lintian:\n" << lintian.output;
  EXPECT_EQ(lintian.status, 0) << lintian.output;
  std::istringstream lines(lintian.output);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
}

TEST_F(Package, HoldsTheGamesLayoutOwnedByRoot) {
  struct cEntry {
    const char* path;
    const char* mode;
  };
  const cEntry expected[] = {
      {"./usr/games/designdemo", "-rwxr-xr-x"},
      {"./usr/games/designdemo-capture", "-rwxr-xr-x"},
      {"./usr/lib/games/designdemo/designdemo", "-rwxr-xr-x"},
      {"./usr/share/games/designdemo/Data/mus.xm", "-rw-r--r--"},
      {"./usr/share/games/designdemo/Data/introbild1.bmp", "-rw-r--r--"},
      {"./usr/share/games/designdemo/Data/segment.3ds", "-rw-r--r--"},
      {"./usr/share/applications/designdemo.desktop", "-rw-r--r--"},
      {"./usr/share/icons/hicolor/256x256/apps/designdemo.png", "-rw-r--r--"},
      {"./usr/share/icons/hicolor/64x64/apps/designdemo.png", "-rw-r--r--"},
      {"./usr/share/man/man6/designdemo.6.gz", "-rw-r--r--"},
      {"./usr/share/man/man6/designdemo-capture.6.gz", "-rw-r--r--"},
      {"./usr/share/doc/designdemo/copyright", "-rw-r--r--"},
      {"./usr/share/doc/designdemo/changelog.Debian.gz", "-rw-r--r--"},
  };
  const cCommandResult listing = runCommand("dpkg-deb -c " + shellQuote(deb));
  ASSERT_EQ(listing.status, 0);
  for (const cEntry& e : expected) {
    SCOPED_TRACE(e.path);
    bool found = false;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.size() < std::string(e.path).size() ||
          line.compare(line.size() - std::string(e.path).size(), std::string::npos, e.path) != 0)
        continue;
      found = true;
      EXPECT_EQ(line.substr(0, 10), e.mode) << line;
    }
    EXPECT_TRUE(found) << listing.output;
  }
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string mode, owner;
    fields >> mode >> owner;
    EXPECT_EQ(owner, "root/root") << line;
    EXPECT_EQ(line.find(".datagen"), std::string::npos) << "the generator's record is not installed: " << line;
  }
}

TEST_F(Package, DependsOnTheLibrariesOfBothPrograms) {
  const cCommandResult depends = runCommand("dpkg-deb -f " + shellQuote(deb) + " Depends");
  ASSERT_EQ(depends.status, 0);
  // The package names, without versions or alternatives.
  std::set<std::string> names;
  std::istringstream entries(depends.output);
  for (std::string entry; std::getline(entries, entry, ',');) {
    std::istringstream words(entry);
    std::string name;
    words >> name;
    names.insert(name);
  }
  // libegl1 and libpng16-16 come only from the capture tool, the rest from the program.
  for (const char* package : {"libc6", "libglx0", "libopengl0", "libglu1-mesa", "libx11-6", "libxxf86vm1", "libxrandr2",
                              "libopenmpt0", "libsdl2-2.0-0", "libegl1", "libpng16-16"}) {
    EXPECT_EQ(names.count(package), 1u) << package << " missing from: " << depends.output;
  }
}

void expectValid(const std::string& file) {
  const cCommandResult validate = runCommand("desktop-file-validate " + shellQuote(file) + " 2>&1");
  EXPECT_EQ(validate.status, 0) << file;
  EXPECT_EQ(validate.output, "") << "hints and warnings count too";
}

TEST_F(Package, TheDesktopEntryValidatesAndPointsAtWhatIsInstalled) {
  const std::string& root = unpackedRoot();
  ASSERT_FALSE(root.empty());
  const std::string file = root + "/usr/share/applications/designdemo.desktop";
  expectValid(file);
  const cDesktopEntry entry = readDesktopEntry(file);
  // The launcher by its absolute path, and nothing else: the menu's PATH need not hold the games
  // folder.
  EXPECT_EQ(entry.exec, std::vector<std::string>{"/usr/games/designdemo"}) << entry.execError;
  EXPECT_TRUE(fs::is_regular_file(root + "/usr/games/designdemo"));
  // The class the program's windows carry, so a task bar puts the show under this entry.
  EXPECT_EQ(entry.wmClass, "Designdemo");
  for (const char* size : {"256x256", "64x64"}) {
    const std::string png = root + "/usr/share/icons/hicolor/" + size + "/apps/" + entry.icon + ".png";
    const cFrame picture = readFrame(png);
    EXPECT_EQ(std::to_string(picture.width) + "x" + std::to_string(picture.height), size) << png;
  }
}

// An install under a prefix whose games folder is on no PATH, as $HOME/.local: the entry still
// starts the show.
TEST(InstalledPrefix, TheDesktopEntryNamesThisPrefixsLauncher) {
  const std::string file = installedPrefix() + "/share/applications/designdemo.desktop";
  expectValid(file);
  const cDesktopEntry entry = readDesktopEntry(file);
  const std::string launcher = installedPrefix() + "/games/designdemo";
  EXPECT_EQ(entry.exec, std::vector<std::string>{launcher}) << entry.execError;
  EXPECT_TRUE(fs::is_regular_file(launcher));
  EXPECT_EQ(entry.wmClass, "Designdemo");
}

}  // namespace
