// The program's icon: the mill wheel of the first title card, cut square and drawn at the icon's own
// size (not scaled down from the stored picture), written as a PNG file.
#pragma once

#include <filesystem>

// The part of the title card the icon shows, in screen units (the card is 800 x 600).
struct cIconCrop {
  double left, top, side;
};
inline constexpr cIconCrop iconCrop{250, 75, 300};

// Writes a size x size PNG. Throws std::runtime_error naming the file when it cannot.
void writeIcon(int size, const std::filesystem::path& file);
