/*
 * Prints a comparison of order timing for two sound servers. For PulseAudio and then PipeWire,
 * printSoundRows constructs a server, runs the measurer program against it through measure, once
 * in each of two modes, and turns both results into text with figure. A failed run travels as a
 * message in cOffsets, so one bad figure or one absent server does not stop the rest of the table.
 */
#include "sound_rows.h"

#include "bench_stats.h"
#include "child_process.h"
#include "reports.h"
#include "sound_server.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

struct cOffsets {
  std::string driver;
  double latencyMs = 0.0;
  double startMs = 0.0;
  std::vector<double> offsetsMs;
  std::string error;
};

cOffsets measure(const std::string& measurer, const cSoundServer& server, const char* mode, int changes) {
  cOffsets out;
  const cChildRun run = runChild(measurer, {std::to_string(changes), mode}, server.clientEnvironment(), reportFd);
  if (!run.ok) {
    out.error = run.error;
    return out;
  }
  std::istringstream in(run.report);
  std::string word;
  in >> word >> out.driver >> out.latencyMs >> out.startMs;
  for (double ms = 0; in >> ms;) out.offsetsMs.push_back(ms);
  // The loop above ends at the first token that is not a number, so a truncated or garbled report
  // shows up here as a wrong count.
  if (word != "sound" || static_cast<int>(out.offsetsMs.size()) != changes) out.error = "unreadable report";
  return out;
}

std::string figure(const cOffsets& o) {
  // The error must be tested first: a failed run may hold no offsets, and the minimum and maximum
  // below are dereferenced without a check.
  if (!o.error.empty()) return "failed: " + o.error;
  char text[96];
  std::snprintf(text, sizeof text, "%.1f ms off: %+.1f (%+.1f to %+.1f)", o.latencyMs, median(o.offsetsMs),
                *std::min_element(o.offsetsMs.begin(), o.offsetsMs.end()),
                *std::max_element(o.offsetsMs.begin(), o.offsetsMs.end()));
  return text;
}

}  // namespace

void printSoundRows(const std::string& measurer, int changes) {
  std::printf("\nOrder reported minus order heard on a sound server's null-sink monitor, ms (median, lowest to highest of %d "
              "order changes; positive: reported late; a 60 Hz frame is 16.7):\n",
              changes);
  for (const auto kind : {cSoundServer::eKind::pulseAudio, cSoundServer::eKind::pipeWire}) {
    std::fprintf(stderr, "bench: sound offsets on %s\n", kind == cSoundServer::eKind::pulseAudio ? "PulseAudio" : "PipeWire");
    // Lives for one pass of the loop, so this server object is destroyed, also on continue, before
    // the next kind is constructed.
    const cSoundServer server(kind);
    if (!server.ok()) {
      std::printf("  %-12s skipped: %s\n", server.name(), server.error().c_str());
      continue;
    }
    const std::string info = server.pactl("info");
    // Returns what follows "name: " up to the end of that line, or "?" when it is absent. For
    // "Server Name: x" at position 0 the value starts at 0 + 11 + 2 = 13.
    const auto field = [&info](const std::string& name) {
      const auto at = info.find(name + ": ");
      return at == std::string::npos ? std::string("?") : info.substr(at + name.size() + 2, info.find('\n', at) - at - name.size() - 2);
    };
    const std::string version = field("Server Name") + " " + field("Server Version");
    const cOffsets before = measure(measurer, server, "buffer", changes);
    const cOffsets after = measure(measurer, server, "layer", changes);
    std::printf("  %-12s %s, SDL driver %s\n", server.name(), version.c_str(), after.driver.c_str());
    std::printf("    one device buffer taken off  %s\n", figure(before).c_str());
    std::printf("    the layer's figure           %s\n", figure(after).c_str());
    if (after.error.empty()) std::printf("    song start to its first sample heard: %.1f ms\n", after.startMs);
  }
}
