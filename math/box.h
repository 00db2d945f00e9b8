// Axis-aligned cubes centred on the origin of the current modelview matrix, in immediate mode.
// Both drawers send the same 24 vertices (six faces, counter-clockwise seen from outside for a
// positive edge), one primitive per box; they change nothing but the current normal and texture
// coordinate, which are (-1, 0, 0) and (0, 1) afterwards. The first face (z = +h) sets neither
// and takes whatever is current. An edge of exactly 0 makes no GL call.
#pragma once

void drawBox(double edge);         // GL_QUADS
void drawBoxOutline(double edge);  // the same vertices as one GL_LINE_LOOP
