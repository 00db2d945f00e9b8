#include "exit_cleanup.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace {

struct cEntry {
  pid_t owner;  // the process that registered it
  std::function<void()> teardown;
};

struct cRegistry {
  std::mutex mutex;
  std::map<int, cEntry> entries;
  int next = 0;
};

// Never destroyed: the atexit handler may run after static destructors.
cRegistry& registry() {
  static cRegistry* const instance = new cRegistry;
  return *instance;
}

void runRemaining() {
  std::map<int, cEntry> remaining;
  {
    std::lock_guard lock(registry().mutex);
    remaining.swap(registry().entries);
  }
  // The newest first, as destructors would have run.
  for (auto it = remaining.rbegin(); it != remaining.rend(); ++it) {
    if (it->second.owner == getpid()) it->second.teardown();
  }
}

}  // namespace

cExitCleanup::cExitCleanup(std::function<void()> teardown) {
  static const bool installed = std::atexit(runRemaining) == 0;
  (void)installed;
  std::lock_guard lock(registry().mutex);
  id_ = registry().next++;
  registry().entries.emplace(id_, cEntry{getpid(), std::move(teardown)});
}

cExitCleanup::~cExitCleanup() {
  std::lock_guard lock(registry().mutex);
  registry().entries.erase(id_);
}
