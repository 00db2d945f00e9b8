/*
 * Takes one snapshot of the monitor layout over a short-lived X connection and gives tests the
 * means to search, print and change it. The reader fills a plain value and closes its connection
 * before returning, so a layout stays usable but does not follow later changes; after xrandr() the
 * layout must be read again. A failed connection gives the default, empty layout.
 */
#include "screen_layout.h"

#include "run_command.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

const cMonitorState* cScreenLayout::find(const std::string& output) const {
  for (const auto& m : monitors) {
    if (m.output == output) return &m;
  }
  return nullptr;
}

std::ostream& operator<<(std::ostream& out, const cScreenLayout& layout) {
  out << "screen " << layout.width << "x" << layout.height << ", primary " << layout.primary;
  for (const auto& m : layout.monitors) {
    out << "; " << m.output << " " << m.width << "x" << m.height << " (mode " << m.mode << ") at " << m.x << ","
        << m.y << " rotation " << m.rotation;
  }
  return out;
}

cScreenLayout readScreenLayout(const std::string& display) {
  cScreenLayout layout;
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return layout;
  const Window root = DefaultRootWindow(d);
  // The Current variant returns what the server already knows, without making it probe the outputs
  // again.
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
  if (resources != nullptr) {
    layout.width = DisplayWidth(d, DefaultScreen(d));
    layout.height = DisplayHeight(d, DefaultScreen(d));
    const RROutput primary = XRRGetOutputPrimary(d, root);
    for (int i = 0; i < resources->noutput; ++i) {
      XRROutputInfo* output = XRRGetOutputInfo(d, resources, resources->outputs[i]);
      if (output == nullptr) continue;
      const std::string name(output->name, static_cast<std::size_t>(output->nameLen));
      // Noted before the CRTC is looked at, so a primary output that shows nothing is still named
      // although it gets no entry in monitors.
      if (resources->outputs[i] == primary) layout.primary = name;
      XRRCrtcInfo* crtc = output->crtc != None ? XRRGetCrtcInfo(d, resources, output->crtc) : nullptr;
      if (crtc != nullptr && crtc->mode != None) {
        cMonitorState m;
        m.output = name;
        m.mode = crtc->mode;
        // The size comes from the mode table, not from the CRTC, whose width and height are
        // swapped under a quarter turn.
        for (int k = 0; k < resources->nmode; ++k) {
          if (resources->modes[k].id == crtc->mode) {
            m.width = resources->modes[k].width;
            m.height = resources->modes[k].height;
          }
        }
        m.x = crtc->x;
        m.y = crtc->y;
        m.rotation = crtc->rotation;
        layout.monitors.push_back(m);
      }
      if (crtc != nullptr) XRRFreeCrtcInfo(crtc);
      XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
  }
  XCloseDisplay(d);
  return layout;
}

// Only the display is quoted: the shell must split `arguments` into separate words.
bool xrandr(const std::string& display, const std::string& arguments) {
  return runCommand("xrandr -display " + shellQuote(display) + " " + arguments + " 2>&1").status == 0;
}
