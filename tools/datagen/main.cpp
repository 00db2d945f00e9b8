// datagen <folder>: writes the show's default data into <folder>/Data/.
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>

#include "datagen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: datagen <folder>   (writes <folder>/Data/)\n";
    return 2;
  }
  try {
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
