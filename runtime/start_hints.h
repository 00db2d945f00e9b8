// The lines on standard error that follow a failed start's own message and say what to do instead.
#pragma once

#include <string>

// After "Error initializing output device.": how to watch without a sound device.
std::string noSoundDeviceHint();
// After "File not found" for a data file: the file, the folder it was looked for in, and the two
// ways to start the show with its data.
std::string missingDataHint(const std::string& file, const std::string& folder);
