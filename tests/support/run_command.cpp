/*
 * Runs a command line through popen's shell and collects its standard output until end of file;
 * the quoting helper keeps a word literal for that shell.
 */
#include "run_command.h"

#include <sys/wait.h>

#include <cstdio>
#include <memory>

cCommandResult runCommand(const std::string& command) {
  cCommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string shellQuote(std::string_view word) {
  std::string quoted = "'";
  // Only the single quote ends a quoted word, so it becomes '\'' : it's turns into 'it'\''s'.
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}
