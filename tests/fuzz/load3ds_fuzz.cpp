// libFuzzer entry for the 3DS loader: reads the input as a model file into a fresh level, then
// walks it the way drawing does. Built with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
// The immediate-mode calls drawing makes are defined here as sinks, so no GL context is needed.
#include "chunk_reader.h"
#include "fuzz_support.h"
#include "model_drawing.h"

#include <cstddef>
#include <cstdint>

namespace {

volatile double sink;

}  // namespace

extern "C" {
void glBegin(GLenum) {}
void glEnd() {}
void glNormal3fv(const GLfloat* n) { sink = n[0] + n[1] + n[2]; }
void glTexCoord2d(GLdouble s, GLdouble t) { sink = s + t; }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { sink = x + y + z; }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (discardStandardOutput(), true);
  (void)quiet;

  cLevel level;
  cChunkStream in({data, size});
  readChunk(in, level);
  drawLevel(level, GL_TRIANGLES);
  drawLevel(level, GL_LINE_LOOP);
  return 0;
}
