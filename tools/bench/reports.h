// What the measuring runs report (see measure_main.cpp), and the music's decoding cost, measured in
// the bench itself.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The measuring program's two modes, and the file descriptor it reports on.
inline constexpr const char* framesMode = "frames";
inline constexpr const char* showMode = "show";
inline constexpr int reportFd = 3;

// frames: "renderer <GL_RENDERER>", then per scene group "scene <index> <ms> <ms> ...".
struct cFramesReport {
  std::string renderer;
  std::vector<std::vector<double>> sceneMs;  // per scene group, every frame's time
};
// False unless every one of the `scenes` groups has at least one frame.
bool parseFramesReport(const std::string& report, std::size_t scenes, cFramesReport& out);

// show: "startup <main> <gl> <sound> <scenes> <first frame>", moments on CLOCK_MONOTONIC in
// nanoseconds: main entered, GL ready, sound started, scenes initialised, first frame finished.
struct cShowReport {
  long long mainNs = 0, glNs = 0, soundNs = 0, scenesNs = 0, firstFrameNs = 0;
};
bool parseShowReport(const std::string& report, cShowReport& out);

// CPU time of decoding Data/mus.xm once as the sound layer does, and the song's length.
struct cDecodeCost {
  double cpuSeconds = 0.0;
  double songSeconds = 0.0;
};
bool measureDecoding(cDecodeCost& out, std::string& error);
