// Shared pieces of the end-to-end tests: a working directory with a song, the program under a real
// X server, and the checks every run ends with.
#pragma once

#include "demo_process.h"
#include "exit_cleanup.h"
#include "test_song.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A fresh working directory; with a song unless told otherwise. Removed afterwards.
class cWorkDir {
 public:
  explicit cWorkDir(bool withSong = true);
  // With a song of this shape.
  explicit cWorkDir(const cTestSongShape& song);
  ~cWorkDir();
  const std::string& path() const { return path_; }

 private:
  void remove() const;
  std::string path_;
  // Also when the test process ends through exit() or Ctrl-C.
  cExitCleanup atExit_{[this] { remove(); }};
};

// The start-up lines of one createWindow, as a fullscreen start on the dummy Xorg prints them
// (a windowed start has no resolution line).
std::vector<std::string> expectedStartLines(bool fullscreen, const char* resolution = "Resolution 800x600",
                                            const char* extensionLine = "XF86VidModeExtension-Version ");

// Checks `lines` from `first` on against `expected`, where an expected line ending in a blank
// or "Version " is a prefix and the direct-rendering line may be either of its two forms.
void expectStartLines(const std::vector<std::string>& lines, std::size_t first,
                      const std::vector<std::string>& expected);

// The window set-up lines of `lines`, in order, without what else the program printed between
// them (the global objects' lines, the scenes' loading lines, the frame rate).
std::vector<std::string> windowLines(const std::vector<std::string>& lines);

// The program under `server`, in `dir`, with the dummy audio driver; standard error kept when
// `keepErrors`.
std::unique_ptr<cDemoProcess> startDemo(const cXServer& server, const cWorkDir& dir,
                                        std::vector<std::string> extraEnv = {}, const cDemoStart& start = {},
                                        bool keepErrors = false);

// startDemo, then waits until its loop runs (the first frame-rate line).
std::unique_ptr<cDemoProcess> startRunning(const cXServer& server, const cWorkDir& dir);

// F1, then waits for the new window's last start-up line and a frame after it.
void toggleFullscreen(const cXServer& server, cDemoProcess& demo);

// Waits for the exit and checks the shutdown: "stopping song", "freeing song", two seconds,
// "closing fmod", then the status.
void expectShutdown(cDemoProcess& demo, int status);

// Index of the first line equal to `text` from `from` on, or -1.
int findLine(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0);
int countLines(const std::vector<std::string>& lines, const std::string& text);

// "Exiting sanely..." was printed, before the shutdown began.
void expectSaneExit(const cDemoProcess& demo);

constexpr int startTimeoutMs = 30000;

// The dummy Xorg's desktop mode and the demo's, as cXServer::currentMode reports them.
using tMode = std::pair<int, int>;
inline const tMode desktop{1024, 768};
inline const tMode demoMode{800, 600};
