#include "demo.h"

#include "flash.h"
#include "quit_signals.h"
#include "session_bus.h"
#include "show.h"
#include "sound.h"
#include "start_hints.h"
#include "x_errors.h"

#include <GL/gl.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

cRunState demo;

namespace {

constexpr const char* title = "Brokvarns designdemo";
constexpr int width = 800;
constexpr int height = 600;
constexpr int bits = 24;

bool fullscreen = false;

// The sound library cannot be used: release the window first, so the desktop gets its mode back.
[[noreturn]] void exitForSound() {
  destroyWindow();
  FSOUND_Close();
  std::exit(1);
}

// The error's own line on standard output, then what to do about it on standard error.
void reportSoundError(const std::string& hint) {
  std::printf("%s\n", soundErrorText(FSOUND_GetError()));
  std::fflush(stdout);
  std::fputs(hint.c_str(), stderr);
}

std::string workingFolder() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string("the working directory") : here.string();
}

void startSound() {
  if (!checkSoundVersion(FSOUND_GetVersion())) exitForSound();
  if (!FSOUND_Init(44100, 64, 2)) {
    reportSoundError(FSOUND_GetError() == FMOD_ERR_INIT ? noSoundDeviceHint() : "");
    exitForSound();
  }
  constexpr const char* songPath = "Data/mus.xm";
  demo.song = FMUSIC_LoadSong(songPath);
  if (demo.song == nullptr) {
    reportSoundError(FSOUND_GetError() == FMOD_ERR_FILE_NOTFOUND ? missingDataHint(songPath, workingFolder()) : "");
    exitForSound();
  }
}

timeval wallClock() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return now;
}

}  // namespace

void initShow() {
  initScenes();
  finalPicture().load(finalPicturePath);
}

void renderFrame(double t, const cOrderSource& order) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  runTimeline(order, [t](eDrawStep step) { drawScene(step, t); });
  for (double moment : flashMoments) drawFlash(t, moment);
}

bool drawFrame() {
  renderFrame(demo.elapsedTime, [] { return FMUSIC_GetOrder(demo.song); });
  swapBuffers();
  return true;
}

void handleKey(unsigned long keysym) {
  switch (keysym) {
    case XK_Escape:
      demo.done = 1;
      break;
    case XK_F1:
      // The display and context stay, so the scenes' textures and display lists stay valid.
      destroyWindow(eWindowRelease::keepContext);
      fullscreen = !fullscreen;
      createWindow(title, width, height, bits, fullscreen);
      break;
    default:
      break;
  }
}

void handleEvent(const cWindowEvent& event) {
  using eKind = cWindowEvent::eKind;
  switch (event.kind) {
    case eKind::keyPress:
      handleKey(event.keysym);
      break;
    case eKind::buttonPress:
      demo.done = 1;
      break;
    case eKind::expose:
      if (event.count == 0) drawFrame();
      break;
    case eKind::configure:
      if (event.width == windowWidth() && event.height == windowHeight()) break;
      storeWindowSize(event.width, event.height);
      std::printf("Resize event\n");
      resizeViewport(event.width, event.height);
      break;
    case eKind::clientMessage:
      // WM_PROTOCOLS is the type of the window manager's close request.
      if (!event.messageType.empty() && event.messageType[0] == 'W') {
        std::printf("Exiting sanely...\n");
        demo.done = 1;
      }
      break;
    case eKind::other:
      break;
  }
}

void mainLoop(const cLoopIo& io, timeval start) {
  const double startTime = static_cast<double>(start.tv_sec) + static_cast<double>(start.tv_usec) / 1e6;
  long lastReportedSecond = start.tv_sec;
  float frames = 0.0f;
  while (!demo.done) {
    while (io.eventsPending()) io.handleEvent(io.nextEvent());
    // Drawn even when an event has just ended the show: a quit is followed by one more frame.
    io.drawFrame();
    const timeval now = io.clock();
    frames += 1.0f;
    demo.elapsedTime = static_cast<double>(now.tv_usec) / 1e6 + static_cast<double>(now.tv_sec) - startTime;
    if (now.tv_sec != lastReportedSecond) {
      std::cout << "fps: " << frames << std::endl;
      lastReportedSecond = now.tv_sec;
      frames = 0.0f;
    }
  }
}

int runDemo(bool startFullscreen) {
  demo.done = 0;
  fullscreen = startFullscreen;
  keepSessionBusFromStarting();
  installQuitSignals(demo.done);
  installXErrorHandlers();
  if (!createWindow(title, width, height, bits, fullscreen)) demo.done = 1;
  startSound();
  initShow();
  FMUSIC_PlaySong(demo.song);
  const timeval start = wallClock();

  const cLoopIo io{eventsPending, nextEvent, handleEvent, [] { drawFrame(); }, wallClock};
  mainLoop(io, start);

  destroyWindow();
  std::cout << "stopping song" << std::endl;
  FMUSIC_StopSong(demo.song);
  std::cout << "freeing song" << std::endl;
  sleep(2);
  FMUSIC_FreeSong(demo.song);
  std::cout << "closing fmod" << std::endl;
  FSOUND_Close();
  // After a signal the process ends by it once the global objects are gone; this status is what is
  // left should raising it fail.
  return quitSignal() != 0 ? 128 + quitSignal() : 0;
}
