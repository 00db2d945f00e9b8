// Runs a shell command and returns what it wrote to standard output.
#pragma once

#include <string>
#include <string_view>

struct cCommandResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string output;
};

cCommandResult runCommand(const std::string& command);

// Quotes a path or word for the shell.
std::string shellQuote(std::string_view word);
