// The thirteen handlers that give the chunk reader its knowledge of 3DS: object names, triangle
// meshes (vertices, faces, texture coordinates), material names and the file names of materials'
// first texture maps. Each class has one global instance (defined with the show's other globals);
// its constructor sets the id and registers it with chunkRegistry, printing one line. Their
// progress lines on standard output are indented to sketch the chunk tree.
//
// Mesh data go to the level's current object, the one whose object block is being read. A list's
// count is an unsigned 16-bit value, as the format has it (up to 65535 entries); a count whose
// entries would not fit in what the chunk's length leaves fails the chunk with -1 before anything
// of it is stored.
#pragma once

#include "chunk_reader.h"

#include <cstdint>
// The handlers print as they are constructed, before main: including <iostream> makes the standard
// streams ready ahead of every handler defined in a file that includes this header.
#include <iostream>

// Sets the handler's id and appends it to chunkRegistry, with its registration line.
inline void registerAs(cChunkHandler& handler, std::int32_t chunkId) {
  handler.id = chunkId;
  registerChunkHandler(chunkRegistry, &handler);
}

// Chunks that hold only sub-chunks: the handler prints one line and consumes nothing.
class cMainChunkHandler : public cChunkHandler {
 public:
  cMainChunkHandler() { registerAs(*this, 0x4D4D); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
class cEditorChunkHandler : public cChunkHandler {
 public:
  cEditorChunkHandler() { registerAs(*this, 0x3D3D); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
class cTriangularMeshChunkHandler : public cChunkHandler {
 public:
  cTriangularMeshChunkHandler() { registerAs(*this, 0x4100); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
class cMaterialBlockChunkHandler : public cChunkHandler {
 public:
  cMaterialBlockChunkHandler() { registerAs(*this, 0xAFFF); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
class cMaterialTexture1ChunkHandler : public cChunkHandler {
 public:
  cMaterialTexture1ChunkHandler() { registerAs(*this, 0xA200); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};

// A 4-byte version number, printed in hex.
class cVersionChunkHandler : public cChunkHandler {
 public:
  cVersionChunkHandler() { registerAs(*this, 0x0002); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
class cMeshVersionChunkHandler : public cChunkHandler {
 public:
  cMeshVersionChunkHandler() { registerAs(*this, 0x3D3E); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};

// The object's name; appends an empty mesh object under it, which becomes the current object.
class cObjectBlockChunkHandler : public cChunkHandler {
 public:
  cObjectBlockChunkHandler() { registerAs(*this, 0x4000); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
// Count, then x, y, z floats per vertex; stored as (x, z, y).
class cVertexListChunkHandler : public cChunkHandler {
 public:
  cVertexListChunkHandler() { registerAs(*this, 0x4110); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
// Count, then 0-based vertex indices a, b, c and a flags word per face.
class cFaceListChunkHandler : public cChunkHandler {
 public:
  cFaceListChunkHandler() { registerAs(*this, 0x4120); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
// Count, then u, v floats for vertex 1, 2, ...
class cMappingCoordinatesListChunkHandler : public cChunkHandler {
 public:
  cMappingCoordinatesListChunkHandler() { registerAs(*this, 0x4140); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};

// A material's name; adds a default material under it.
class cMaterialNameChunkHandler : public cChunkHandler {
 public:
  cMaterialNameChunkHandler() { registerAs(*this, 0xA000); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
// A texture map's file name; loads that BMP into the library unless it is there already.
class cMaterialTextureFilenameChunkHandler : public cChunkHandler {
 public:
  cMaterialTextureFilenameChunkHandler() { registerAs(*this, 0xA300); }
  std::int32_t handleChunk(cChunkStream& in, cLevel& level) override;
};
