// Suites whose shared set-up fails in each way cSuiteSetup knows, and one whose set-up holds, for
// suite_setup_test to run as a program and read GoogleTest's verdict on each.
#include "suite_setup.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class SetUpReturnsAnError : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setup.run([] { return "the data generator failed"; });
  }
  void SetUp() override { ASSERT_TRUE(setup.ok()) << setup.error(); }
  static inline cSuiteSetup setup;
};

TEST_F(SetUpReturnsAnError, First) {}
TEST_F(SetUpReturnsAnError, Second) {}

class SetUpThrows : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setup.run([]() -> std::string { throw std::runtime_error("no such folder"); });
  }
  void SetUp() override { ASSERT_TRUE(setup.ok()) << setup.error(); }
  static inline cSuiteSetup setup;
};

TEST_F(SetUpThrows, Only) {}

class SetUpHolds : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setup.run([] { return ""; });
  }
  void SetUp() override { ASSERT_TRUE(setup.ok()) << setup.error(); }
  static inline cSuiteSetup setup;
};

TEST_F(SetUpHolds, RunsItsTest) {}

}  // namespace
