// The real program on the dummy Xorg playing through a desktop sound server (PulseAudio, and
// PipeWire's PulseAudio server), with SDL choosing its audio driver as it does on a desktop: the
// server sees the program's stream, sound reaches the null sink, and a server that goes away
// mid-show leaves the show drawing and one line on standard error. Where a server's programs are not
// installed (the PulseAudio daemon on a PipeWire desktop), its cases skip and say why. --no-sound
// needs no device at all.
#include "e2e_support.h"
#include "sound_server.h"

#include "run_command.h"
#include "scratch_folder.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using eKind = cSoundServer::eKind;

std::string kindName(eKind kind) { return kind == eKind::pulseAudio ? "PulseAudio" : "PipeWire"; }
std::string paramName(const testing::TestParamInfo<eKind>& info) { return kindName(info.param); }

// The largest sample of a second of the null sink's monitor, recorded as 16-bit stereo (-1: none).
// parec keeps what it has when it is stopped, so the recording is cut to length by head.
int loudestRecorded(const cSoundServer& server, const std::string& file) {
  runCommand("timeout 10 " + server.clientPrefix() + "parec -d " + cSoundServer::monitorSource +
             " --raw --format=s16le --rate=44100 --channels=2 2>/dev/null | head -c 176400 >" + shellQuote(file));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int loudest = -1;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                  static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

// 0.3-second orders up to the tunnel (orders 17 and 18), which then loops. Without pictures the
// show starts on a white screen, and only the tunnel draws thin black lines on white: seeing them
// means the show has followed the song's orders that far.
cTestSongShape songToTheTunnel() {
  cTestSongShape shape;
  shape.orders = 19;
  shape.restart = 17;
  shape.rows = 8;
  shape.speed = 3;
  shape.bpm = 200;
  return shape;
}

// The tunnel's look: thin black lines on white, in the fullscreen 800x600 window.
bool tunnelOnScreen(const cXServer& server) {
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> screen = server.screenshot(width, height);
  if (width < 800 || height < 600) return false;
  std::size_t dark = 0;
  std::size_t white = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const std::uint8_t* p = &screen[(static_cast<std::size_t>(y) * width + x) * 3];
      dark += p[0] < 64 && p[1] < 64 && p[2] < 64;
      white += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  }
  return dark > 2000 && dark < 100000 && white > 300000;
}

bool waitForTheTunnel(const cXServer& server, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (tunnelOnScreen(server)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Which programs each server needs, looked up on the PATH as the skip decides: a folder of stand-ins
// holds some of them and is the whole PATH.
TEST(SoundServerPrograms, EachServerNeedsItsOwnProgramsAndTheClientsOnThePath) {
  const std::vector<std::string> clients = {"pactl", "parec"};
  const std::vector<std::string> pipeWire = {"pipewire", "wireplumber", "pipewire-pulse", "dbus-run-session"};
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    const char* what;
    std::vector<std::string> present;
    eKind kind;
    std::string missing;  // empty: the server can start
  } table[] = {
      {"a fresh Debian 12 test bed", with(with(clients, pipeWire), {"pulseaudio"}), eKind::pulseAudio, ""},
      {"a fresh Debian 12 test bed", with(with(clients, pipeWire), {"pulseaudio"}), eKind::pipeWire, ""},
      {"a PipeWire desktop", with(clients, pipeWire), eKind::pulseAudio, "pulseaudio (the PulseAudio daemon;"},
      {"a PipeWire desktop", with(clients, pipeWire), eKind::pipeWire, ""},
      {"no PulseAudio clients", with(pipeWire, {"pulseaudio"}), eKind::pipeWire, "pactl, parec"},
      {"no WirePlumber", with(clients, {"pipewire", "pipewire-pulse", "dbus-run-session"}), eKind::pipeWire,
       "wireplumber"},
  };
  const char* saved = std::getenv("PATH");
  const std::string path = saved != nullptr ? saved : "";
  for (const auto& row : table) {
    const std::string dir = testing::TempDir() + "sound-server-path-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const std::string& program : row.present) {
      std::ofstream(dir + "/" + program) << "#!/bin/sh\n";
      std::filesystem::permissions(dir + "/" + program, std::filesystem::perms::owner_all);
    }
    setenv("PATH", dir.c_str(), 1);
    const std::string missing = cSoundServer::missingPrograms(row.kind);
    setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(dir);
    if (row.missing.empty()) {
      EXPECT_EQ(missing, "") << row.what << ", " << kindName(row.kind);
    } else {
      EXPECT_NE(missing.find(row.missing), std::string::npos) << row.what << ", " << kindName(row.kind) << ": " << missing;
    }
  }
}

class DemoOnSoundServer : public testing::TestWithParam<eKind> {
 protected:
  void SetUp() override {
    const std::string missing = cSoundServer::missingPrograms(GetParam());
    if (!missing.empty()) GTEST_SKIP() << kindName(GetParam()) << " cannot be started here: " << missing;
    xServer.emplace(cXServer::eKind::xorgDummy);
    ASSERT_TRUE(xServer->ok()) << xServer->error();
    sound.emplace(GetParam());
    ASSERT_TRUE(sound->ok()) << sound->error();
    if (GetParam() == eKind::pipeWire) {
      // WirePlumber's bus, inside the runtime folder: a socket in /tmp would outlive a killed bus.
      const std::string address = sound->sessionBusAddress();
      EXPECT_EQ(address.rfind("unix:path=" + sound->folder() + "/dbus-", 0), 0u) << address;
    }
  }

  // The server leaves nothing: no process of it running, no mount under its runtime folder (gvfs's
  // FUSE mount, where WirePlumber reached gvfs), and the folder removed.
  void TearDown() override {
    if (!sound) return;
    const std::string folder = sound->folder();
    EXPECT_EQ(sound->stop(), "");
    if (!folder.empty() && !keepAsked("KEEP_SOUND_SERVER_LOGS")) {
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder))) << folder;
    }
  }

  // The program as on a desktop: no SDL_AUDIODRIVER, the sound server's client environment.
  std::unique_ptr<cDemoProcess> startOnServer(const cWorkDir& dir) {
    std::vector<std::string> env = {"DISPLAY=" + xServer->display()};
    for (const auto& entry : sound->clientEnvironment()) env.push_back(entry);
    auto demo = std::make_unique<cDemoProcess>(DESIGNDEMO_PATH, dir.path(), env,
                                               std::vector<std::string>{"SDL_AUDIODRIVER"}, true);
    EXPECT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output() << demo->errors();
    return demo;
  }

  // Started by SetUp, once the server's programs are known to be there.
  std::optional<cXServer> xServer;
  std::optional<cSoundServer> sound;
};

TEST_P(DemoOnSoundServer, TheServerPlaysTheProgramsStreamAndEscapeEndsTheShow) {
  cWorkDir dir(songToTheTunnel());
  auto demo = startOnServer(dir);
  const std::string inputs = sound->pactl("list sink-inputs");
  EXPECT_NE(inputs.find("application.name = \"Brokvarns designdemo\""), std::string::npos) << inputs;
  // The test song's square wave plays a note on every row: real sound reaches the sink.
  EXPECT_GT(loudestRecorded(*sound, dir.path() + "/monitor.raw"), 1000);
  EXPECT_TRUE(waitForTheTunnel(*xServer, 15000)) << "the show did not reach the tunnel";

  xServer->pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(demo->wait(0), 0) << demo->errors();
  EXPECT_EQ(demo->errors().find("Sound device lost"), std::string::npos) << demo->errors();
}

TEST_P(DemoOnSoundServer, AServerThatGoesAwayLeavesTheShowDrawingAndOneLineOnStandardError) {
  cWorkDir dir(songToTheTunnel());
  auto demo = startOnServer(dir);
  sound->kill();
  // Frames go on: two more frame-rate lines after the server is gone.
  const std::size_t gone = demo->lines().size();
  const int next = demo->waitForLine("fps: ", 5000, true, gone);
  ASSERT_GE(next, 0) << demo->output() << demo->errors();
  ASSERT_GE(demo->waitForLine("fps: ", 5000, true, static_cast<std::size_t>(next) + 1), 0) << demo->output();
  // The song runs on silently: the orders still come.
  EXPECT_TRUE(waitForTheTunnel(*xServer, 15000)) << "the show did not reach the tunnel";

  xServer->pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(demo->wait(0), 0) << demo->errors();
  const std::string errors = demo->errors();
  const std::string line = "Sound device lost: the show goes on without sound.\n";
  const auto at = errors.find(line);
  EXPECT_NE(at, std::string::npos) << errors;
  EXPECT_EQ(errors.find(line, at + 1), std::string::npos) << "said once only:\n" << errors;
  EXPECT_EQ(demo->output().find("Sound device lost"), std::string::npos) << "standard output is the show's own";
}

INSTANTIATE_TEST_SUITE_P(Servers, DemoOnSoundServer, testing::Values(eKind::pulseAudio, eKind::pipeWire), paramName);

// --no-sound where no device opens at all: the show follows the song's orders as with sound, and
// Escape ends it as usual, with nothing on standard error.
TEST(DemoWithoutSound, NoSoundFollowsTheSongWithNoDevice) {
  cXServer server(cXServer::eKind::xorgDummy);
  ASSERT_TRUE(server.ok()) << server.error();
  cWorkDir dir(songToTheTunnel());
  auto demo = startDemo(server, dir, {"SDL_AUDIODRIVER=no-such-driver"}, {{"--no-sound"}, {}}, true);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output() << demo->errors();
  EXPECT_TRUE(waitForTheTunnel(server, 15000)) << "the show did not reach the tunnel";
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
  EXPECT_EQ(demo->errors(), "");
}

}  // namespace
