// A suite whose shared set-up fails fails every one of its tests, with the reason, and none of
// them shows as skipped (ctest would count a test whose output says so as skipped); a set-up that
// holds lets its tests run.
#include "run_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The child's output with its brackets turned, so that a failure message here holds no
// "[  SKIPPED ]" for ctest to take as this test's own verdict.
std::string shown(std::string text) {
  for (char& c : text) {
    if (c == '[') c = '<';
    if (c == ']') c = '>';
  }
  return text;
}

TEST(SuiteSetup, AFailedSetUpFailsEveryTestOfItsSuiteWithTheReason) {
  const cCommandResult run = runCommand(shellQuote(SUITE_SETUP_CHILD) + " 2>&1");
  EXPECT_EQ(run.status, 1) << shown(run.output);
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << shown(run.output);
  for (const char* verdict : {"[  FAILED  ] SetUpReturnsAnError.First (", "[  FAILED  ] SetUpReturnsAnError.Second (",
                              "[  FAILED  ] SetUpThrows.Only (", "[       OK ] SetUpHolds.RunsItsTest ("}) {
    EXPECT_NE(run.output.find(verdict), std::string::npos) << verdict << "\n" << shown(run.output);
  }
  for (const char* reason : {"the data generator failed", "the suite's set-up threw: no such folder"}) {
    EXPECT_NE(run.output.find(reason), std::string::npos) << reason << "\n" << shown(run.output);
  }
}

}  // namespace
