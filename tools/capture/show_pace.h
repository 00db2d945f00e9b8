// The show at a fixed frame rate: frame k is drawn at elapsed time k / rate.
#pragma once

#include <cstdint>

inline double showFrameTime(std::int64_t frame, double rate) { return static_cast<double>(frame) / rate; }
// How many frames start before `seconds`: those with k / rate < seconds.
std::int64_t showFrameCount(double seconds, double rate);
// The frame whose time lies nearest to `seconds` (the later one at a tie); 0 for times before 0.
std::int64_t nearestShowFrame(double seconds, double rate);
