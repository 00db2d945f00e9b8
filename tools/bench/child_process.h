// The bench's measuring runs: a program started with its standard output (the show's own lines)
// thrown away and its report read from file descriptor `reportFd`.
#pragma once

#include <string>
#include <vector>

struct cChildRun {
  bool ok = false;
  std::string report;      // what the child wrote on reportFd
  std::string error;       // why it failed
  long peakResidentKb = 0; // ru_maxrss
  long long spawnedNs = 0; // CLOCK_MONOTONIC just before the child was started
};

// Runs `program` with `arguments`, with `environment` added to this process's, and reads its report
// from `reportFd` until it ends.
cChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, int reportFd);

// CLOCK_MONOTONIC in nanoseconds; the same clock in parent and child.
long long monotonicNs();
