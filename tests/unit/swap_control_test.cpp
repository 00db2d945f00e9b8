// Which swap-control extension the window asks through, from the GLX extension string.
#include "swap_control.h"

#include <gtest/gtest.h>

namespace {

struct cCase {
  const char* extensions;
  eSwapControl expected;
};

// Preference goes by extension, not by place in the string: the row that lists SGI before MESA
// still gives mesa, and EXT wins although it is named third. A plain substring search would fail
// the rows with longer names, while the last row shows that a trailing space does no harm.
TEST(SwapControlChoice, FirstOfEXTMesaSgiNamedAsAWholeWord) {
  const cCase cases[] = {
      {"", eSwapControl::none},
      {"GLX_ARB_create_context GLX_OML_swap_method GLX_SGI_make_current_read", eSwapControl::none},
      {"GLX_SGI_swap_control", eSwapControl::sgi},
      {"GLX_SGI_swap_control GLX_MESA_swap_control", eSwapControl::mesa},
      {"GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control GLX_EXT_swap_control_tear",
       eSwapControl::ext},
      {"GLX_EXT_swap_control", eSwapControl::ext},
      // Longer names that begin or end with one of them are other extensions.
      {"GLX_EXT_swap_control_tear", eSwapControl::none},
      {"GLX_EXT_swap_control_tear GLX_MESA_swap_control", eSwapControl::mesa},
      {"XGLX_SGI_swap_control GLX_SGI_swap_controls", eSwapControl::none},
      {"GLX_ARB_multisample GLX_SGI_swap_control ", eSwapControl::sgi},
  };
  // The quotes in the failure message keep an empty string or a trailing space visible.
  for (const auto& c : cases) EXPECT_EQ(chooseSwapControl(c.extensions), c.expected) << '"' << c.extensions << '"';
}

// none has an empty name, so the result can be tested with empty() before it is printed or looked
// up.
TEST(SwapControlChoice, NamesAreTheExtensions) {
  EXPECT_EQ(swapControlName(eSwapControl::ext), "GLX_EXT_swap_control");
  EXPECT_EQ(swapControlName(eSwapControl::mesa), "GLX_MESA_swap_control");
  EXPECT_EQ(swapControlName(eSwapControl::sgi), "GLX_SGI_swap_control");
  EXPECT_TRUE(swapControlName(eSwapControl::none).empty());
}

}  // namespace
