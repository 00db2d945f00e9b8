// The screen's monitor layout as RandR reports it to a client of the test: each active output's
// mode, position and rotation, the primary output and the screen size. Compared whole, printed
// whole, so that a failing check shows both layouts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct cMonitorState {
  std::string output;
  unsigned width = 0;   // of the mode, unrotated
  unsigned height = 0;
  unsigned long mode = 0;
  int x = 0;
  int y = 0;
  unsigned rotation = 0;
  bool operator==(const cMonitorState&) const = default;
};

struct cScreenLayout {
  int width = 0;
  int height = 0;
  std::string primary;
  std::vector<cMonitorState> monitors;  // the outputs with a CRTC, in the server's order
  bool operator==(const cScreenLayout&) const = default;

  // The monitor of this output; null when it shows nothing.
  const cMonitorState* find(const std::string& output) const;
};

std::ostream& operator<<(std::ostream& out, const cScreenLayout& layout);

// Reads the layout of `display` (":N") on a connection of its own; empty without RandR 1.2.
cScreenLayout readScreenLayout(const std::string& display);

// Runs xrandr on `display` with `arguments`; true when it succeeded.
bool xrandr(const std::string& display, const std::string& arguments);
