/*
 * Hands command strings to the shell, either collecting their standard output through a pipe or
 * leaving their streams alone, and quotes words for such strings.
 */
#include "run_command.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

cCommandResult runCommand(const std::string& command) {
  cCommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  // Only after the read loop has met end of file: closing earlier could end a command still
  // writing by SIGPIPE.
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

int runShell(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status != -1 && WIFSIGNALED(status) && (WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGQUIT)) {
    std::raise(WTERMSIG(status));
  }
  return status;
}

std::string shellQuote(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    // Nothing can be escaped inside single quotes, so the quoting closes, adds \' and reopens:
    // it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}
