// A temporary file of the tool's own, made with mkstemp (closed on exec) in $TMPDIR (/tmp when unset), so that no file
// of the user's is ever written in its place. It is removed when the object goes, when the process
// ends through exit(), and on SIGINT, SIGTERM, SIGHUP or SIGQUIT, after which the signal ends the
// process as it would have (the exit status says which signal).
#pragma once

#include <string>

class cTempFile {
 public:
  // `stem` starts the file's name; six random characters follow it.
  explicit cTempFile(const std::string& stem);
  ~cTempFile();
  cTempFile(const cTempFile&) = delete;
  cTempFile& operator=(const cTempFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }
  // The open descriptor; the object keeps it and closes it. -1 when it could not be made.
  int fd() const { return fd_; }

 private:
  std::string path_;
  std::string error_;
  int fd_ = -1;
  int slot_ = -1;
};
