/*
 * Locates the show's installed data relative to the running program and words the message for a
 * working folder that has none.
 */
#include "data_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string installedDataFolder() {
  std::error_code code;
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  if (code) return {};
  // Two steps up from the program: /usr/games/designdemo-capture gives /usr, then
  // /usr/share/games/designdemo. The error code overloads report failures without throwing.
  const fs::path data = self.parent_path().parent_path() / "share/games/designdemo";
  return fs::is_directory(data / "Data", code) ? data.string() : std::string();
}

std::string noDataFolderMessage(const std::string& folder, const std::string& installed) {
  const std::string where = installed.empty()
      ? "-C build from the source folder after make build, or -C PREFIX/share/games/designdemo where the show "
        "is installed"
      : "-C \"" + installed + "\" (the installed data), or -C build from the source folder after make build";
  return "no Data/ folder in " + folder + "; point the tool at the show's data with " + where;
}
