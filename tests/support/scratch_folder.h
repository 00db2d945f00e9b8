// The folders fixtures make in $TMPDIR (/tmp) for their servers' configuration, logs and runtime
// files, named PREFIX-<pid>-<six random characters>. Each goes with its fixture on every path; KEEP_XSERVER_LOGS=1
// or KEEP_SOUND_SERVER_LOGS=1 keeps them for their logs, and only when asked for by name.
#pragma once

#include <string>

// A new folder of this process's own, readable by its owner only where `ownerOnly`.
std::string makeScratchFolder(const std::string& prefix, bool ownerOnly);
// The variable is set to something other than "" or "0".
bool keepAsked(const char* variable);
// Removes the folder and everything in it, unless something is mounted under it; empty when it is
// gone, else why not.
std::string removeScratchFolder(const std::string& folder);
// The last lines of a log, for an error message that outlives the folder holding the log.
std::string logTail(const std::string& path, int lines = 20);

// Points $TMPDIR at a scratch folder for as long as it lives, then removes the folder and puts
// $TMPDIR back. A death test's child inherits it: what the child's fixtures make there goes with
// this process's scope even when the child ends by _exit, which runs no destructor and no exit
// handler.
class cTempForChildren {
 public:
  cTempForChildren();
  ~cTempForChildren();
  cTempForChildren(const cTempForChildren&) = delete;
  cTempForChildren& operator=(const cTempForChildren&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string saved_;
  bool hadTmpdir_ = false;
};
