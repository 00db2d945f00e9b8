// The command line: what each argument list asks for, and the texts that answer it.
#include "command_line.h"

#include <gtest/gtest.h>

namespace {

using eAction = cCommandLine::eAction;

// One row of the table. A row names sound only when its arguments turn the sound off, because the
// field defaults to true and stands last. The three flags matter only in rows whose action is run.
struct cCase {
  std::vector<std::string> arguments;
  eAction action;
  bool windowed;
  bool modeSwitch;
  // The text need only occur somewhere in the error line. The rows for an empty argument and a
  // lone dash include the quotes, since the bare text would match almost any message.
  const char* errorNames;  // the argument the error line quotes; nullptr when there is none
  bool sound = true;
};

TEST(CommandLine, EachArgumentListAsksForOneThing) {
  const cCase cases[] = {
      {{}, eAction::run, false, true, nullptr},
      {{"--window"}, eAction::run, true, true, nullptr},
      {{"--no-mode-switch"}, eAction::run, false, false, nullptr},
      {{"--no-mode-switch", "--window"}, eAction::run, true, false, nullptr},
      {{"--window", "--window"}, eAction::run, true, true, nullptr},
      {{"--no-sound"}, eAction::run, false, true, nullptr, false},
      {{"--window", "--no-sound", "--no-mode-switch"}, eAction::run, true, false, nullptr, false},
      {{"--help"}, eAction::help, false, true, nullptr},
      {{"-h"}, eAction::help, false, true, nullptr},
      {{"--version"}, eAction::version, false, true, nullptr},
      {{"--version", "--help"}, eAction::help, false, true, nullptr},
      {{"--window", "--version"}, eAction::version, true, true, nullptr},
      // Anything else is a mistake, wherever it stands and whatever else the line asks for.
      {{"--fullscreen"}, eAction::usageError, false, true, "--fullscreen"},
      {{"--help", "--bogus"}, eAction::usageError, false, true, "--bogus"},
      {{"--window", "-x", "--nope"}, eAction::usageError, true, true, "-x"},
      {{"Data"}, eAction::usageError, false, true, "Data"},
      {{""}, eAction::usageError, false, true, "''"},
      {{"--Window"}, eAction::usageError, false, true, "--Window"},
      {{"--window=1"}, eAction::usageError, false, true, "--window=1"},
      {{"--no-sound=1"}, eAction::usageError, false, true, "--no-sound=1"},
      {{"-"}, eAction::usageError, false, true, "'-'"},
  };
  // The arguments go into each failure message in brackets, so an empty argument still shows, as "
  // []".
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += " [" + a + "]";
    const cCommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    // For help, version and usage errors the flags are not compared, so the parser may leave them
    // in any state there.
    if (c.action == eAction::run) {
      EXPECT_EQ(line.windowed, c.windowed) << shown;
      EXPECT_EQ(line.modeSwitch, c.modeSwitch) << shown;
      EXPECT_EQ(line.sound, c.sound) << shown;
    }
    // Help and version must leave the error empty too, not just a run.
    if (c.errorNames == nullptr) {
      EXPECT_EQ(line.error, "") << shown;
    } else {
      EXPECT_NE(line.error.find(c.errorNames), std::string::npos) << shown << ": " << line.error;
      EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheVersionIsTheProjects) {
  const std::string usage = usageText();
  // "-h, --help" is searched as one piece, so both spellings must stand together in this order.
  for (const char* option : {"--window", "--no-mode-switch", "--no-sound", "-h, --help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
  // The std::string comes first so that + joins text instead of adding pointers.
  EXPECT_EQ(versionText(), std::string("designdemo ") + DESIGNDEMO_VERSION + "\n");
}

}  // namespace
