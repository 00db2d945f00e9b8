/*
 * Starts a private PulseAudio or PipeWire server whose default output is a null sink, and runs
 * client commands against it. The constructor checks the programs, prepares a directory and
 * environment, starts the process and then polls with pactl until the server answers and the sink
 * is the default. The first step that fails leaves its reason in error_, which is what ok()
 * reports. Client commands go through clientPrefix(), so they reach this server and not the
 * desktop's own.
 */
#include "sound_server.h"

#include "run_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The condition is tested at least once, even with a timeout of 0. The deadline is looked at only
// after the pause, so a wait can overrun by that pause and by the time the condition itself takes.
bool waitUntil(int timeoutMs, const auto& ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// An empty entry stands for the current directory, as in the shell: "/usr/bin::/bin" gives
// "/usr/bin", "." and "/bin". The loop runs while start equals the size, so a trailing colon
// counts as an empty entry too; the last entry sets start one past the size and ends it.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string cSoundServer::missingPrograms(eKind kind) {
  // pactl and parec (pulseaudio-utils) drive and record either server.
  const std::vector<std::string> needed =
      kind == eKind::pulseAudio
          ? std::vector<std::string>{"pulseaudio", "pactl", "parec"}
          : std::vector<std::string>{"pipewire", "wireplumber", "pipewire-pulse", "dbus-run-session", "pactl", "parec"};
  std::string missing;
  for (const std::string& program : needed) {
    if (!onPath(program)) missing += (missing.empty() ? "" : ", ") + program;
  }
  if (missing.empty()) return missing;
  std::string line = "not on the PATH: " + missing;
  if (kind == eKind::pulseAudio && !onPath("pulseaudio")) {
    line += " (the PulseAudio daemon; a PipeWire desktop's pipewire-audio conflicts with it, so it is not installed there)";
  }
  return line;
}

cSoundServer::cSoundServer(eKind kind) : kind_(kind) {
  error_ = missingPrograms(kind);
  if (!error_.empty()) return;
  // The process id and the clock's count keep fixtures apart, both between test processes and
  // within one.
  dir_ = (fs::temp_directory_path() / ("soundserver-" + std::to_string(getpid()) + "-" +
                                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
             .string();
  fs::create_directories(dir_);
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);  // as a runtime directory must be
  environment_ = {"XDG_RUNTIME_DIR=" + dir_, "PULSE_SERVER=unix:" + dir_ + "/pulse/native", "HOME=" + dir_};

  std::vector<std::string> args;
  if (kind == eKind::pulseAudio) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the server reads it.
    std::ofstream(dir_ + "/server.pa") << pulseConfig;
    args = {"pulseaudio", "-n", "-F", dir_ + "/server.pa", "--daemonize=no", "--exit-idle-time=-1",
            "--system=false", "--log-target=stderr"};
  } else {
    args = {"dbus-run-session", "--", "sh", "-c", "pipewire & wireplumber & exec pipewire-pulse"};
  }
  const std::string log = dir_ + "/server.log";
  // No X11 modules, no D-Bus autolaunch through X, no session bus but its own.
  std::vector<std::string> env = {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS"};
  env.insert(env.end(), environment_.begin(), environment_.end());
  server_ = cBackgroundProcess(args, log, env);
  if (!server_.started()) {
    error_ = "fork failed";
    return;
  }
  if (!waitForServer(20000)) {
    error_ = std::string(name()) + " did not start; see " + log;
    return;
  }
  if (kind == eKind::pipeWire) {
    // PulseAudio loads its sink from server.pa; here it is loaded by a client command, which needs
    // a server that already answers. The sink must also be listed before it can be made the
    // default.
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

// The server is stopped first, so that it no longer writes into the directory being removed. The
// error code keeps a failed removal from throwing out of the destructor.
cSoundServer::~cSoundServer() {
  server_.stop();
  std::error_code ignored;
  if (std::getenv("KEEP_SOUND_SERVER_LOGS") == nullptr) fs::remove_all(dir_, ignored);
}

// Each entry is quoted because the temporary directory's path may hold spaces. The trailing space
// lets a caller append the command directly.
std::string cSoundServer::clientPrefix() const {
  std::string prefix = "env -u DISPLAY";
  for (const auto& entry : environment_) prefix += " " + shellQuote(entry);
  return prefix + " ";
}

std::string cSoundServer::pactl(const std::string& arguments) const {
  return runCommand(clientPrefix() + "pactl " + arguments + " 2>/dev/null").output;
}

// A server that ends cuts the wait short, and the final check turns that into false. Without it an
// early death would look like an answer.
bool cSoundServer::waitForServer(int timeoutMs) {
  return waitUntil(timeoutMs, [this] {
    if (!server_.running()) return true;  // ended: the check below fails
    return runCommand(clientPrefix() + "pactl info >/dev/null 2>&1").status == 0;
  }) && server_.running();
}

bool cSoundServer::waitForNullSink(int timeoutMs) {
  // The short list separates its columns with tabs, so the tabs around the name keep a sink such
  // as "null2" from matching.
  return waitUntil(timeoutMs, [this] { return pactl("list sinks short").find("\tnull\t") != std::string::npos; });
}
