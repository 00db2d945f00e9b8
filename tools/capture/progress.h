// The progress line of a long render: frames done, the total and the time left at the pace so far.
#pragma once

#include <cstdint>
#include <string>

// "frame 1200 of 10776, 2:31 left" ("..., done" at the end); the time left is the elapsed time
// scaled by the frames still to come, in minutes and seconds, unknown ("--:--") before the first frame.
std::string progressLine(std::int64_t done, std::int64_t total, double elapsedSeconds);
