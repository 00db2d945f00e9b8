// The handler registry: the chain in registration order from its head, the registration line, and
// first-match lookups.
#include "chunk_handlers.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The head is itself a handler with id 0, so looking up 0 returns the head and not a null pointer.
// An id without a handler gives null.
TEST(ChunkRegistry, TheChainRunsFromTheHeadInRegistrationOrder) {
  std::vector<std::int32_t> ids;
  for (const cChunkHandler* h = &chunkRegistry; h != nullptr; h = h->next) ids.push_back(h->id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0x0000, 0x4D4D, 0x0002, 0x3D3D, 0x3D3E, 0x4000, 0x4100, 0x4110, 0x4120,
                                            0xAFFF, 0xA000, 0x4140, 0xA300, 0xA200}));
  EXPECT_EQ(findChunkHandler(chunkRegistry, 0), &chunkRegistry);
  EXPECT_EQ(findChunkHandler(chunkRegistry, 0xB000), nullptr);
}

TEST(ChunkRegistry, RegisteringPrintsTheIdInHexAndAppendsWithoutCheckingDuplicates) {
  // A separate head keeps the two duplicates out of the global chunkRegistry, whose exact contents
  // the test above checks.
  cChunkHandler head;
  cChunkHandler first;
  cChunkHandler second;
  first.id = 0xAFFF;
  second.id = 0xAFFF;
  cCoutCapture out;
  registerChunkHandler(head, &first);
  registerChunkHandler(head, &second);
  // std::hex stays set on a stream until it is changed, so this 10 would print as "a" if
  // registering left it on.
  std::cout << 10 << std::endl;  // back to decimal afterwards
  EXPECT_EQ(out.text(), "Registering hander for chunk id: 0xafff\nRegistering hander for chunk id: 0xafff\n10\n");
  EXPECT_EQ(head.next, &first);
  EXPECT_EQ(first.next, &second);
  // Both handlers are in the chain, but a lookup stops at the earlier one.
  EXPECT_EQ(findChunkHandler(head, 0xAFFF), &first);
}

}  // namespace
