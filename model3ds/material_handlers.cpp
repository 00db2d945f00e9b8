// The handlers of a material's name and of its first texture map's file name.
#include "chunk_handlers.h"

#include <iostream>

std::int32_t cMaterialNameChunkHandler::handleChunk(cChunkStream& in, cLevel& level) {
  std::cout << "  MaterialNameChunk" << std::endl;
  const std::string name = in.readName();
  if (!in.good()) return -1;
  std::cout << "  Material name: " << name << std::endl;
  if (level.library.addMaterial(name) == -1) {
    std::cout << "ERROR" << std::endl;
    return -1;
  }
  return static_cast<std::int32_t>(name.size()) + 1;
}

std::int32_t cMaterialTextureFilenameChunkHandler::handleChunk(cChunkStream& in, cLevel& level) {
  std::cout << "   TextureFilenameChunk" << std::endl;
  // Not checked: after a failed read this goes on with what was read, and the chunk reader reports
  // the failure at the next chunk header.
  const std::string name = in.readName();
  std::cout << "Filename: " << name << std::endl;
  std::cout << "Attempting load..." << std::endl;
  std::cout << (level.library.loadTexture(name) == -1 ? "Error" : "OK") << std::endl;
  return static_cast<std::int32_t>(name.size()) + 1;
}
