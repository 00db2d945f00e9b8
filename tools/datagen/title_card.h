// The first title card paints itself in screen units (800 x 600) on any cairo context: the stored
// picture and the icon are each drawn from it at their own resolution.
#pragma once

#include <cairo.h>

void paintTitleCard(cairo_t* cr);
