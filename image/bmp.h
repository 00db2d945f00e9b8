// Reader for uncompressed 24-bit Windows bitmaps, with the 40-byte (or longer) info header or the
// old 12-byte OS/2 1.x one.
#pragma once

#include "raster_data.h"

#include <memory>

// Reads the file into a new record with its pixels in red, green, blue order, bottom row first
// (top-down files are reordered), rows unpadded. Prints "Loading: " and the file name, the header's
// width and height, and one line per failure to standard output. Null on any failure, a compressed
// file among them.
std::unique_ptr<cRasterData> loadBMP(const char* filename);
