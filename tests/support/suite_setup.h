// The shared set-up of a test suite (SetUpTestSuite) reports what went wrong through this, never
// through GoogleTest's assertions: GoogleTest shows every test of a suite whose SetUpTestSuite
// failed as skipped, and ctest counts them as skipped. The error is kept instead, and each test
// fails with it in its SetUp():
//   static void SetUpTestSuite() {
//     setup.run([] { return generateData(dir) ? "" : "the data generator failed"; });
//   }
//   void SetUp() override { ASSERT_TRUE(setup.ok()) << setup.error(); }
#pragma once

#include <exception>
#include <string>

class cSuiteSetup {
 public:
  // Runs the set-up steps, which return what went wrong (empty when all went well); an exception
  // they throw counts as what went wrong.
  template <class tSteps>
  void run(tSteps&& steps) {
    try {
      error_ = std::string(steps());
    } catch (const std::exception& e) {
      error_ = std::string("the suite's set-up threw: ") + e.what();
    } catch (...) {
      error_ = "the suite's set-up threw";
    }
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};
