#include "expected_outcome.h"

#include <cstdint>

namespace {

std::int32_t int32At(const std::string& bytes, std::size_t at) {
  if (bytes.size() < at + 4) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

// A failure of the sound library: its line ends the output and nothing is loaded.
cExpectedOutcome soundFailure(const char* text) {
  cExpectedOutcome out;
  out.status = 1;
  out.soundError = text;
  return out;
}

cExpectedOutcome song(eDamage damage) {
  switch (damage) {
    case eDamage::missing:
      return soundFailure("File not found");
    case eDamage::empty:
    case eDamage::randomBytes:
      return soundFailure("Unknown file format");
    case eDamage::halved:
      break;  // the order list and the first patterns are all there: the song plays what it has
  }
  return {};
}

cExpectedOutcome picture(const std::string& path, eDamage damage, const std::string& intactHead,
                         const std::string& damagedHead) {
  cExpectedOutcome out;
  std::string block = "Loading: " + path + "\n";
  switch (damage) {
    case eDamage::missing:
    case eDamage::empty:
      block += "Error! not a bitmap \n";
      break;
    case eDamage::halved:
      block += "width: " + std::to_string(int32At(intactHead, 18)) + " height: " +
               std::to_string(int32At(intactHead, 22)) + "\nfel i filen\n";
      break;
    case eDamage::randomBytes:
      block += "Error! not a bitmap " + damagedHead.substr(0, 2) + "\n";
      break;
  }
  out.blocks.push_back(block);
  return out;
}

cExpectedOutcome model(const std::string& path, const std::string& texturePath, eDamage damage) {
  cExpectedOutcome out;
  switch (damage) {
    case eDamage::missing:
      out.blocks.push_back(path + " does not exist\n");
      break;
    case eDamage::empty:
      out.blocks.push_back(path + " exists, Starting to load\nEOF\n");
      break;
    case eDamage::halved:
      // The walk reaches the cut: the reader or the handler it was in says so.
      out.blocks.push_back(path + " exists, Starting to load\n");
      out.endings = {"EOF", "eof", "Failed to read from file"};
      return out;
    case eDamage::randomBytes:
      out.blocks.push_back(path + " exists, Starting to load\n");
      break;
  }
  // The texture's name is inside the model: with no material read, the texture is not read.
  out.absent.push_back("Loading: " + texturePath);
  return out;
}

}  // namespace

cExpectedOutcome expectedOutcome(const cDataFile& file, eDamage damage, const std::string& intactHead,
                                 const std::string& damagedHead) {
  const std::string path = "Data/" + file.name;
  switch (file.kind) {
    case eFileKind::song:
      return song(damage);
    case eFileKind::picture: {
      cExpectedOutcome out = picture(path, damage, intactHead, damagedHead);
      out.absent.push_back("loading " + path + " ok");  // the scene's line for a picture it holds
      return out;
    }
    case eFileKind::texture:
      return picture(path, damage, intactHead, damagedHead);
    case eFileKind::model:
      return model(path, "Data/" + file.texture, damage);
  }
  return {};
}

cExpectedOutcome expectedWithoutSoundDevice() { return soundFailure("Error initializing output device."); }
