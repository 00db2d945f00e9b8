// The real program on the dummy Xorg in a scratch folder holding the generated Data/ (its song
// replaced by a test song when asked), for the long-running measurements: its process id, its
// output, and the end of the run.
#pragma once

#include "demo_process.h"
#include "test_song.h"
#include "x_server.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class cShowUnderXorg {
 public:
  // `launcher`, when given, is run instead of the program with the program's path as its one
  // argument (a shell line such as "valgrind --tool=memcheck").
  cShowUnderXorg(const std::string& program, const std::string& datagen, std::optional<cTestSongShape> song,
                 const std::string& launcher = "");
  ~cShowUnderXorg();
  cShowUnderXorg(const cShowUnderXorg&) = delete;
  cShowUnderXorg& operator=(const cShowUnderXorg&) = delete;

  // Empty when everything started and the show's loop runs; else what went wrong.
  const std::string& error() const { return error_; }
  const std::string& folder() const { return folder_; }
  int pid() const { return pid_; }
  cDemoProcess& demo() { return *demo_; }
  const cXServer& server() const { return server_; }

  // Escape, then the exit status (-1 when it does not end within timeoutMs).
  int quit(int timeoutMs);
  // Whether the server's video mode is its desktop mode again.
  bool desktopModeBack() const;

 private:
  cXServer server_{cXServer::eKind::xorgDummy};
  std::string folder_;
  std::string error_;
  std::unique_ptr<cDemoProcess> demo_;
  int pid_ = -1;
  std::pair<int, int> desktop_;
};

// Resident memory in kB and open descriptors of a process; -1 when it cannot be read.
long residentKb(int pid);
int openDescriptors(int pid);
