/*
 * Makes uniquely named folders under the temporary directory and removes them again unless a mount
 * lies below. Failing to make one throws, while failing to remove one comes back as text for the
 * caller to report. The class at the end points TMPDIR at such a folder, so folders made here
 * during its life land inside it.
 */
#include "scratch_folder.h"

#include "mounts.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

std::string makeScratchFolder(const std::string& prefix, bool ownerOnly) {
  // mkdtemp: a name no other thread or process has, in a folder only its owner may enter.
  std::string folder = (fs::temp_directory_path() / (prefix + "-" + std::to_string(getpid()) + "-XXXXXX")).string();
  if (mkdtemp(folder.data()) == nullptr) {
    throw fs::filesystem_error("cannot make a scratch folder", folder, std::error_code(errno, std::generic_category()));
  }
  // mkdtemp creates the folder with mode 0700; the added bits make it 0755.
  if (!ownerOnly) {
    fs::permissions(folder, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec, fs::perm_options::add);
  }
  return folder;
}

bool keepAsked(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0' && std::string(value) != "0";
}

std::string removeScratchFolder(const std::string& folder) {
  if (folder.empty()) return {};
  // Removing would go on into a live mount (gvfs's reaches the user's shares): it stays instead.
  if (const std::vector<cMount> mounts = mountsUnder(folder); !mounts.empty()) {
    return folder + " is kept: " + mounts.front().path + " is mounted";
  }
  std::error_code error;
  fs::remove_all(folder, error);
  std::error_code statError;
  // The folder's absence decides, not remove_all's error, which only explains why something is
  // left.
  if (fs::symlink_status(folder, statError).type() == fs::file_type::not_found) return {};
  return folder + " is still there" + (error ? " (" + error.message() + ")" : "");
}

std::string logTail(const std::string& path, int lines) {
  std::ifstream in(path);
  std::deque<std::string> last;
  for (std::string line; std::getline(in, line);) {
    last.push_back(line);
    // At most `lines` stay in memory: with 20, a log of 25 loses its first five. A file that
    // cannot be opened reads as empty.
    if (static_cast<int>(last.size()) > lines) last.pop_front();
  }
  std::string text = path + (last.empty() ? " (empty)" : ":");
  for (const std::string& line : last) text += "\n  " + line;
  return text;
}

cTempForChildren::cTempForChildren() : folder_(makeScratchFolder("children", true)) {
  const char* tmpdir = std::getenv("TMPDIR");
  hadTmpdir_ = tmpdir != nullptr;
  // Copied before setenv, which may invalidate the pointer getenv returned. The flag keeps an
  // unset TMPDIR apart from an empty one.
  if (hadTmpdir_) saved_ = tmpdir;
  setenv("TMPDIR", folder_.c_str(), 1);
}

cTempForChildren::~cTempForChildren() {
  if (hadTmpdir_) {
    setenv("TMPDIR", saved_.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  removeScratchFolder(folder_);
}
