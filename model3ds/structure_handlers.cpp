// The handlers of chunks that hold only sub-chunks, and the two version numbers.
#include "chunk_handlers.h"

#include <iostream>

namespace {

// Returns 0 as the count of bytes consumed: the handlers that call this leave their stream
// parameter untouched, so the sub-chunks are still there to be read.
std::int32_t announce(const char* line) {
  std::cout << line << std::endl;
  return 0;
}

// Returns 4, the size of the one 32-bit value read, or -1 when the stream failed, in which case
// nothing is printed. The std::dec matters because std::hex sticks to std::cout: without it a
// later 16 would print as 10.
std::int32_t readVersion(cChunkStream& in, const char* title, const char* label) {
  const std::uint32_t version = in.readU32();
  if (!in.good()) return -1;
  std::cout << title << std::endl;
  std::cout << label << std::hex << version << std::dec << std::endl;
  return 4;
}

}  // namespace

std::int32_t cMainChunkHandler::handleChunk(cChunkStream&, cLevel&) { return announce("MainChunk"); }
std::int32_t cEditorChunkHandler::handleChunk(cChunkStream&, cLevel&) { return announce(" EditorChunk"); }
std::int32_t cTriangularMeshChunkHandler::handleChunk(cChunkStream&, cLevel&) {
  return announce("   TriangularMeshChunk");
}
std::int32_t cMaterialBlockChunkHandler::handleChunk(cChunkStream&, cLevel&) {
  return announce("  MaterialBlockChunk");
}
std::int32_t cMaterialTexture1ChunkHandler::handleChunk(cChunkStream&, cLevel&) {
  return announce("   Texturemap1Chunk");
}

std::int32_t cVersionChunkHandler::handleChunk(cChunkStream& in, cLevel&) {
  return readVersion(in, " VersionChunk", " Version: ");
}
std::int32_t cMeshVersionChunkHandler::handleChunk(cChunkStream& in, cLevel&) {
  return readVersion(in, "   MeshVersionChunk", "   MeshVersion: ");
}
