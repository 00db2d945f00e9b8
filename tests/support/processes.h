// Processes seen through /proc: their state, and the ones that carry a mark in their environment.
// A fixture marks what it starts so that it finds every process that came of it, however far it
// went: its own session, a daemon's double fork, a service a bus started.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The state letter of /proc/<pid>/stat ('R', 'S', 'Z', ...) and the parent; state 0 when gone.
std::pair<char, int> processState(const std::filesystem::path& proc);
// "pid (name)", for messages.
std::string describeProcess(int pid);

// The live processes (zombies left out) whose environment at start held `entry` ("NAME=value").
std::vector<int> processesWith(const std::string& entry);
// Ends every live process that carries `entry`: SIGTERM, then SIGKILL to those left after graceMs,
// then up to a second for them to go. Returns what carried it before the first signal.
std::vector<int> endProcessesWith(const std::string& entry, int graceMs);
