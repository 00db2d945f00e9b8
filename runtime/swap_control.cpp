/*
 * Picks a swap-control extension by searching the GLX extension string for each candidate's name
 * in order of preference, without touching the display.
 */
#include "swap_control.h"

namespace {

// A bare find would also accept a longer name: in "GLX_EXT_swap_control_tear" the match ends
// before '_', so it is rejected and the search resumes one character on.
bool namesExtension(std::string_view list, std::string_view name) {
  for (std::size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
    const bool startsWord = at == 0 || list[at - 1] == ' ';
    const std::size_t end = at + name.size();
    const bool endsWord = end == list.size() || list[end] == ' ';
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

eSwapControl chooseSwapControl(std::string_view glxExtensions) {
  for (eSwapControl control : {eSwapControl::ext, eSwapControl::mesa, eSwapControl::sgi}) {
    if (namesExtension(glxExtensions, swapControlName(control))) return control;
  }
  return eSwapControl::none;
}

std::string_view swapControlName(eSwapControl control) {
  switch (control) {
    case eSwapControl::ext:
      return "GLX_EXT_swap_control";
    case eSwapControl::mesa:
      return "GLX_MESA_swap_control";
    case eSwapControl::sgi:
      return "GLX_SGI_swap_control";
    case eSwapControl::none:
      break;
  }
  return {};
}
