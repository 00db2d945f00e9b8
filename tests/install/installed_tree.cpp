/*
 * Finds the single built package, unpacks it on first request into a temporary directory that
 * lives until exit, and runs an installed capture tool to get a frame. Failures come back as empty
 * strings or an empty frame, so callers must check before using a result.
 */
#include "installed_tree.h"

#include "run_command.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// dir_ is set as soon as the directory exists, root_ only after dpkg-deb succeeds, so a failed
// unpacking is still cleaned up but reported as empty.
class cUnpacked {
 public:
  cUnpacked() {
    const std::string deb = packageFile();
    if (deb.empty()) return;
    // mkdtemp overwrites the six X's in place, hence a modifiable string.
    std::string pattern = (fs::temp_directory_path() / "designdemo-root-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    if (runCommand("dpkg-deb -x " + shellQuote(deb) + " " + shellQuote(dir_)).status == 0) root_ = dir_;
  }
  ~cUnpacked() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  cUnpacked(const cUnpacked&) = delete;
  cUnpacked& operator=(const cUnpacked&) = delete;
  const std::string& root() const { return root_; }

 private:
  std::string dir_;
  std::string root_;
};

}  // namespace

std::string packageFile() {
  std::string found;
  std::error_code error;
  // With the error code, an unreadable directory yields no entries instead of throwing.
  for (const auto& entry : fs::directory_iterator(INSTALL_PACKAGE_DIR, error)) {
    if (entry.path().extension() != ".deb") continue;
    if (!found.empty()) return {};
    found = entry.path().string();
  }
  return found;
}

const std::string& unpackedRoot() {
  // Built once, on the first call; a failure is not retried.
  static const cUnpacked unpacked;
  return unpacked.root();
}

std::string installedPrefix() { return INSTALL_PREFIX_DIR; }

cFrame capturedTitleCard(const std::string& prefix, const std::string& scratchDir, std::string& error) {
  const std::string file = scratchDir + "/title-card.png";
  const cCommandResult run = runCommand(shellQuote(prefix + "/games/designdemo-capture") + " -C " +
                                        shellQuote(prefix + "/share/games/designdemo") + " 0 0 " + shellQuote(file) +
                                        " 2>&1");
  cFrame frame = run.status == 0 ? readFrame(file) : cFrame{};
  if (frame.rgb.empty()) error = "the installed capture tool drew no title card (status " +
                                 std::to_string(run.status) + "):\n" + run.output;
  return frame;
}
