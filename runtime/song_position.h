// Hands the song's order from the audio thread to the main thread, lock-free.
// The audio thread renders ahead of the loudspeaker: it notes the frame at which each order starts
// and the moment each buffer is handed over; the reader takes the device latency off the rendered
// position and answers with the order of the frame being heard. Frames count from the song's start.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class cSongPosition {
 public:
  // Main thread, with the audio thread held off: start over at frame 0 with this order. A buffer is
  // heard latencyFrames after it is handed over; buffers are bufferFrames long.
  void reset(int order, int rate, int latencyFrames, int bufferFrames);

  // Audio thread: the order that plays from `frame` on.
  void orderStartsAt(std::int64_t frame, int order);
  // Audio thread: the buffer starting at `frame` is being rendered at `nowNs` (steady clock).
  void bufferStarts(std::int64_t frame, std::int64_t nowNs);

  // Main thread: the order heard at `nowNs`.
  int heardOrder(std::int64_t nowNs) const;
  // Main thread: the frame heard at `nowNs`; never more than what was rendered.
  std::int64_t heardFrame(std::int64_t nowNs) const;

 private:
  struct cOrderStart {
    std::atomic<std::int64_t> frame{0};
    std::atomic<int> order{0};
  };
  // Order changes are seconds apart, so a short ring holds every start the reader can still need.
  static constexpr std::size_t ringSize = 64;
  std::array<cOrderStart, ringSize> starts_{};
  std::atomic<std::uint64_t> startCount_{0};

  // Seqlock over the last buffer hand-over: odd while the audio thread writes it.
  std::atomic<std::uint32_t> clockSeq_{0};
  std::atomic<std::int64_t> bufferFrame_{0};
  std::atomic<std::int64_t> bufferNs_{-1};

  std::atomic<int> rate_{44100};
  std::atomic<int> latencyFrames_{0};
  std::atomic<int> bufferFrames_{0};
};
