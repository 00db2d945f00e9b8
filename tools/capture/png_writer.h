// PNG files from 8-bit RGB pixels, rows top first (as readRgb gives them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height pixels; false with the reason in `error` when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error);
