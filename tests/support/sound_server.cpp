#include "sound_server.h"

#include "mounts.h"
#include "processes.h"
#include "run_command.h"
#include "scratch_folder.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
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

// The session bus WirePlumber asks for: it listens inside the runtime folder (dbus-run-session's
// default configuration leaves its socket in /tmp for good once the daemon is killed) and has no
// service folders, so nothing is ever started through it. `listen` is the folder as an address
// value, which holds nothing XML would read.
std::string busConfig(const std::string& listen) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>unix:dir=" + listen + "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

// GIO's local file system only, and no FUSE mount from a gvfsd that still came up.
const std::vector<std::string> noVirtualFileSystem = {"GIO_USE_VFS=local", "GVFS_DISABLE_FUSE=1"};

// A path as a D-Bus address value: bytes outside the address's plain set as %xx.
std::string busAddressValue(const std::string& path) {
  std::string out;
  for (const unsigned char c : path) {
    if (std::isalnum(c) != 0 || std::string_view("-_/.\\*").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02x", c);
      out += escaped;
    }
  }
  return out;
}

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
  dir_ = makeScratchFolder("soundserver", true);  // owner only, as a runtime directory must be
  environment_ = {"XDG_RUNTIME_DIR=" + dir_, "PULSE_SERVER=unix:" + dir_ + "/pulse/native", "HOME=" + dir_};
  environment_.insert(environment_.end(), noVirtualFileSystem.begin(), noVirtualFileSystem.end());

  std::vector<std::string> args;
  if (kind == eKind::pulseAudio) {
    std::ofstream(dir_ + "/server.pa") << pulseConfig;
    args = {"pulseaudio", "-n", "-F", dir_ + "/server.pa", "--daemonize=no", "--exit-idle-time=-1",
            "--system=false", "--log-target=stderr"};
  } else {
    std::ofstream(dir_ + "/session.conf") << busConfig(busAddressValue(dir_));
    args = {"dbus-run-session", "--config-file=" + dir_ + "/session.conf", "--", "sh", "-c",
            "printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\" >\"$XDG_RUNTIME_DIR/bus-address\"\n"
            // Its clients once it listens (for ten seconds at most): on a busy machine
            // pipewire-pulse could come first, find no PipeWire and load none of its modules.
            "pipewire &\n"
            "i=0; while [ ! -S \"$XDG_RUNTIME_DIR/pipewire-0\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
            "wireplumber & exec pipewire-pulse"};
  }
  const std::string log = dir_ + "/server.log";
  // No X11 modules, no D-Bus autolaunch through X, no session bus but its own.
  std::vector<std::string> env = {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "DESIGNDEMO_TEST_RUN=" + dir_};
  env.insert(env.end(), environment_.begin(), environment_.end());
  server_ = cBackgroundProcess(args, log, env);
  if (!server_.started()) {
    error_ = "fork failed";
    return;
  }
  if (!waitForServer(20000)) {
    error_ = std::string(name()) + " did not start; " + logTail(log);
    return;
  }
  if (kind == eKind::pipeWire) {
    pactl("load-module module-null-sink sink_name=null");
    if (!waitForNullSink(10000)) {
      error_ = "PipeWire did not make the null sink; " + logTail(log);
      return;
    }
    pactl("set-default-sink null");
  }
  // Clients that come now get the null sink, on either server.
  if (!waitUntil(10000, [this] { return pactl("info").find("Default Sink: null\n") != std::string::npos; })) {
    error_ = std::string(name()) + " has not made the null sink its default; " + logTail(log);
  }
}

cSoundServer::~cSoundServer() { stop(); }

std::string cSoundServer::stop() {
  if (stopped_) return stopReport_;
  stopped_ = true;
  if (dir_.empty()) return {};
  std::string report;
  // A mount its daemon takes away when it ends cleanly is no less a fault: noted before the end.
  std::vector<cMount> mounts = mountsUnder(dir_);
  // Every process of the server at once, those outside its group too (the bus's services, a
  // daemon's double fork), and the group's leader reaped.
  const std::string mark = "DESIGNDEMO_TEST_RUN=" + dir_;
  endProcessesWith(mark, 5000);
  server_.stop();
  for (int pid : processesWith(mark)) report += "still running after SIGKILL: " + describeProcess(pid) + "\n";
  for (const cMount& mount : mountsUnder(dir_)) {
    if (std::none_of(mounts.begin(), mounts.end(), [&](const cMount& m) { return m.path == mount.path; })) {
      mounts.push_back(mount);
    }
  }
  for (const cMount& mount : mounts) {
    report += "mounted under the runtime folder: " + mount.path + " (" + mount.type + ")";
    report += mountsUnder(mount.path).empty() || detachMount(mount.path) ? "\n" : ", and it could not be detached\n";
  }
  if (keepAsked("KEEP_SOUND_SERVER_LOGS")) {
    std::fprintf(stderr, "KEEP_SOUND_SERVER_LOGS: kept %s\n", dir_.c_str());
  } else if (const std::string left = removeScratchFolder(dir_); !left.empty()) {
    report += left + "\n";
  }
  stopReport_ = report;
  return report;
}

std::string cSoundServer::sessionBusAddress() const {
  std::ifstream in(dir_ + "/bus-address");
  std::string address;
  std::getline(in, address);
  return address;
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
