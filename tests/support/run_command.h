// Runs a shell command and returns what it wrote to standard output.
#pragma once

#include <string>
#include <string_view>

struct cCommandResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string output;
};

cCommandResult runCommand(const std::string& command);

// std::system, whose status it returns; but a command that Ctrl-C or Ctrl-\ ended ends this process
// by the same signal too, which system() kept away from it meanwhile.
int runShell(const std::string& command);

// Quotes a path or word for the shell.
std::string shellQuote(std::string_view word);
