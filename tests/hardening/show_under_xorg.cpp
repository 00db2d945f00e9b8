/*
 * Starts the show in a scratch folder of generated data on a dummy X server and lets a test
 * measure and end it. The constructor does the work in order and stops at the first failure,
 * leaving its reason in error_. The process id it finds is what the two /proc readers at the end
 * take.
 */
#include "show_under_xorg.h"

#include "run_command.h"

#include <X11/keysym.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int startTimeoutMs = 300000;  // valgrind takes its time

// The process whose working directory is `folder` (the scratch folder is ours alone).
int processIn(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    // A process that has gone or may not be read sets `error` and yields an empty path, which
    // matches no folder.
    if (fs::read_symlink(entry.path() / "cwd", error) == folder) return std::stoi(name);
  }
  return -1;
}

}  // namespace

cShowUnderXorg::cShowUnderXorg(const std::string& programPath, const std::string& datagenPath,
                               std::optional<cTestSongShape> song, const std::string& launcher) {
  // The program starts in the scratch folder: paths relative to here would not hold there.
  const std::string program = fs::absolute(programPath).string();
  const std::string datagen = fs::absolute(datagenPath).string();
  if (!server_.ok()) {
    error_ = "no X server: " + server_.error();
    return;
  }
  // Read before the program can switch modes, as desktopModeBack() compares against it.
  desktop_ = server_.currentMode();
  folder_ = (fs::temp_directory_path() / ("show-run-" + std::to_string(getpid()))).string();
  fs::create_directories(folder_);
  if (runShell(shellQuote(datagen) + " " + shellQuote(folder_) + " >/dev/null") != 0) {
    error_ = "the data generator failed";
    return;
  }
  // After the generator, so that the test song is the one left in place.
  if (song && !writeTestSong(folder_ + "/Data/mus.xm", *song)) {
    error_ = "cannot write the song";
    return;
  }
  std::string command = program;
  if (!launcher.empty()) {
    command = folder_ + "/launch";
    // exec replaces the shell, so the launcher keeps the script's process id and exit status.
    std::ofstream(command) << "#!/bin/sh\nexec " << launcher << " " << shellQuote(program) << "\n";
    fs::permissions(command, fs::perms::owner_all, fs::perm_options::add);
  }
  demo_ = std::make_unique<cDemoProcess>(command, folder_,
                                         std::vector<std::string>{"DISPLAY=" + server_.display(), "SDL_AUDIODRIVER=dummy"});
  if (demo_->waitForLine("fps: ", startTimeoutMs, true) < 0) {
    error_ = "the show did not start:\n" + demo_->output();
    return;
  }
  pid_ = processIn(folder_);
  if (pid_ < 0) error_ = "cannot find the program's process";
}

cShowUnderXorg::~cShowUnderXorg() {
  // The process goes first, since it runs inside the folder removed next.
  demo_.reset();
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Needs a started program: demo_ is still null if the constructor failed before launching.
int cShowUnderXorg::quit(int timeoutMs) {
  server_.pressKey(XK_Escape);
  return demo_->wait(timeoutMs);
}

bool cShowUnderXorg::desktopModeBack() const { return server_.currentMode() == desktop_; }

long residentKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // For "VmRSS:   5120 kB", stol skips the blanks after the colon and stops at the unit, giving
    // 5120.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

int openDescriptors(int pid) {
  std::error_code error;
  int count = 0;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end; !error && it != end;
       it.increment(error)) {
    ++count;
  }
  // A listing that broke off gives -1, not a partial count.
  return error ? -1 : count;
}
