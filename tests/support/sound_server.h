// A desktop sound server for end-to-end tests and the bench, started in a runtime directory of its
// own and stopped with the fixture. The machine has no sound card: a null sink is the only sink and
// its monitor source is where what was played can be recorded.
//
// pulseAudio: `pulseaudio -n` with a two-line configuration (module-null-sink named "null",
//             module-native-protocol-unix). As root PulseAudio only warns ("not intended to be run
//             as root") when it is not asked for system mode; it needs no flag beyond --system=false
//             once HOME and XDG_RUNTIME_DIR point at a private folder.
// pipeWire:   pipewire, wireplumber and pipewire-pulse under `dbus-run-session` (WirePlumber wants
//             a session bus), the null sink loaded through `pactl load-module module-null-sink` and
//             made the default sink.
//
// Every process runs in one process group, which kill() signals as a whole. Each also carries a
// mark in its environment (DESIGNDEMO_TEST_RUN=<folder>), and so does whatever it starts, a
// service the bus started included: stop() ends every process with the mark, detaches anything
// mounted under the folder and removes it, and says what it found that should not have been there.
//
// Nothing of the desktop's reaches it, and nothing of it lands outside its folder: the session
// bus is a private one that listens in the folder and starts no services, and GIO is told to use
// no virtual file system (WirePlumber's GIO would ask the bus for gvfs, whose FUSE daemon mounts
// $XDG_RUNTIME_DIR/gvfs and leaves a dead mount behind when it is killed).
//
// On a desktop that runs PipeWire, Debian's pipewire-audio conflicts with the pulseaudio package, so
// the PulseAudio daemon may be missing while PipeWire and the PulseAudio clients are there:
// missingPrograms() says so before anything is started, and the fixture then does not start.
#pragma once

#include "background_process.h"
#include "exit_cleanup.h"

#include <string>
#include <vector>

class cSoundServer {
 public:
  enum class eKind { pulseAudio, pipeWire };

  explicit cSoundServer(eKind kind);
  // Empty when every program this kind of server needs is on the PATH; else one line naming what
  // is missing and why that may be.
  static std::string missingPrograms(eKind kind);
  ~cSoundServer();
  cSoundServer(const cSoundServer&) = delete;
  cSoundServer& operator=(const cSoundServer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const char* name() const { return kind_ == eKind::pulseAudio ? "PulseAudio" : "PipeWire"; }

  // Ends every process of the server, whatever started it; detaches mounts under its folder and
  // removes it (KEEP_SOUND_SERVER_LOGS=1 keeps it). Empty when all went as it should; else one
  // line for each process that outlived SIGKILL, each mount found (detached then), and the folder
  // if it could not be removed. Later calls return the same. The destructor calls it.
  std::string stop();
  // The runtime folder (XDG_RUNTIME_DIR and HOME of the server and its clients).
  const std::string& folder() const { return dir_; }
  // The address of PipeWire's session bus, as dbus-run-session gave it; empty for PulseAudio.
  std::string sessionBusAddress() const;

  // What a client needs in its environment: XDG_RUNTIME_DIR, PULSE_SERVER, and a HOME of its own
  // so no user configuration is read, and GIO without gvfs ("NAME=value" entries).
  const std::vector<std::string>& clientEnvironment() const { return environment_; }
  // A PulseAudio client command (pactl, parec) run against this server; its standard output.
  std::string pactl(const std::string& arguments) const;
  // The shell prefix that runs a command as a client of this server.
  std::string clientPrefix() const;
  // The null sink's monitor, for recording what was played.
  static constexpr const char* monitorSource = "null.monitor";

  // Takes the whole server away at once (SIGKILL to its process group), as a crash would.
  void kill() { server_.kill(); }
  bool running() { return server_.running(); }

 private:
  bool waitForServer(int timeoutMs);
  bool waitForNullSink(int timeoutMs);

  eKind kind_;
  std::string error_;
  std::string dir_;
  std::vector<std::string> environment_;
  cBackgroundProcess server_;
  bool stopped_ = false;
  std::string stopReport_;
  // Last, so it goes first and the teardown it holds never sees a member destroyed.
  cExitCleanup atExit_{[this] { stop(); }};
};
