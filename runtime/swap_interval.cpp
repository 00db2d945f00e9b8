// Asking GLX for the swap interval the choice names.
#include "swap_control.h"

#include <GL/glx.h>

// One swap per display refresh, through whichever extension the display offers.
eSwapControl requestSwapInterval(Display* display, int screen, unsigned long window) {
  const char* extensions = glXQueryExtensionsString(display, screen);
  const eSwapControl control = chooseSwapControl(extensions != nullptr ? extensions : "");
  const auto address = [](const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };
  switch (control) {
    case eSwapControl::ext:
      if (auto set = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(address("glXSwapIntervalEXT"))) {
        set(display, window, 1);
      }
      break;
    case eSwapControl::mesa:
      if (auto set = reinterpret_cast<int (*)(unsigned)>(address("glXSwapIntervalMESA"))) set(1);
      break;
    case eSwapControl::sgi:
      if (auto set = reinterpret_cast<int (*)(int)>(address("glXSwapIntervalSGI"))) set(1);
      break;
    case eSwapControl::none:
      break;
  }
  return control;
}
