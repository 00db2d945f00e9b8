// The DejaVu faces the pictures are set in, read from their files through FreeType, so the pictures
// do not depend on which fonts fontconfig would pick. The faces are loaded once and live for the
// process: cairo's font caches may hold them until exit.
#pragma once

#include <cairo.h>

enum class eFont { sans, sansBold, sansLight, condensedBold, serifItalic };

// Selects the face at `size` (in drawing units) on the context, without hinting, so glyphs scale
// exactly with the canvas. Throws std::runtime_error when a font file cannot be read.
void useFont(cairo_t* cr, eFont font, double size);
