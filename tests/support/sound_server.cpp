#include "sound_server.h"

#include "run_command.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// No default script: only the null sink and the socket clients connect to. Anonymous access, so a
// client needs no cookie from the server's HOME.
constexpr const char* pulseConfig =
    "load-module module-null-sink sink_name=null rate=44100\n"
    "load-module module-native-protocol-unix auth-anonymous=1\n"
    "set-default-sink null\n";

bool waitUntil(int timeoutMs, const auto& ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

}  // namespace

cSoundServer::cSoundServer(eKind kind) : kind_(kind) {
  dir_ = (fs::temp_directory_path() / ("soundserver-" + std::to_string(getpid()) + "-" +
                                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
             .string();
  fs::create_directories(dir_);
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);  // as a runtime directory must be
  environment_ = {"XDG_RUNTIME_DIR=" + dir_, "PULSE_SERVER=unix:" + dir_ + "/pulse/native", "HOME=" + dir_};

  std::vector<std::string> args;
  if (kind == eKind::pulseAudio) {
    std::ofstream(dir_ + "/server.pa") << pulseConfig;
    args = {"pulseaudio", "-n", "-F", dir_ + "/server.pa", "--daemonize=no", "--exit-idle-time=-1",
            "--system=false", "--log-target=stderr"};
  } else {
    args = {"dbus-run-session", "--", "sh", "-c", "pipewire & wireplumber & exec pipewire-pulse"};
  }
  const std::string log = dir_ + "/server.log";
  const int pid = fork();
  if (pid == 0) {
    setsid();  // its own process group, signalled as a whole
    std::FILE* out = std::freopen(log.c_str(), "w", stderr);
    (void)out;
    dup2(STDERR_FILENO, STDOUT_FILENO);
    unsetenv("DISPLAY");  // no X11 modules, no D-Bus autolaunch through X
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const auto& entry : environment_) {
      const auto eq = entry.find('=');
      setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) {
    error_ = "fork failed";
    return;
  }
  pgid_ = pid;
  if (!waitForServer(20000)) {
    error_ = std::string(name()) + " did not start; see " + log;
    return;
  }
  if (kind == eKind::pipeWire) {
    pactl("load-module module-null-sink sink_name=null");
    if (!waitForNullSink(10000)) {
      error_ = "PipeWire did not make the null sink; see " + log;
      return;
    }
    pactl("set-default-sink null");
  }
  // Clients that come now get the null sink, on either server.
  if (!waitUntil(10000, [this] { return pactl("info").find("Default Sink: null\n") != std::string::npos; })) {
    error_ = std::string(name()) + " has not made the null sink its default; see " + log;
  }
}

cSoundServer::~cSoundServer() {
  if (pgid_ > 0) {
    ::kill(-pgid_, SIGTERM);
    const bool ended = waitUntil(5000, [this] { return waitpid(pgid_, nullptr, WNOHANG) == pgid_; });
    ::kill(-pgid_, SIGKILL);  // whatever of the group is left
    if (!ended) waitpid(pgid_, nullptr, 0);
  }
  std::error_code ignored;
  if (std::getenv("KEEP_SOUND_SERVER_LOGS") == nullptr) fs::remove_all(dir_, ignored);
}

void cSoundServer::kill() {
  if (pgid_ <= 0) return;
  ::kill(-pgid_, SIGKILL);
  waitpid(pgid_, nullptr, 0);
  pgid_ = -1;
}

std::string cSoundServer::clientPrefix() const {
  std::string prefix = "env -u DISPLAY";
  for (const auto& entry : environment_) prefix += " " + shellQuote(entry);
  return prefix + " ";
}

std::string cSoundServer::pactl(const std::string& arguments) const {
  return runCommand(clientPrefix() + "pactl " + arguments + " 2>/dev/null").output;
}

bool cSoundServer::waitForServer(int timeoutMs) {
  return waitUntil(timeoutMs, [this] {
    if (waitpid(pgid_, nullptr, WNOHANG) == pgid_) {
      pgid_ = -1;
      return true;  // ended: the check below fails
    }
    return runCommand(clientPrefix() + "pactl info >/dev/null 2>&1").status == 0;
  }) && pgid_ > 0;
}

bool cSoundServer::waitForNullSink(int timeoutMs) {
  return waitUntil(timeoutMs, [this] { return pactl("list sinks short").find("\tnull\t") != std::string::npos; });
}
