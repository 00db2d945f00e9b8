// The WAV file the video takes its music from: a 44-byte PCM header with the sizes filled in at the
// end, then the samples little-endian.
#include "image_fixtures.h"
#include "wav_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// The top byte is made unsigned before its shift because a byte of 0x80 or more, shifted by 24,
// does not fit a signed int. The caller must make sure that i + 3 is inside the vector.
std::uint32_t at32(const std::vector<std::uint8_t>& b, std::size_t i) {
  return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<std::uint32_t>(b[i + 3]) << 24;
}
std::uint16_t at16(const std::vector<std::uint8_t>& b, std::size_t i) { return static_cast<std::uint16_t>(b[i] | b[i + 1] << 8); }

TEST(WavWriter, WritesAPcmHeaderAndTheSamples) {
  cScratchDir dir;
  cWavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.open(dir.file("a.wav"), 44100, 2, error)) << error;
  const std::int16_t first[] = {1, -1, 0x1234, -32768};
  const std::int16_t second[] = {32767, 2};
  // The count is in frames, not samples: 2 frames of 2 channels take all four values.
  wav.write(first, 2);
  wav.write(second, 1);
  ASSERT_TRUE(wav.finish(error)) << error;

  std::ifstream in(dir.file("a.wav"), std::ios::binary);
  const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Three frames of 2 channels and 2 bytes a sample make 12 bytes of data. The test stops here on
  // a wrong size, so the fixed offsets read below stay inside the vector.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48.
  EXPECT_EQ(at32(b, 4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(at32(b, 16), 16u);
  EXPECT_EQ(at16(b, 20), 1u);          // PCM
  EXPECT_EQ(at16(b, 22), 2u);          // channels
  EXPECT_EQ(at32(b, 24), 44100u);      // rate
  EXPECT_EQ(at32(b, 28), 44100u * 4);  // bytes a second
  EXPECT_EQ(at16(b, 32), 4u);          // bytes a frame
  EXPECT_EQ(at16(b, 34), 16u);         // bits
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(at32(b, 40), 12u);
  // Negative samples are compared by their two's complement bits, -1 as 0xffff and -32768 as
  // 0x8000. The last two values come from the second write and must follow the first without a
  // gap.
  const std::uint16_t samples[] = {1, 0xffff, 0x1234, 0x8000, 0x7fff, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(at16(b, 44 + 2 * i), samples[i]) << i;
}

TEST(WavWriter, SaysWhenItCannotCreateTheFile) {
  cScratchDir dir;
  cWavWriter wav;
  std::string error;
  EXPECT_FALSE(wav.open(dir.file("no/such/folder/a.wav"), 44100, 2, error));
  // Only the start of the message is compared, so a reason may follow the path.
  EXPECT_EQ(error.rfind("cannot create " + dir.file("no/such/folder/a.wav"), 0), 0u) << error;
  EXPECT_FALSE(wav.finish(error));
}

}  // namespace
