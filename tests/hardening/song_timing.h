// When a song reaches an order, by libopenmpt's reckoning (the player the sound layer uses).
#pragma once

#include <string>

// Seconds from the song's start to the start of `order`; negative when the file does not load.
double secondsToOrder(const std::string& songPath, int order);
