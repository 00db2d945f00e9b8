/*
 * Turns the text lines of the measuring program back into numbers, and times the decoding of the
 * song in the calling thread. The parsers fill `out` as they read, so its content counts only when
 * they return true.
 */
#include "reports.h"

#include "song_clock.h"

#include <ctime>
#include <sstream>

bool parseFramesReport(const std::string& report, std::size_t scenes, cFramesReport& out) {
  out = {};
  out.sceneMs.resize(scenes);
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("renderer ", 0) == 0) {
      out.renderer = line.substr(9);
      continue;
    }
    std::istringstream words(line);
    std::string word;
    std::size_t scene = 0;
    // The index is checked before use, so it can't reach past sceneMs. A second line for the same
    // scene adds to its times.
    if (!(words >> word >> scene) || word != "scene" || scene >= scenes) return false;
    double ms = 0.0;
    while (words >> ms) out.sceneMs[scene].push_back(ms);
  }
  for (const auto& times : out.sceneMs) {
    if (times.empty()) return false;
  }
  return true;
}

bool parseShowReport(const std::string& report, cShowReport& out) {
  std::istringstream words(report);
  std::string word;
  return static_cast<bool>(words >> word >> out.mainNs >> out.glNs >> out.soundNs >> out.scenesNs >> out.firstFrameNs) &&
         word == "startup";
}

bool measureDecoding(cDecodeCost& out, std::string& error) {
  timespec before{}, after{};
  // Counts only this thread's CPU time, so waiting and other programs don't lengthen the figure.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
  cSongClock song;
  const bool ok = song.load("Data/mus.xm", error);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
  if (!ok) return false;
  // The nanosecond part may be negative: from 1.9 s to 2.1 s is 1 - 0.8 = 0.2.
  out.cpuSeconds = static_cast<double>(after.tv_sec - before.tv_sec) + static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
  out.songSeconds = song.seconds();
  return true;
}
