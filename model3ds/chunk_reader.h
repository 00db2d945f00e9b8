// The generic half of the 3DS loader. A file is a tree of chunks: a 2-byte id, a 4-byte signed
// length of the whole chunk (these 6 header bytes, the chunk's own data and its sub-chunks), the
// data, then the sub-chunks, all little-endian. The reader walks the tree depth-first in file order
// and hands each chunk to the handler registered for its id; only the handler knows where its data
// end, which it reports as the number of bytes it consumed. Chunks with no handler are skipped with
// their whole subtree. All messages go to standard output, one flushed line each.
#pragma once

#include "chunk_stream.h"
#include "level.h"

#include <cstdint>

class cChunkHandler {
 public:
  constexpr cChunkHandler() = default;

  // Called just after the chunk's header; returns the bytes of its own data it consumed (the rest of
  // the chunk is read as sub-chunks), or -1 on failure. The base prints "DummyChunk" and consumes
  // nothing.
  virtual std::int32_t handleChunk(cChunkStream& in, cLevel& level);

  std::int32_t id = 0;              // the chunk id served, a 16-bit value
  cChunkHandler* next = nullptr;  // the next handler in the registry chain
};

// The head of the registry chain (id 0, so a chunk with id 0 gets the base behaviour). Constant-
// initialised, so it exists before any handler registers, whatever file the handlers live in.
extern constinit cChunkHandler chunkRegistry;

// Prints "Registering hander for chunk id: 0x" and the handler's id in hex, and appends the handler
// to the end of the chain. Duplicate ids are not checked: the first registered wins lookups.
void registerChunkHandler(cChunkHandler& head, cChunkHandler* handler);
// The first handler in the chain from head with that id, or null.
cChunkHandler* findChunkHandler(cChunkHandler& head, std::int32_t id);

// Reads one chunk with its subtree; the bytes consumed, or -1 (end of data, a read failure, a
// handler's failure, a length below the 6-byte header, or chunks nested deeper than maxChunkDepth).
std::int32_t readChunk(cChunkStream& in, cLevel& level);
inline constexpr int maxChunkDepth = 32;

// Reads the file's first chunk into the level (appending to what it holds). -1 when the file cannot
// be opened, 0 otherwise, whatever the chunks held: what the handlers stored before a failure stays.
int load3ds(const char* filename, cLevel& level);
