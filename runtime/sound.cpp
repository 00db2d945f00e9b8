// The sound-library calls on libopenmpt and SDL2. SDL's audio thread decodes in the callback; the
// main thread only starts, stops and polls, and reads the heard order through cSongPosition.
//
// Output latency, from a buffer being handed over to its first sample being played: one device
// buffer (1024 frames, 23.2 ms) unless the driver is known to queue less. SDL 2's pulseaudio driver
// (the one SDL 2.26 picks under PulseAudio and under PipeWire's PulseAudio server alike) asks the
// server for a total latency of one buffer and calls back as soon as half of it is free: a buffer
// waits behind half a buffer in the stream, then the sink's own latency (PulseAudio's null sink
// reports about 4 ms, a sound card's is similar). So three quarters of a buffer (17.4 ms). Measured
// with bench-sound (`make bench`) on a null sink's monitor, which hears a sample when the sink mixes
// it: with one buffer taken off, orders were reported 9 to 17 ms late on PulseAudio 16.1 and 1 to
// 16 ms late on PipeWire 0.3.65; with half a buffer, PulseAudio's were centred but PipeWire's came
// up to 17 ms early; with three quarters, 2 to 9 ms late and 5 ms early to 7 ms late, both within a
// 60 Hz frame (and PulseAudio's nearer still on a sink that plays 4 ms after it mixes).
#include "sound.h"

#include "song_position.h"

#include <SDL.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <vector>

struct FMUSIC_MODULE {
  std::unique_ptr<openmpt::module> module;
  int stoppedOrder = 0;  // what GetOrder answers while this song is not playing
};

namespace {

// libopenmpt reports loader warnings on a stream; standard output belongs to the demo.
class cNullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};
cNullBuffer nullBuffer;
std::ostream nullLog(&nullBuffer);

// Orders are noted between slices, so a change is seen within 256 frames (under 6 ms at 44.1 kHz).
constexpr std::size_t sliceFrames = 256;
constexpr int requestedBufferFrames = 1024;

struct cSoundSystem {
  SDL_AudioDeviceID device = 0;
  int rate = 44100;
  int bufferFrames = requestedBufferFrames;  // the device's buffer, as SDL opened it
  int latencyFrames = requestedBufferFrames;  // from hand-over to playing; see the top of the file
  std::atomic<FMUSIC_MODULE*> playing{nullptr};
  bool lost = false;  // main thread only: the device went away and that has been said
  // Audio thread only, except while the main thread holds the device lock.
  std::int64_t framesRendered = 0;
  int lastOrder = -1;
  cSongPosition position;
};

int lastError = FMOD_ERR_NONE;
std::unique_ptr<cSoundSystem> sound;
bool silentOutput = false;

std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void renderAudio(void* userdata, Uint8* stream, int len) {
  auto& s = *static_cast<cSoundSystem*>(userdata);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  std::size_t frames = static_cast<std::size_t>(len) / (2 * sizeof(std::int16_t));
  s.position.bufferStarts(s.framesRendered, steadyNs());
  FMUSIC_MODULE* song = s.playing.load(std::memory_order_acquire);
  while (frames > 0) {
    const std::size_t n = std::min(frames, sliceFrames);
    std::size_t got = 0;
    if (song != nullptr) {
      const int order = song->module->get_current_order();
      if (order != s.lastOrder) {
        s.position.orderStartsAt(s.framesRendered, order);
        s.lastOrder = order;
      }
      got = song->module->read_interleaved_stereo(s.rate, n, out);
    }
    std::fill(out + 2 * got, out + 2 * n, std::int16_t{0});
    out += 2 * n;
    frames -= n;
    s.framesRendered += static_cast<std::int64_t>(n);
  }
}

int latencyFramesOf(const char* driver, int bufferSamples) {
  if (driver != nullptr && std::string_view(driver) == "pulseaudio") return bufferSamples * 3 / 4;
  return bufferSamples;
}

bool fail(int code) {
  lastError = code;
  return false;
}

// Reads the whole file; the error code tells a missing file from an unreadable one.
bool readFile(const char* name, std::vector<std::byte>& data) {
  std::FILE* f = std::fopen(name, "rb");
  if (f == nullptr) return fail(errno == ENOENT || errno == ENOTDIR ? FMOD_ERR_FILE_NOTFOUND : FMOD_ERR_FILE_BAD);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(f, &std::fclose);
  std::byte chunk[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, f);
    data.insert(data.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(f)) return fail(FMOD_ERR_FILE_BAD);
  return true;
}

// Hold the audio thread off while the main thread changes what it plays.
class cAudioLock {
 public:
  explicit cAudioLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~cAudioLock() { SDL_UnlockAudioDevice(device_); }
  cAudioLock(const cAudioLock&) = delete;
  cAudioLock& operator=(const cAudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// A device that goes away (its sound server ended, say) is not reopened: SDL 2 goes on calling the
// callback at the device's pace with nowhere to send the sound, so the song runs on silently and the
// orders keep coming as if heard. Said once, on standard error: standard output is the show's own.
void noteDeviceLoss(cSoundSystem& s) {
  if (s.lost || SDL_GetAudioDeviceStatus(s.device) != SDL_AUDIO_STOPPED) return;
  s.lost = true;
  std::fputs(deviceLostMessage, stderr);
  std::fputc('\n', stderr);
}

}  // namespace

float FSOUND_GetVersion() { return soundLibraryVersion; }

void setSilentSoundOutput(bool silent) { silentOutput = silent; }

bool FSOUND_Init(int mixrate, int /*maxsoftwarechannels*/, unsigned int /*flags*/) {
  if (sound) return fail(FMOD_ERR_BUSY);
  if (mixrate <= 0) return fail(FMOD_ERR_INVALID_PARAM);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Brokvarns designdemo");
  // Over SDL_AUDIODRIVER too: asked for no device, no real one is tried (nor its errors printed).
  if (silentOutput) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(FMOD_ERR_INIT);

  auto s = std::make_unique<cSoundSystem>();
  s->rate = mixrate;
  SDL_AudioSpec want{};
  want.freq = mixrate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = requestedBufferFrames;
  want.callback = renderAudio;
  want.userdata = s.get();
  SDL_AudioSpec have{};
  s->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s->device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(FMOD_ERR_INIT);
  }
  s->bufferFrames = have.samples;
  s->latencyFrames = latencyFramesOf(SDL_GetCurrentAudioDriver(), have.samples);
  s->position.reset(0, mixrate, s->latencyFrames, s->bufferFrames);
  sound = std::move(s);
  SDL_PauseAudioDevice(sound->device, 0);
  lastError = FMOD_ERR_NONE;
  return true;
}

int FSOUND_GetError() { return lastError; }

int soundLatencyFrames() { return sound ? sound->latencyFrames : 0; }

void setSoundLatencyFrames(int frames) {
  if (sound && frames >= 0) sound->latencyFrames = frames;
}

int soundBufferFrames() { return sound ? sound->bufferFrames : 0; }

void FSOUND_Close() {
  if (!sound) return;
  SDL_CloseAudioDevice(sound->device);
  sound.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name) {
  if (!sound) return fail(FMOD_ERR_UNINITIALIZED), nullptr;
  if (name == nullptr) return fail(FMOD_ERR_INVALID_PARAM), nullptr;
  try {
    std::vector<std::byte> data;
    if (!readFile(name, data)) return nullptr;
    auto song = std::make_unique<FMUSIC_MODULE>();
    song->module = std::make_unique<openmpt::module>(data, nullLog);
    song->module->set_repeat_count(-1);  // loop from the restart position, forever
    lastError = FMOD_ERR_NONE;
    return song.release();
  } catch (const std::bad_alloc&) {
    return fail(FMOD_ERR_MEMORY), nullptr;
  } catch (const openmpt::exception&) {
    return fail(FMOD_ERR_FILE_FORMAT), nullptr;
  }
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* mod) {
  if (!sound) return fail(FMOD_ERR_UNINITIALIZED);
  if (mod == nullptr) return fail(FMOD_ERR_INVALID_PARAM);
  cAudioLock lock(sound->device);
  mod->module->set_position_order_row(0, 0);
  sound->framesRendered = 0;
  sound->lastOrder = mod->module->get_current_order();
  sound->position.reset(sound->lastOrder, sound->rate, sound->latencyFrames, sound->bufferFrames);
  sound->playing.store(mod, std::memory_order_release);
  return true;
}

int FMUSIC_GetOrder(FMUSIC_MODULE* mod) {
  if (mod == nullptr) return 0;
  if (!sound || sound->playing.load(std::memory_order_acquire) != mod) return mod->stoppedOrder;
  noteDeviceLoss(*sound);
  return sound->position.heardOrder(steadyNs());
}

bool FMUSIC_StopSong(FMUSIC_MODULE* mod) {
  if (!sound) return fail(FMOD_ERR_UNINITIALIZED);
  if (mod == nullptr) return fail(FMOD_ERR_INVALID_PARAM);
  if (sound->playing.load(std::memory_order_acquire) != mod) return true;
  // The order stays where it was heard when the song stopped.
  mod->stoppedOrder = sound->position.heardOrder(steadyNs());
  cAudioLock lock(sound->device);
  sound->playing.store(nullptr, std::memory_order_release);
  return true;
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* mod) {
  if (mod == nullptr) return fail(FMOD_ERR_INVALID_PARAM);
  if (sound) FMUSIC_StopSong(mod);
  delete mod;
  return true;
}
