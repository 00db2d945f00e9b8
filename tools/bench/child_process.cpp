/*
 * Starts a program with its output discarded, collects what it writes on one agreed descriptor,
 * then takes its exit status and peak memory. The pipe is drained to its end before the child is
 * waited for, so a long report can't block the child on a full pipe. The result is ok only for
 * exit status 0; the other ways out leave a message in error.
 */
#include "child_process.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

cChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, int reportFd) {
  cChildRun run;
  int ends[2];
  // O_CLOEXEC keeps both pipe ends out of the started program, which gets only the copy made on
  // reportFd.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    run.error = std::string("no pipe: ") + std::strerror(errno);
    return run;
  }
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = environment;
  // The inherited variables come after the given ones, so a lookup that takes the first match, as
  // glibc's getenv does, finds the given value.
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], reportFd);
  pid_t pid = -1;
  run.spawnedNs = monotonicNs();
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end, or the read loop below would never see end of file.
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    run.error = "cannot start " + program + ": " + std::strerror(spawned);
    return run;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.report.append(buffer, static_cast<std::size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.peakResidentKb = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // A child ended by a signal is reported as 128 plus its number, so signal 9 reads as status
    // 137.
    run.error = program + " " + args[1] + " failed (status " +
                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ")";
    return run;
  }
  run.ok = true;
  return run;
}
