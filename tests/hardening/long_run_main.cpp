// long_run DESIGNDEMO DATAGEN [SECONDS [INTERVAL]]
// The show on the generated data under the dummy Xorg for SECONDS (600; after its three minutes
// the final picture loops), its resident memory and open descriptors sampled every INTERVAL
// seconds (10). Prints the samples and how far each grew after the first minute and after the
// three minutes of the song (from then on the final picture loops), then quits with Escape.
// Status 1 when the program ends early, exits with other than 0 or leaves the video mode switched;
// growth is a figure to read, not a verdict: Mesa grows once when a scene is first drawn.
#include "show_under_xorg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct cSample {
  long seconds;
  long residentKb;
  long descriptors;
};

void printGrowth(const char* what, const std::vector<cSample>& samples, long cSample::*value, long after) {
  const auto settled =
      std::find_if(samples.begin(), samples.end(), [after](const cSample& s) { return s.seconds >= after; });
  if (settled == samples.end()) return;
  long highest = (*settled).*value;
  for (auto it = settled; it != samples.end(); ++it) highest = std::max(highest, (*it).*value);
  std::printf("%s: %ld at %ld s, %ld at the end, highest since %ld: growth %ld\n", what, (*settled).*value,
              settled->seconds, samples.back().*value, highest, highest - (*settled).*value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: long_run DESIGNDEMO DATAGEN [SECONDS [INTERVAL]]\n");
    return 2;
  }
  const long seconds = argc > 3 ? std::stol(argv[3]) : 600;
  const long interval = argc > 4 ? std::stol(argv[4]) : 10;

  cShowUnderXorg show(argv[1], argv[2], std::nullopt);
  if (!show.error().empty()) {
    std::fprintf(stderr, "long_run: %s\n", show.error().c_str());
    return 1;
  }
  std::printf("| time (s) | resident memory (kB) | open descriptors |\n|---:|---:|---:|\n");
  std::vector<cSample> samples;
  const auto start = std::chrono::steady_clock::now();
  for (long t = 0; t <= seconds; t += interval) {
    std::this_thread::sleep_until(start + std::chrono::seconds(t));
    if (show.demo().wait(0) != -1) {
      std::fprintf(stderr, "long_run: the program ended after %ld s\n%s", t, show.demo().output().c_str());
      return 1;
    }
    samples.push_back({t, residentKb(show.pid()), openDescriptors(show.pid())});
    std::printf("| %ld | %ld | %ld |\n", t, samples.back().residentKb, samples.back().descriptors);
    std::fflush(stdout);
  }
  for (long after : {60, 180}) {
    printGrowth("resident memory (kB)", samples, &cSample::residentKb, after);
    printGrowth("open descriptors", samples, &cSample::descriptors, after);
  }

  const int status = show.quit(30000);
  const bool modeBack = show.desktopModeBack();
  std::printf("exit status %d, desktop mode %s\n", status, modeBack ? "restored" : "NOT restored");
  return status == 0 && modeBack ? 0 : 1;
}
