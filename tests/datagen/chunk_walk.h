// A 3DS chunk walker for tests, written from the format description rather than from our writer:
// it knows how much own data each chunk of the subset carries and reads everything after it as
// sub-chunks, checking that every length adds up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cChunkNode {
  std::uint16_t id = 0;
  std::uint32_t length = 0;
  std::string name;           // object, material or texture file name
  int count = -1;             // vertex, mapping or face count
  std::vector<cChunkNode> children;
};

// Walks one top-level chunk starting at byte 0. Returns false with `error` set when a length does
// not fit its parent, a chunk's own data runs past its end, or bytes follow the top-level chunk.
bool walkChunks(const std::vector<std::uint8_t>& bytes, cChunkNode& root, std::string& error);

// Every chunk id in the tree, depth first.
std::vector<std::uint16_t> chunkIds(const cChunkNode& root);
