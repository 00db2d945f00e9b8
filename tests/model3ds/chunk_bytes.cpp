/*
 * Builds 3DS data from the inside out: the number and text helpers make fields, cat joins them,
 * and chunk puts a header in front of a finished body. Because a body is complete before its
 * header is written, nested chunks get correct lengths without going back to patch them. The list
 * and block builders at the end combine these pieces into whole files.
 */
#include "chunk_bytes.h"

#include <bit>

// Low byte first: 0x4100 becomes 00 41. The cast drops the bits above the lowest eight.
tBytes u16(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

tBytes u32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// Stores the bit pattern of the float, not its rounded value: 1.0f becomes 00 00 80 3F.
tBytes f32(float value) { return u32(std::bit_cast<std::uint32_t>(value)); }

tBytes name(const std::string& text) {
  tBytes out(text.begin(), text.end());
  out.push_back(0);
  return out;
}

tBytes cat(std::initializer_list<tBytes> parts) {
  tBytes out;
  for (const tBytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The length is written as given and never compared with the parts; -1 becomes FF FF FF FF.
tBytes chunkWithLength(std::uint16_t id, std::int32_t length, std::initializer_list<tBytes> parts) {
  return cat({u16(id), u32(static_cast<std::uint32_t>(length)), cat(parts)});
}

tBytes chunk(std::uint16_t id, std::initializer_list<tBytes> parts) {
  const tBytes body = cat(parts);
  // The length includes its own header, 2 bytes of id and 4 of length, so a chunk holding one u32
  // has length 10.
  return cat({u16(id), u32(static_cast<std::uint32_t>(body.size() + 6)), body});
}

tBytes vertexData(const std::vector<tPoint>& points) {
  // The count field has 16 bits, so a list of more than 65535 entries would get a count that has
  // wrapped.
  tBytes out = u16(static_cast<std::uint16_t>(points.size()));
  for (const tPoint& p : points)
    for (float c : p) out = cat({out, f32(c)});
  return out;
}

tBytes faceData(const std::vector<tCorners>& faces) {
  tBytes out = u16(static_cast<std::uint16_t>(faces.size()));
  // Each face takes 8 bytes: three corner indices, counted from 0, and the flags.
  for (const tCorners& f : faces) out = cat({out, u16(f[0]), u16(f[1]), u16(f[2]), u16(0)});
  return out;
}

tBytes mappingData(const std::vector<tUv>& coordinates) {
  tBytes out = u16(static_cast<std::uint16_t>(coordinates.size()));
  for (const tUv& uv : coordinates) out = cat({out, f32(uv[0]), f32(uv[1])});
  return out;
}

tBytes objectBlock(const std::string& object, std::initializer_list<tBytes> meshChunks) {
  return chunk(0x4000, {name(object), chunk(0x4100, meshChunks)});
}

tBytes materialBlock(const std::string& material, const std::string& textureFile) {
  if (textureFile.empty()) return chunk(0xAFFF, {chunk(0xA000, {name(material)})});
  return chunk(0xAFFF, {chunk(0xA000, {name(material)}), chunk(0xA200, {chunk(0xA300, {name(textureFile)})})});
}

tBytes modelFile(std::initializer_list<tBytes> editorChunks) {
  return chunk(0x4D4D, {chunk(0x0002, {u32(3)}), chunk(0x3D3D, editorChunks)});
}

tBytes boxFile() {
  return modelFile({objectBlock("Box", {chunk(0x4110, {vertexData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})}),
                                        chunk(0x4120, {faceData({{0, 1, 2}})})})});
}
