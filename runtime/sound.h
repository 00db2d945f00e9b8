// The music player: a small sound-library interface over libopenmpt (decoding) and SDL2 (output).
// Call order: FSOUND_Init, FMUSIC_LoadSong, FMUSIC_PlaySong, FMUSIC_GetOrder..., FMUSIC_StopSong,
// FMUSIC_FreeSong, FSOUND_Close. Every call comes from the main thread; decoding runs on SDL's audio
// thread. Failures return false or null and leave a code for FSOUND_GetError, numbered as the table of
// soundErrorText.
#pragma once

struct FMUSIC_MODULE;

// Error codes; the numbering is fixed by soundErrorText's table.
enum : int {
  FMOD_ERR_NONE = 0,
  FMOD_ERR_BUSY = 1,
  FMOD_ERR_UNINITIALIZED = 2,
  FMOD_ERR_INIT = 3,
  FMOD_ERR_FILE_NOTFOUND = 9,
  FMOD_ERR_FILE_FORMAT = 10,
  FMOD_ERR_FILE_BAD = 11,
  FMOD_ERR_MEMORY = 12,
  FMOD_ERR_INVALID_PARAM = 14,
};

// The version this layer reports, and the lowest one the demo accepts.
inline constexpr float soundLibraryVersion = 3.6f;
inline constexpr float requiredSoundVersion = 3.6f;

float FSOUND_GetVersion();
// Before FSOUND_Init: true to open no sound device. SDL's dummy driver then takes the samples at a
// device's pace, so the song's clock and its orders run as when heard, and nothing is heard.
void setSilentSoundOutput(bool silent);
// Opens the default output device at mixrate Hz, stereo; channels and flags are accepted and unused.
bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned int flags);
int FSOUND_GetError();
void FSOUND_Close();

// Loads a module from a path; null on failure. The song loops from its restart position.
FMUSIC_MODULE* FMUSIC_LoadSong(const char* name);
// Starts the song from order 0.
bool FMUSIC_PlaySong(FMUSIC_MODULE* mod);
// The pattern-order index being heard now (output latency taken off); 0 before the song starts.
int FMUSIC_GetOrder(FMUSIC_MODULE* mod);
bool FMUSIC_StopSong(FMUSIC_MODULE* mod);
bool FMUSIC_FreeSong(FMUSIC_MODULE* mod);

// For measuring (bench-sound): the output latency FMUSIC_GetOrder takes off and the device's buffer,
// in frames (0 before FSOUND_Init), and another latency to take off from the next FMUSIC_PlaySong.
int soundLatencyFrames();
int soundBufferFrames();
void setSoundLatencyFrames(int frames);

// What FMUSIC_GetOrder writes on standard error, once, when the output device has gone away
// mid-song; the song then runs on silently at the device's pace.
inline constexpr const char* deviceLostMessage = "Sound device lost: the show goes on without sound.";

// The message for an error code; never null, never to be freed.
const char* soundErrorText(int errcode);

// The version check of start-up: true when the version is new enough, else prints the message.
bool checkSoundVersion(float version);
