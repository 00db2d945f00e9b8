/*
 * Builds the advice for a failed start as whole strings, each ending in a newline; printing them
 * is left to the caller.
 */
#include "start_hints.h"

std::string noSoundDeviceHint() {
  return "designdemo: no sound device could be opened; to watch without sound, start it with --no-sound "
         "(from the source folder: make run ARGS=--no-sound)\n";
}

std::string missingDataHint(const std::string& file, const std::string& folder) {
  return "designdemo: no " + file + " in " + folder +
         "; start the show with its data through the installed designdemo command, or with make run in "
         "the source folder\n";
}
