// 3DS files built byte by byte for the loader's tests and the fuzz seeds: little-endian fields and
// chunks whose length is worked out from their contents (or given, for the malformed ones).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using tBytes = std::vector<std::uint8_t>;

tBytes u16(std::uint16_t value);
tBytes u32(std::uint32_t value);
tBytes f32(float value);
// The characters and their NUL.
tBytes name(const std::string& text);
tBytes cat(std::initializer_list<tBytes> parts);

// A chunk: id, length of the whole, then the parts (own data first, then sub-chunks).
tBytes chunk(std::uint16_t id, std::initializer_list<tBytes> parts = {});
// A chunk header with a length of your choosing, followed by the parts.
tBytes chunkWithLength(std::uint16_t id, std::int32_t length, std::initializer_list<tBytes> parts = {});

using tPoint = std::array<float, 3>;
using tCorners = std::array<std::uint16_t, 3>;
using tUv = std::array<float, 2>;

// The own data of a vertex, face and mapping list (count, entries); face flags are 0.
tBytes vertexData(const std::vector<tPoint>& points);
tBytes faceData(const std::vector<tCorners>& faces);
tBytes mappingData(const std::vector<tUv>& coordinates);

// An object block named `object` holding one triangular mesh with these sub-chunks.
tBytes objectBlock(const std::string& object, std::initializer_list<tBytes> meshChunks);
// A material block with a name and, unless empty, a texture map naming a file.
tBytes materialBlock(const std::string& material, const std::string& textureFile);
// A main chunk holding a version chunk (3) and an editor chunk with these sub-chunks.
tBytes modelFile(std::initializer_list<tBytes> editorChunks);

// The well-formed example: one object "Box" with three vertices and one face.
tBytes boxFile();
