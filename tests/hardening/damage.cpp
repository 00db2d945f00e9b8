/*
 * Reads a file whole into memory, changes the bytes there and writes them back over the same path;
 * only removal skips the read.
 */
#include "damage.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace {

bool writeAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

const char* damageName(eDamage damage) {
  switch (damage) {
    case eDamage::missing:
      return "Missing";
    case eDamage::empty:
      return "Empty";
    case eDamage::halved:
      return "Halved";
    case eDamage::randomBytes:
      return "RandomBytes";
  }
  return "?";
}

bool damageFile(const std::string& path, eDamage damage) {
  // A path that is not there gives false; other filesystem errors throw.
  if (damage == eDamage::missing) return std::filesystem::remove(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  switch (damage) {
    case eDamage::empty:
      bytes.clear();
      break;
    case eDamage::halved:
      // Integer division: 7 bytes keep 3, and a single byte leaves an empty file.
      bytes.resize(bytes.size() / 2);
      break;
    case eDamage::randomBytes: {
      // The fixed seed makes the bytes depend on the file's length alone, so runs can be compared.
      std::mt19937 random(9);
      for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
      break;
    }
    case eDamage::missing:
      break;
  }
  return writeAll(path, bytes);
}
