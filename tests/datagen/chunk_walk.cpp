/*
 * Parses a 3DS byte buffer into a tree of nodes by recursive descent and flattens such a tree into
 * a list of ids. A chunk starts with a 6-byte header, a 16-bit id and a 32-bit length that counts
 * the header too; its own data, if its id has some, is stepped over first, and the rest up to its
 * end is read as children. A failure sets the error where it is found and ends the whole walk,
 * leaving the tree partly filled.
 */
#include "chunk_walk.h"

#include <cstring>

namespace {

// Little-endian: the bytes 34 12 give 0x1234. The caller must have checked that the bytes exist.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

bool walk(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t limit, cChunkNode& node, std::string& error) {
  if (at + 6 > limit) {
    error = "chunk header past the end of its parent";
    return false;
  }
  node.id = static_cast<std::uint16_t>(le(b, at, 2));
  node.length = le(b, at + 2, 4);
  const std::size_t end = at + node.length;
  // The minimum of 6 also makes the child loop below end, since each child moves it on.
  if (node.length < 6 || end > limit) {
    error = "chunk length does not fit its parent";
    return false;
  }
  std::size_t data = at + 6;
  const auto readName = [&]() -> bool {
    const void* nul = std::memchr(&b[data], 0, end - data);
    if (!nul) return false;
    const std::size_t n = static_cast<const std::uint8_t*>(nul) - &b[data];
    node.name.assign(reinterpret_cast<const char*>(&b[data]), n);
    data += n + 1;
    return true;
  };
  const auto readList = [&](std::size_t entryBytes) -> bool {
    if (data + 2 > end) return false;
    node.count = static_cast<int>(le(b, data, 2));
    // Three vertices of 12 bytes move this on by 2 + 36 = 38 bytes.
    data += 2 + entryBytes * node.count;
    return data <= end;
  };
  bool ok = true;
  switch (node.id) {
    case 0x0002:
    case 0x3D3E: data += 4; ok = data <= end; break;
    case 0x4000:
    case 0xA000:
    case 0xA300: ok = readName(); break;
    case 0x4110: ok = readList(12); break;
    case 0x4140: ok = readList(8); break;
    case 0x4120: ok = readList(8); break;
    default: break;  // containers: everything is sub-chunks
  }
  if (!ok) {
    error = "own data of a chunk runs past its end";
    return false;
  }
  while (data < end) {
    cChunkNode child;
    if (!walk(b, data, end, child, error)) return false;
    data += child.length;
    node.children.push_back(std::move(child));
  }
  return true;
}

void collect(const cChunkNode& node, std::vector<std::uint16_t>& ids) {
  ids.push_back(node.id);
  for (const cChunkNode& child : node.children) collect(child, ids);
}

}  // namespace

bool walkChunks(const std::vector<std::uint8_t>& bytes, cChunkNode& root, std::string& error) {
  if (!walk(bytes, 0, bytes.size(), root, error)) return false;
  if (root.length != bytes.size()) {
    error = "bytes after the top-level chunk";
    return false;
  }
  return true;
}

std::vector<std::uint16_t> chunkIds(const cChunkNode& root) {
  std::vector<std::uint16_t> ids;
  collect(root, ids);
  return ids;
}
