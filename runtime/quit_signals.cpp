#include "quit_signals.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t* doneFlag = nullptr;

void onQuitSignal(int signo) {
  if (caught != 0) {
    std::signal(signo, SIG_DFL);
    std::raise(signo);
    return;
  }
  caught = signo;
  *doneFlag = 1;
}

// Runs after every global object's destructor: it is registered before any of them is constructed,
// and exit runs what was registered in reverse order.
void endByCaughtSignal() {
  if (caught == 0) return;
  std::fflush(stdout);  // exit would flush it only after this handler
  std::signal(caught, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, caught);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(caught);
}

// Before the default-priority constructors of the global objects.
[[gnu::constructor(101)]] void registerEndByCaughtSignal() { std::atexit(endByCaughtSignal); }

}  // namespace

void installQuitSignals(volatile std::sig_atomic_t& done) {
  doneFlag = &done;
  for (int signo : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (sigaction(signo, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signo, &action, nullptr);
  }
}

int quitSignal() { return caught; }
