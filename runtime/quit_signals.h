// SIGINT, SIGTERM and SIGHUP end the show through its normal shutdown, which gives the desktop back;
// the process then ends by that same signal, so a calling shell or script sees it killed by the
// signal, as with any other program. A second one while the shutdown runs ends the process at once.
#pragma once

#include <csignal>

// Points the three signals at a handler that sets `done`. A signal that was ignored when the
// program started (nohup) stays ignored. Call once `done` holds its starting value.
void installQuitSignals(volatile std::sig_atomic_t& done);

// The signal that ended the show, 0 for none. When it is not 0, the process ends by it once the
// global objects are gone (after main returns): their destructor lines still come out.
int quitSignal();
