// The desktop entry's Exec as launchers read it: the reader on values the format allows and on ones
// it does not, and the install's own entry (the install script run on its own) under prefixes
// whose paths hold blanks and the characters Exec has to quote or escape, each naming exactly the
// prefix's launcher and valid by desktop-file-validate.
#include "desktop_entry.h"
#include "image_fixtures.h"
#include "run_command.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DesktopExec, ReadsTheArgumentsAsLaunchersDo) {
  struct cCase {
    const char* value;  // as it stands in the file
    std::vector<std::string> arguments;
  };
  const cCase cases[] = {
      {"/usr/games/designdemo", {"/usr/games/designdemo"}},
      {"\"/home/u/My Apps/games/designdemo\"", {"/home/u/My Apps/games/designdemo"}},
      {"run  --window %U", {"run", "--window", "%U"}},
      {"/opt/100%%/x", {"/opt/100%/x"}},
      {"\"/opt/100%%/x\" \"two words\"", {"/opt/100%/x", "two words"}},
      // Inside quotes \" \` \$ \\ are escapes, and the file's own string escaping doubles each backslash.
      {R"("/a\\"b\\`c\\$d\\\\e")", {"/a\"b`c$d\\e"}},
      {R"(/opt/a\sb)", {"/opt/a", "b"}},
      {R"("/opt/a\sb")", {"/opt/a b"}},
  };
  for (const cCase& c : cases) {
    std::vector<std::string> arguments;
    std::string error;
    EXPECT_TRUE(parseDesktopExec(c.value, arguments, error)) << c.value << ": " << error;
    EXPECT_EQ(arguments, c.arguments) << c.value;
  }
  for (const char* wrong : {"/home/u/it's", "/opt/a$b", "\"/open", R"("/a\"b")", R"("/a\\qb")", "\"/a\"b",
                            "\"/a%Ub\"", "/a%", R"(/a\q)", "/a\\"}) {
    std::vector<std::string> arguments;
    std::string error;
    EXPECT_FALSE(parseDesktopExec(wrong, arguments, error)) << wrong;
    EXPECT_NE(error, "") << wrong;
  }
}

TEST(DesktopEntry, ExecNamesTheLaunchersPathUnderAnyPrefix) {
  // No backslash: CMake takes one in a path for a separator, so it installs under no such prefix.
  for (const std::string prefix : {"/usr", "/home/u/My Apps", "/opt/it's", "/opt/say \"hi\"", "/opt/$HOME",
                                   "/opt/`id`", "/opt/100%", "/opt/a~b#c&d"}) {
    SCOPED_TRACE(prefix);
    cScratchDir stage;
    cScratchDir scratch;
    const cCommandResult install = runCommand(
        "DESTDIR=" + shellQuote(stage.path()) + " " + shellQuote(CMAKE_COMMAND) +
        " -DDESKTOP_ENTRY_IN=" + shellQuote(PACKAGING_DIR "/designdemo.desktop.in") +
        " -DSCRATCH_DIR=" + shellQuote(scratch.path()) + " -DCMAKE_INSTALL_PREFIX=" + shellQuote(prefix) +
        " -P " + shellQuote(PACKAGING_DIR "/desktop_entry.cmake") + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.output;
    const std::string file = stage.path() + prefix + "/share/applications/designdemo.desktop";
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << install.output;
    const cCommandResult validate = runCommand("desktop-file-validate " + shellQuote(file) + " 2>&1");
    EXPECT_EQ(validate.status, 0) << validate.output;
    EXPECT_EQ(validate.output, "") << "hints and warnings count too";
    const cDesktopEntry entry = readDesktopEntry(file);
    EXPECT_EQ(entry.exec, std::vector<std::string>{prefix + "/games/designdemo"}) << entry.execError;
  }
}

}  // namespace
