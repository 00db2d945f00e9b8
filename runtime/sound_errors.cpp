/*
 * Turns the sound layer's error codes into text and gates start-up on its version. The texts are
 * string literals, so the pointers handed out stay valid for the whole run.
 */
#include "sound.h"

#include <array>
#include <cstdio>

namespace {

// A text's position is its code: "File not found" is entry 9, FMOD_ERR_FILE_NOTFOUND. Dropping an
// entry shifts the later codes and leaves a null pointer in the last slot, since the size stays
// 19.
constexpr std::array<const char*, 19> errorTexts = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
    "Required Mediaplayer codec is not installed",
};

}  // namespace

const char* soundErrorText(int errcode) {
  // Compared as unsigned, so negative codes land on "Unknown error".
  const auto index = static_cast<unsigned>(errcode);
  return index < errorTexts.size() ? errorTexts[index] : "Unknown error";
}

bool checkSoundVersion(float version) {
  // An equal version passes; a lower one is told 3.60, as %.02f prints two decimals.
  if (version < requiredSoundVersion) {
    std::printf("Error : You are using the wrong DLL version!  You should be using FMOD %.02f\n",
                static_cast<double>(requiredSoundVersion));
    return false;
  }
  return true;
}
