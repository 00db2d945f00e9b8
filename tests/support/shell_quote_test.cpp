// shellQuote's words reach a command as they were, whatever the shell would otherwise make of them.
#include "run_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellQuote, EveryWordReachesTheCommandAsItWas) {
  for (const std::string word : {"plain", "My Projects/quote", "it's", "'", "''", "a\"b", "$HOME", "`true`", "\\n\\",
                                 "two  blanks", "tab\there", "line\nbreak", "*", "-n", ""}) {
    const cCommandResult run = runCommand("printf '%s' " + shellQuote(word));
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.output, word);
  }
}

}  // namespace
