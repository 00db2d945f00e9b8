// libFuzzer entry for the sound layer: the input is the song file. It is loaded with
// FMUSIC_LoadSong, played for a few device buffers, polled and freed. A failed load must leave an
// error code of the load's own (file, format or memory), never "no error".
//
// The layer's source is compiled into this file so the fuzzer can reach its audio callback: the
// device (SDL's dummy driver) stays paused and the callback runs here, on the fuzzer's thread, so
// each input decodes the same way every time.
#include "../../runtime/sound.cpp"

#include "fuzz_support.h"

#include <cstdlib>

namespace {

constexpr int renderedBuffers = 4;
volatile int sink;

void startSound() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!FSOUND_Init(44100, 64, 2)) std::abort();
  SDL_PauseAudioDevice(sound->device, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static cInputFile file;
  static const bool started = (discardStandardOutput(), startSound(), true);
  (void)started;

  file.write(data, size);
  FMUSIC_MODULE* song = FMUSIC_LoadSong(file.path());
  if (song == nullptr) {
    const int code = FSOUND_GetError();
    if (code != FMOD_ERR_FILE_FORMAT && code != FMOD_ERR_FILE_BAD && code != FMOD_ERR_MEMORY) __builtin_trap();
    return 0;
  }
  FMUSIC_PlaySong(song);
  std::int16_t buffer[2 * requestedBufferFrames];
  for (int i = 0; i < renderedBuffers; ++i) {
    cAudioLock lock(sound->device);
    renderAudio(sound.get(), reinterpret_cast<Uint8*>(buffer), sizeof buffer);
  }
  sink = FMUSIC_GetOrder(song);
  FMUSIC_StopSong(song);
  FMUSIC_FreeSong(song);
  return 0;
}
