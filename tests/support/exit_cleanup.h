// A fixture's teardown for a test process that ends through exit() while the fixture is alive: a
// death test's child, or Xlib ending the process on a lost connection. Destructors of live objects
// do not run then, so each fixture that starts servers or makes folders registers its teardown
// here, and the teardowns still registered run from an atexit handler. A forked child that has not
// exec'd runs none of its parent's.
#pragma once

#include <functional>

class cExitCleanup {
 public:
  explicit cExitCleanup(std::function<void()> teardown);
  ~cExitCleanup();  // unregisters; the owner's destructor has done the teardown itself
  cExitCleanup(const cExitCleanup&) = delete;
  cExitCleanup& operator=(const cExitCleanup&) = delete;

 private:
  int id_;
};
