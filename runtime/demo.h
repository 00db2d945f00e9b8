// The demo's spine: start-up, the main loop with its event handling, the frame step and shutdown.
#pragma once

#include "timeline.h"
#include "window.h"

#include <csignal>
#include <functional>
#include <sys/time.h>

struct FMUSIC_MODULE;

// Run state, one instance for the process.
struct cRunState {
  volatile std::sig_atomic_t done = 0;  // ends the main loop; also set from signal handlers
  double elapsedTime = 0.0;             // seconds since the song started, as of the last frame
  FMUSIC_MODULE* song = nullptr;
};
extern cRunState demo;

// What the main loop talks to; the program passes the window, the frame step and the wall clock.
struct cLoopIo {
  std::function<bool()> eventsPending;
  std::function<cWindowEvent()> nextEvent;
  std::function<void(const cWindowEvent&)> handleEvent;
  std::function<void()> drawFrame;
  std::function<timeval()> clock;
};

// Loads everything the show draws, with a GL context current: every scene's initialisation, then
// the final picture. The program and the off-screen renderers start the same way.
void initShow();
// Draws the timeline's scenes and the flashes at elapsed time t without presenting them; the
// off-screen renderers call this with their own clock and order.
void renderFrame(double t, const cOrderSource& order);
// Draws and presents one frame from the elapsed time and the song's order; always true.
bool drawFrame();

void handleKey(unsigned long keysym);
void handleEvent(const cWindowEvent& event);

// Runs until demo.done: events, one frame, the clock and the "fps: " line, per iteration.
void mainLoop(const cLoopIo& io, timeval start);

// The whole program, fullscreen at the start or in a window; returns the process's exit status.
int runDemo(bool startFullscreen = true);
