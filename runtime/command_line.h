// The program's command line: what it asks for, read without touching anything, and the texts
// that answer --help, --version and a mistake.
#pragma once

#include <string>
#include <vector>

struct cCommandLine {
  enum class eAction { run, help, version, usageError };
  eAction action = eAction::run;
  bool windowed = false;    // --window: start in a window; F1 still toggles
  bool modeSwitch = true;   // --no-mode-switch: fullscreen at the monitor's own size, mode left alone
  bool sound = true;        // --no-sound: the song's clock without an output device, nothing heard
  std::string error;        // usageError: what was wrong, one line without a newline
};

// Reads the arguments after the program's name. Any argument that is not one of the options makes
// the line an error, whatever else it holds; otherwise --help wins over --version, and both over
// running.
cCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The options, one a line, ending with a newline.
std::string usageText();
// "designdemo 1.0.0" and a newline, from the project's version.
std::string versionText();
