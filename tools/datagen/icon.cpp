/*
 * Paints the whole title card on a canvas whose view covers only the crop square.
 */
#include "icon.h"

#include <stdexcept>

#include "canvas.h"
#include "title_card.h"

void writeIcon(int size, const std::filesystem::path& file) {
  if (size <= 0) throw std::runtime_error("icon size must be positive");
  const cCanvas canvas(size, size, iconCrop.side, iconCrop.side);
  // Moves the crop's corner (250, 75) to the origin.
  cairo_translate(canvas.cr(), -iconCrop.left, -iconCrop.top);
  paintTitleCard(canvas.cr());
  canvas.writePng(file);
}
