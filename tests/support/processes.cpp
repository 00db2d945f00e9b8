#include "processes.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The fields after "pid (comm)" in /proc/<pid>/stat; empty when the process is gone. comm may
// hold blanks and parentheses, so the last ')' ends it.
std::string statFields(const fs::path& proc, std::string* comm = nullptr) {
  std::ifstream stat(proc / "stat");
  std::string text;
  if (!std::getline(stat, text)) return {};
  const auto open = text.find('(');
  const auto close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  if (comm != nullptr) *comm = text.substr(open + 1, close - open - 1);
  return text.substr(close + 1);
}

// Sends `signal` to each process that still carries the mark; false when none does.
bool signalMarked(const std::string& entry, int signal) {
  const std::vector<int> pids = processesWith(entry);
  for (int pid : pids) ::kill(pid, signal);
  return !pids.empty();
}

bool waitUntilNoneCarries(const std::string& entry, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!processesWith(entry).empty()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace

std::pair<char, int> processState(const fs::path& proc) {
  std::istringstream rest(statFields(proc));
  char state = 0;
  int ppid = 0;
  rest >> state >> ppid;
  return {state, ppid};
}

std::string describeProcess(int pid) {
  std::string comm;
  statFields("/proc/" + std::to_string(pid), &comm);
  return std::to_string(pid) + " (" + comm + ")";
}

std::vector<int> processesWith(const std::string& entry) {
  std::vector<int> found;
  std::error_code error;
  for (const auto& process : fs::directory_iterator("/proc", error)) {
    const std::string name = process.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ(process.path() / "environ", std::ios::binary);
    std::string variable;
    while (std::getline(environ, variable, '\0')) {
      if (variable == entry) {
        const char state = processState(process.path()).first;
        if (state != 0 && state != 'Z' && state != 'X') found.push_back(std::stoi(name));
        break;
      }
    }
  }
  return found;
}

std::vector<int> endProcessesWith(const std::string& entry, int graceMs) {
  // Looked up again before each signal, so a number that was given to another process meanwhile
  // gets nothing.
  const std::vector<int> found = processesWith(entry);
  if (found.empty()) return found;
  signalMarked(entry, SIGTERM);
  if (!waitUntilNoneCarries(entry, graceMs) && signalMarked(entry, SIGKILL)) waitUntilNoneCarries(entry, 1000);
  return found;
}
