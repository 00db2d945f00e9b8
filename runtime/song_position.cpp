#include "song_position.h"

#include <algorithm>

void cSongPosition::reset(int order, int rate, int latencyFrames, int bufferFrames) {
  rate_.store(rate, std::memory_order_relaxed);
  latencyFrames_.store(latencyFrames, std::memory_order_relaxed);
  bufferFrames_.store(bufferFrames, std::memory_order_relaxed);
  clockSeq_.store(0, std::memory_order_relaxed);
  bufferFrame_.store(0, std::memory_order_relaxed);
  bufferNs_.store(-1, std::memory_order_relaxed);
  starts_[0].frame.store(0, std::memory_order_relaxed);
  starts_[0].order.store(order, std::memory_order_relaxed);
  startCount_.store(1, std::memory_order_release);
}

void cSongPosition::orderStartsAt(std::int64_t frame, int order) {
  const std::uint64_t n = startCount_.load(std::memory_order_relaxed);
  cOrderStart& slot = starts_[n % ringSize];
  slot.frame.store(frame, std::memory_order_relaxed);
  slot.order.store(order, std::memory_order_relaxed);
  startCount_.store(n + 1, std::memory_order_release);
}

void cSongPosition::bufferStarts(std::int64_t frame, std::int64_t nowNs) {
  const std::uint32_t seq = clockSeq_.load(std::memory_order_relaxed);
  clockSeq_.store(seq + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  bufferFrame_.store(frame, std::memory_order_relaxed);
  bufferNs_.store(nowNs, std::memory_order_relaxed);
  clockSeq_.store(seq + 2, std::memory_order_release);
}

std::int64_t cSongPosition::heardFrame(std::int64_t nowNs) const {
  std::int64_t frame = 0;
  std::int64_t at = -1;
  for (;;) {
    const std::uint32_t before = clockSeq_.load(std::memory_order_acquire);
    frame = bufferFrame_.load(std::memory_order_relaxed);
    at = bufferNs_.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if ((before & 1u) == 0 && clockSeq_.load(std::memory_order_relaxed) == before) break;
  }
  if (at < 0) return 0;  // nothing handed to the device yet

  // The buffer handed over at `at` is heard once the latency worth of audio queued before it has
  // played; until the next hand-over, due one buffer later, the position runs on with the wall
  // clock, and no further: a late hand-over holds it rather than run past what was rendered.
  const std::int64_t latency = latencyFrames_.load(std::memory_order_relaxed);
  const std::int64_t buffer = bufferFrames_.load(std::memory_order_relaxed);
  const std::int64_t rate = rate_.load(std::memory_order_relaxed);
  const std::int64_t since = std::clamp<std::int64_t>((nowNs - at) * rate / 1'000'000'000, 0, buffer);
  return std::max<std::int64_t>(0, frame - latency + since);
}

int cSongPosition::heardOrder(std::int64_t nowNs) const {
  const std::int64_t frame = heardFrame(nowNs);
  const std::uint64_t count = startCount_.load(std::memory_order_acquire);
  if (count == 0) return 0;
  const std::uint64_t oldest = count > ringSize ? count - ringSize : 0;
  for (std::uint64_t i = count; i-- > oldest;) {
    const cOrderStart& slot = starts_[i % ringSize];
    if (slot.frame.load(std::memory_order_relaxed) <= frame) return slot.order.load(std::memory_order_relaxed);
  }
  return starts_[oldest % ringSize].order.load(std::memory_order_relaxed);
}
