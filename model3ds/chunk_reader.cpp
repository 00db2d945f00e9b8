#include "chunk_reader.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <vector>

constinit cChunkHandler chunkRegistry;

std::int32_t cChunkHandler::handleChunk(cChunkStream&, cLevel&) {
  std::cout << "DummyChunk" << std::endl;
  return 0;
}

void registerChunkHandler(cChunkHandler& head, cChunkHandler* handler) {
  std::cout << "Registering hander for chunk id: 0x" << std::hex << handler->id << std::dec << std::endl;
  cChunkHandler* last = &head;
  while (last->next != nullptr) last = last->next;
  last->next = handler;
}

cChunkHandler* findChunkHandler(cChunkHandler& head, std::int32_t id) {
  for (cChunkHandler* handler = &head; handler != nullptr; handler = handler->next)
    if (handler->id == id) return handler;
  return nullptr;
}

namespace {

std::int32_t readChunkAt(cChunkStream& in, cLevel& level, int depth) {
  if (depth >= maxChunkDepth) {
    std::cout << "Chunks nested deeper than " << maxChunkDepth << std::endl;
    return -1;
  }
  const std::size_t start = in.position();
  const std::int32_t id = in.readU16();
  const std::int32_t length = in.readI32();
  if (!in.good()) {
    std::cout << (in.eof() ? "EOF" : "Failed to read from file") << std::endl;
    return -1;
  }
  // A length inside the header would have the reader step back or stand still.
  if (length < 6) {
    std::cout << "Chunk id 0x" << std::hex << id << std::dec << " has length " << length
              << ", shorter than its header" << std::endl;
    return -1;
  }

  cChunkHandler* handler = findChunkHandler(chunkRegistry, id);
  if (handler == nullptr) {
    in.skip(static_cast<std::size_t>(length) - 6);
    return in.good() ? length : -1;
  }

  in.setChunkEnd(start + static_cast<std::size_t>(length));
  const std::int32_t used = handler->handleChunk(in, level);
  if (used == -1) return -1;
  // 64 bits: inconsistent chunks can report more than their length, and parents add it up.
  std::int64_t consumed = 6 + static_cast<std::int64_t>(used);
  while (consumed < length) {
    const std::int32_t sub = readChunkAt(in, level, depth + 1);
    if (sub == -1) return -1;
    consumed += sub;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(consumed, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t readChunk(cChunkStream& in, cLevel& level) { return readChunkAt(in, level, 0); }

int load3ds(const char* filename, cLevel& level) {
  std::ifstream file(filename, std::ios::binary);
  if (!file) {
    std::cout << filename << " does not exist" << std::endl;
    return -1;
  }
  std::cout << filename << " exists, Starting to load" << std::endl;
  // Read whole: handlers can then check counts against their chunk, and the walk only ever moves
  // forward through memory. A read error ends the data where it happened, which reads as "EOF".
  std::vector<std::uint8_t> bytes;
  char block[65536];
  while (file.read(block, sizeof block) || file.gcount() > 0)
    bytes.insert(bytes.end(), block, block + file.gcount());
  file.close();

  cChunkStream in(bytes);
  readChunk(in, level);
  return 0;
}
