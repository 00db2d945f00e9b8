// libFuzzer entry for the BMP reader: the input is the file. A record that comes back must hold
// every pixel its sizes promise (reading them all lets AddressSanitizer check that), and no more
// pixel bytes than the file has.
#include "bmp.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

namespace {

volatile unsigned sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static cInputFile file;
  static const bool quiet = (discardStandardOutput(), true);
  (void)quiet;

  file.write(data, size);
  const std::unique_ptr<cRasterData> raster = loadBMP(file.path());
  if (!raster) return 0;
  const std::size_t bytes = std::size_t{3} * raster->sizeX * raster->sizeY;
  if (bytes > size || (bytes > 0 && !raster->data)) __builtin_trap();
  unsigned sum = 0;
  for (std::size_t i = 0; i < bytes; ++i) sum += raster->data[i];
  sink = sum;
  return 0;
}
