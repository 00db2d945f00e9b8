// Which GLX extension, if any, asks the display for one buffer swap per refresh. Without it a
// direct-rendering driver draws as fast as it can, and effects that step once per frame run too fast.
#pragma once

#include <string_view>

typedef struct _XDisplay Display;

enum class eSwapControl { none, ext, mesa, sgi };

// The first of GLX_EXT_swap_control (per drawable), GLX_MESA_swap_control and GLX_SGI_swap_control
// that a space-separated GLX extension string names as a whole word.
eSwapControl chooseSwapControl(std::string_view glxExtensions);

// The extension's name; empty for none.
std::string_view swapControlName(eSwapControl control);

// Asks for one swap per display refresh on `window`, through whichever extension the display's
// GLX offers (after the context was made current); the extension used.
eSwapControl requestSwapInterval(Display* display, int screen, unsigned long window);
