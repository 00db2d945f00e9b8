/*
 * Finds the file for an eFont, loads it on first use and sets it on a context together with
 * options for unhinted text. The FreeType library and the loaded faces are kept in static
 * variables inside faceOf.
 */
#include "fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <stdexcept>
#include <string>

#ifndef DATAGEN_FONT_DIR
#define DATAGEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

const char* fileOf(eFont font) {
  switch (font) {
    case eFont::sans: return "DejaVuSans.ttf";
    case eFont::sansBold: return "DejaVuSans-Bold.ttf";
    case eFont::sansLight: return "DejaVuSans-ExtraLight.ttf";
    case eFont::condensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case eFont::serifItalic: return "DejaVuSerif-Italic.ttf";
  }
  // Reached only by a value that is not one of the enumerators.
  return "DejaVuSans.ttf";
}

cairo_font_face_t* faceOf(eFont font) {
  // If the start-up throws, the static stays uninitialised and the next call tries again.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType cannot start");
    return lib;
  }();
  // Indexed by the enumerator's value, so the size must grow with eFont.
  static std::array<cairo_font_face_t*, 5> faces{};
  // A reference to the slot, so the assignment below fills the cache.
  cairo_font_face_t*& face = faces[static_cast<std::size_t>(font)];
  if (face) return face;

  const std::string path = std::string(DATAGEN_FONT_DIR) + "/" + fileOf(font);
  FT_Face ftFace = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &ftFace) != 0)
    throw std::runtime_error("cannot read the font " + path + " (Debian package fonts-dejavu-core)");
  // The cairo face uses ftFace without owning it, so ftFace must stay open.
  face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  return face;
}

}  // namespace

void useFont(cairo_t* cr, eFont font, double size) {
  cairo_set_font_face(cr, faceOf(font));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // Keeps glyph advances from being rounded to whole pixels.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}
