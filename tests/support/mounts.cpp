#include "mounts.h"

#include "run_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>

namespace {

// mountinfo writes blanks, tabs, newlines and backslashes in paths as \ooo.
std::string unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                       field.substr(i + 1, 3).find_first_not_of("01234567") == std::string::npos;
    if (octal) {
      out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool under(const std::string& path, const std::string& folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

bool listed(const std::string& path) {
  for (const cMount& mount : mountsUnder(path)) {
    if (mount.path == path) return true;
  }
  return false;
}

}  // namespace

std::vector<cMount> mountsUnder(const std::string& folder) {
  // mountinfo names the real path; the folder may be reached through a link ($TMPDIR).
  std::error_code error;
  std::string base = std::filesystem::weakly_canonical(folder, error).string();
  if (error) base = folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::vector<cMount> found;
  std::ifstream info("/proc/self/mountinfo");
  for (std::string line; std::getline(info, line);) {
    // id parent major:minor root mount-point options [optional fields...] - type source options
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    std::string field;
    while (fields >> field && field != "-") {
    }
    std::string type;
    fields >> type;
    const std::string path = unescape(point);
    if (under(path, base)) found.push_back({path, type});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const cMount& a, const cMount& b) { return a.path.size() > b.path.size(); });
  return found;
}

bool detachMount(const std::string& path) {
  if (umount2(path.c_str(), MNT_DETACH | UMOUNT_NOFOLLOW) != 0) {
    // Without CAP_SYS_ADMIN only the setuid helper may take a user's FUSE mount away.
    for (const char* helper : {"fusermount3", "fusermount"}) {
      if (runCommand(std::string(helper) + " -u -z " + shellQuote(path) + " >/dev/null 2>&1").status == 0) break;
    }
  }
  return !listed(path);
}
