// datagen <folder>: writes the show's default data into <folder>/Data/.
// datagen --icon <size> <file.png>: writes the program's icon, size x size pixels.
// datagen --help: the usage text, nothing written. Any other word starting with '-' is refused, so
// that a mistyped option never becomes a folder (./-name names one that starts with '-').
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "datagen.h"
#include "icon.h"

namespace {

constexpr const char* usage =
    "usage: datagen <folder>              (writes <folder>/Data/)\n"
    "       datagen --icon <size> <file>  (writes the icon as a PNG file)\n"
    "       datagen --help\n";

int writeIconFile(const std::string& size, const char* file) {
  std::size_t used = 0;
  int pixels = 0;
  try {
    pixels = std::stoi(size, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != size.size() || pixels < 1 || pixels > 4096) {
    std::cerr << "datagen: icon size must be a number of pixels from 1 to 4096, not " << size << "\n";
    return 2;
  }
  writeIcon(pixels, file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool icon = argc == 4 && std::string_view(argv[1]) == "--icon";
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (!icon && (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0')) {
    std::cerr << usage;
    return 2;
  }
  try {
    if (icon) return writeIconFile(argv[2], argv[3]);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<cDataFile> files = makeDataFiles();
    const cWriteReport report = writeDataFiles(argv[1], files);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& path : report.kept) std::cout << "datagen: keeping your own " << path << "\n";
    std::cout << "datagen: " << report.written.size() << " files in " << (std::filesystem::path(argv[1]) / "Data").string()
              << " (" << seconds << " s)" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "datagen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
