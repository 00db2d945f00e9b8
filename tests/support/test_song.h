// A tiny but valid XM module for tests: one channel, one looped square-wave instrument, one note
// per row, so every order is audible. Each order plays its own pattern.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cTestSongShape {
  int orders = 4;
  int restart = 0;   // restart position: where the song loops to after its last order
  int rows = 16;     // rows per pattern
  int speed = 6;     // ticks per row
  int bpm = 125;     // a tick lasts 2.5 / bpm seconds
};

std::vector<std::uint8_t> makeTestSong(const cTestSongShape& shape = {});
// Seconds one order lasts.
double testSongOrderSeconds(const cTestSongShape& shape);
// Writes the song to a file; false when it cannot.
bool writeTestSong(const std::string& path, const cTestSongShape& shape = {});
