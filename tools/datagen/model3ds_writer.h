// Writes 3D Studio (.3ds) files holding only the chunks our loader reads: main 0x4D4D with version
// 0x0002 and editor 0x3D3D; in the editor the mesh version 0x3D3E, material blocks 0xAFFF (name 0xA000,
// texture map 0xA200 with its file name 0xA300) and object blocks 0x4000 (name, then triangular mesh
// 0x4100 with vertex list 0x4110, mapping list 0x4140 and face list 0x4120). Little-endian throughout.
// Coordinates are the file's own: z is up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct cMeshVertex {
  float x = 0, y = 0, z = 0;  // z up
  float u = 0, v = 0;
};

struct cMesh {
  std::string name;
  std::vector<cMeshVertex> vertices;
  std::vector<std::array<std::uint16_t, 3>> faces;  // 0-based vertex indices, counter-clockwise seen from outside
};

struct cMaterialDesc {
  std::string name;
  std::string textureFile;  // opened as is, relative to the working directory: "Data/x.bmp"
};

struct cModel3ds {
  std::vector<cMaterialDesc> materials;
  std::vector<cMesh> meshes;
};

// Lists hold at most 65535 entries (counts are unsigned 16-bit); throws
// std::invalid_argument for a mesh beyond that or with a face index out of range.
std::vector<std::uint8_t> encode3ds(const cModel3ds& model);
