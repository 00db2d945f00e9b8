/*
 * Picks one of three ends for the process: the guardian's life, a printed answer with exit code 0
 * or 2, or the show, whose result becomes the exit code.
 */
#include "command_line.h"
#include "demo.h"
#include "guardian.h"
#include "show.h"
#include "sound.h"
#include "window.h"

#include <iostream>

int main(int argc, char** argv) {
  if (isGuardianCall(argc, argv)) runGuardian();
  // Skips the program's name; with argc 0 the range is empty instead of starting past its end.
  const cCommandLine line = parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (line.action) {
    case cCommandLine::eAction::help:
      std::cout << usageText() << std::flush;
      return 0;
    case cCommandLine::eAction::version:
      std::cout << versionText() << std::flush;
      return 0;
    case cCommandLine::eAction::usageError:
      std::cerr << "designdemo: " << line.error << "\n" << usageText() << std::flush;
      return 2;
    case cCommandLine::eAction::run:
      break;
  }
  // Only a run makes the show's objects: their lines are its first output, and no answer's.
  constructShow();
  allowModeSwitch(line.modeSwitch);
  // Set before the sound starts, because FSOUND_Init reads it when choosing the audio driver.
  setSilentSoundOutput(!line.sound);
  return runDemo(!line.windowed);
}
