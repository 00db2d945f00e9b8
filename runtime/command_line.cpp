/*
 * Turns the arguments into one cCommandLine and builds the texts for help and version. Switches
 * are stored as they are met, while help, version and error are weighed after the loop, so the
 * order of the arguments does not decide the action. Nothing is printed here.
 */
#include "command_line.h"

cCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  cCommandLine line;
  bool help = false;
  bool version = false;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--window") {
      line.windowed = true;
    } else if (argument == "--no-mode-switch") {
      line.modeSwitch = false;
    } else if (argument == "--no-sound") {
      line.sound = false;
    } else if (line.error.empty()) {
      // Only the first bad argument is reported. rfind from position 0 tests just the start: "-x"
      // gives "unknown option '-x'", while "foo" or an empty argument counts as unexpected.
      line.error = (argument.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") + argument + "'";
    }
  }
  if (!line.error.empty()) {
    line.action = cCommandLine::eAction::usageError;
  } else if (help) {
    line.action = cCommandLine::eAction::help;
  } else if (version) {
    line.action = cCommandLine::eAction::version;
  }
  return line;
}

std::string usageText() {
  return "Usage: designdemo [--window] [--no-mode-switch] [--no-sound]\n"
         "       designdemo --help | --version\n"
         "A real-time audiovisual show for X11, fullscreen at 800x600 until Escape or a mouse button.\n"
         "F1 switches between fullscreen and a window. Data/ is read from the working directory.\n"
         "\n"
         "  --window          start in a window instead of fullscreen\n"
         "  --no-mode-switch  fullscreen at the monitor's own size; the video mode is left alone\n"
         "  --no-sound        run without a sound device: the show keeps the music's time, silently\n"
         "  -h, --help        print this help and exit\n"
         "  --version         print the version and exit\n";
}

std::string versionText() { return std::string("designdemo ") + DESIGNDEMO_VERSION + "\n"; }
