// libFuzzer entry for the 3DS loader: reads the input as a model file into a fresh level, then
// walks it the way drawing does. Built with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
// The immediate-mode calls drawing makes are defined here as sinks, so no GL context is needed.
#include "chunk_reader.h"
#include "model_drawing.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <streambuf>

namespace {

// Swallows the loader's lines but still makes it format them.
class cDiscard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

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
  static cDiscard discard;
  static std::streambuf* const original = std::cout.rdbuf(&discard);
  (void)original;

  cLevel level;
  cChunkStream in({data, size});
  readChunk(in, level);
  drawLevel(level, GL_TRIANGLES);
  drawLevel(level, GL_LINE_LOOP);
  return 0;
}
