// Prints the show's figures: per scene frame time, start-up phases, the music's decoding cost and
// the peak memory of a full show, each the median of several runs with the spread of the runs.
//   bench [-C dir] [-n runs] [-f frames] [-r rate] [-s changes]
// dir holds Data/ (the current directory by default); runs: how many measuring runs (5); frames:
// frames drawn per scene and run (120), spread evenly over the scene's stretch of the song; rate:
// frames a second of the full show run for its peak memory (2); changes: order changes measured on
// each sound server, PulseAudio and PipeWire, both started here (20; 0 leaves the servers out).
#include "bench_stats.h"
#include "child_process.h"
#include "reports.h"
#include "scene_spans.h"
#include "sound_rows.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* usage = "usage: bench [-C dir] [-n runs] [-f frames] [-r rate] [-s changes]";

struct cOptions {
  std::string dir;
  int runs = 5;
  int frames = 120;
  double showRate = 2.0;
  int soundChanges = 20;
};

// Takes only a whole decimal number from low to high and leaves value alone otherwise. A number
// too big for long comes back from strtol as the largest or smallest long, which the range test
// refuses.
bool parseCount(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || n < low || n > high) return false;
  value = static_cast<int>(n);
  return true;
}

bool parseOptions(int argc, char** argv, cOptions& out) {
  // Options come in pairs of name and value, hence the step of two. A name without a value is
  // refused, and a repeated option overrides the earlier one.
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    if (option == "-C") {
      out.dir = argv[i + 1];
    } else if (option == "-n") {
      if (!parseCount(argv[i + 1], 1, 100, out.runs)) return false;
    } else if (option == "-f") {
      if (!parseCount(argv[i + 1], 1, 100000, out.frames)) return false;
    } else if (option == "-s") {
      if (!parseCount(argv[i + 1], 0, 100, out.soundChanges)) return false;
    } else if (option == "-r") {
      char* end = nullptr;
      out.showRate = std::strtod(argv[i + 1], &end);
      // Written as a negated range so that NaN is refused too, since its comparisons are false.
      // Empty text converts to 0 and fails the lower bound.
      if (*end != '\0' || !(out.showRate >= 0.01 && out.showRate <= 1000.0)) return false;
    } else {
      return false;
    }
  }
  return true;
}

std::string cpuModel() {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line)) {
    // Adding 2 skips the colon and the space after it.
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown CPU";
}

std::string loadAverage() {
  std::ifstream load("/proc/loadavg");
  std::string one, five;
  load >> one >> five;
  return one + " " + five;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  return 1;
}

std::string pad(const std::string& text, std::size_t width) {
  // Text as wide as its column or wider still gets one space, so that neighbouring columns don't
  // run together.
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

int main(int argc, char** argv) {
  cOptions options;
  if (!parseOptions(argc, argv, options)) {
    std::fprintf(stderr, "%s\n", usage);
    return 2;
  }
  if (!options.dir.empty()) {
    std::error_code code;
    std::filesystem::current_path(options.dir, code);
    if (code) return fail("cannot enter " + options.dir + ": " + code.message());
  }
  // Has to follow the directory change, because the path is relative. The children inherit the
  // directory and so find the same Data/.
  if (!std::filesystem::exists("Data/mus.xm")) return fail("no Data/mus.xm in " + std::filesystem::current_path().string());
  // Without a sound device the start-up would fail; the dummy driver decodes as a device would.
  std::vector<std::string> environment;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // A driver already set in the environment stays in force, as runChild passes this process's
  // variables on.
  if (driver == nullptr) environment.emplace_back("SDL_AUDIODRIVER=dummy");
  const std::string audio = driver == nullptr ? "dummy" : driver;
  // Read before the first run, so that the bench's own work doesn't count in it.
  const std::string load = loadAverage();
  // The measuring program lies next to this one.
  std::error_code noLink;
  // The link gives this program's full path whatever the directory was changed to. If it can't be
  // read, here stays empty and the helper programs are looked for in the current directory.
  const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe", noLink).parent_path();
  const std::string measurer = (here / "bench-measure").string();

  const std::vector<cSceneGroup>& groups = sceneGroups();
  std::string renderer;
  // Per scene, per figure (median, p95, max), the value of each run.
  std::vector<std::vector<double>> medians(groups.size()), p95s(groups.size()), maxes(groups.size());
  std::vector<double> processMs, glMs, soundMs, scenesMs, firstMs, totalMs, peakMb, decodePercent;
  double songSeconds = 0.0, decodeSeconds = 0.0;
  // Each round makes one frames run, one show run and one decoding, adding one value to each list.
  // The tables are printed after the last round, so a failure in between ends the bench without
  // them. Progress goes to stderr, which keeps the standard output for the figures.
  for (int run = 1; run <= options.runs; ++run) {
    std::fprintf(stderr, "bench: run %d of %d\n", run, options.runs);
    const cChildRun frames = runChild(measurer, {framesMode, std::to_string(options.frames)}, environment, reportFd);
    if (!frames.ok) return fail(frames.error);
    cFramesReport framesReport;
    if (!parseFramesReport(frames.report, groups.size(), framesReport)) return fail("unreadable frame report");
    renderer = framesReport.renderer;
    // The measuring program numbers its scene lines by the same sceneGroups list, so g means the
    // same scene on both sides.
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const cFrameFigures f = frameFigures(framesReport.sceneMs[g]);
      medians[g].push_back(f.median);
      p95s[g].push_back(f.p95);
      maxes[g].push_back(f.max);
    }

    char rate[16];
    // The rate travels as text with up to six significant digits: 2.0 is passed as "2".
    std::snprintf(rate, sizeof rate, "%g", options.showRate);
    const cChildRun show = runChild(measurer, {showMode, rate}, environment, reportFd);
    if (!show.ok) return fail(show.error);
    cShowReport phases;
    if (!parseShowReport(show.report, phases)) return fail("unreadable start-up report");
    // Subtracts while still in whole nanoseconds, then converts: 1,500,000 ns become 1.5 ms.
    const auto ms = [](long long from, long long to) { return static_cast<double>(to - from) / 1e6; };
    // The first phase starts on the parent's clock reading and ends on the child's, which works
    // because CLOCK_MONOTONIC is shared by the processes of one machine. The phases join end to
    // end, so within one run the five add up to the total; their medians over several runs need
    // not.
    processMs.push_back(ms(show.spawnedNs, phases.mainNs));
    glMs.push_back(ms(phases.mainNs, phases.glNs));
    soundMs.push_back(ms(phases.glNs, phases.soundNs));
    scenesMs.push_back(ms(phases.soundNs, phases.scenesNs));
    firstMs.push_back(ms(phases.scenesNs, phases.firstFrameNs));
    totalMs.push_back(ms(show.spawnedNs, phases.firstFrameNs));
    // Linux gives ru_maxrss in kilobytes, so 1024 turns it into megabytes. The peak covers the
    // child's whole life, start-up included.
    peakMb.push_back(static_cast<double>(show.peakResidentKb) / 1024.0);

    cDecodeCost cost;
    std::string error;
    if (!measureDecoding(cost, error)) return fail(error);
    // CPU time against playing time: 0.6 s of CPU for a 120 s song is 0.5 %. The percentages are
    // collected per run, while the two totals are overwritten and end up holding the last run's.
    decodePercent.push_back(100.0 * cost.cpuSeconds / cost.songSeconds);
    songSeconds = cost.songSeconds;
    decodeSeconds = cost.cpuSeconds;
  }

  char host[256] = "?";
  gethostname(host, sizeof host);
  std::printf("Machine: %s, %ld cores online, %s; load average %s (1 and 5 min) at the start\n", cpuModel().c_str(),
              sysconf(_SC_NPROCESSORS_ONLN), renderer.c_str(), load.c_str());
  std::printf("Figures: median of %d runs, (lowest-highest run) after it\n\n", options.runs);

  std::printf("Frame time per scene, ms: 800x600 EGL framebuffer, glFinish per frame, %d frames a run spread over each scene's orders\n",
              options.frames);
  std::printf("%s%s%s%s%s%s\n", pad("scene", 26).c_str(), pad("orders", 8).c_str(), pad("median", 20).c_str(),
              pad("p95", 20).c_str(), pad("max", 22).c_str(), "fps at median / p95");
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Spreads over the runs' own figures, not over all frames pooled: the p95 column shows the
    // median of the runs' 95th percentiles.
    const cSpread m = spreadOf(medians[g]), p = spreadOf(p95s[g]), x = spreadOf(maxes[g]);
    // A group of one order prints as "19", a longer one as "20-23".
    const std::string orders = groups[g].firstOrder == groups[g].lastOrder
                                   ? std::to_string(groups[g].firstOrder)
                                   : std::to_string(groups[g].firstOrder) + "-" + std::to_string(groups[g].lastOrder);
    // The frame rates are the reciprocals of the median columns: 4 ms at the median gives 250.
    std::printf("%s%s%s%s%s%.0f / %.0f\n", pad(groups[g].name, 26).c_str(), pad(orders, 8).c_str(),
                pad(formatSpread(m, 2), 20).c_str(), pad(formatSpread(p, 2), 20).c_str(), pad(formatSpread(x, 1), 22).c_str(),
                1000.0 / m.median, 1000.0 / p.median);
  }

  std::printf("\nStart-up, ms (off-screen: the EGL framebuffer stands in for the window; SDL audio driver %s)\n", audio.c_str());
  // The rows refer to the lists without copying them, and the printing order is the order of this
  // table.
  const struct {
    const char* name;
    const std::vector<double>& values;
  } phases[] = {
      {"process start (loading, static objects)", processMs},
      {"window and GL", glMs},
      {"sound start (device, song loaded)", soundMs},
      {"scene initialisation (files, textures, lists)", scenesMs},
      {"first frame (song start, draw, glFinish)", firstMs},
      {"total: start to first frame", totalMs},
  };
  for (const auto& phase : phases) std::printf("  %s%s\n", pad(phase.name, 48).c_str(), formatSpread(spreadOf(phase.values), 1).c_str());

  std::printf("\nMusic decoding: %s %% of one core (%.1f s of song decoded in %.3f s of CPU, last run)\n",
              formatSpread(spreadOf(decodePercent), 3).c_str(), songSeconds, decodeSeconds);
  std::printf("Peak resident memory of a full show (off-screen, %g frames a second through every order): %s MB\n", options.showRate,
              formatSpread(spreadOf(peakMb), 1).c_str());
  if (options.soundChanges > 0) printSoundRows((here / "bench-sound").string(), options.soundChanges);
  return 0;
}
