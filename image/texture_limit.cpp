/*
 * Asks through a replaceable function pointer on each call, so no answer is cached.
 */
#include "texture_limit.h"

#include <GL/gl.h>

namespace {

int glLimit() {
  // Stays 0 if GL writes nothing, which uploadRgb takes as no limit.
  GLint limit = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  return limit;
}

tTextureLimitQuery current = glLimit;

}  // namespace

int textureSizeLimit() { return current(); }

tTextureLimitQuery replaceTextureLimitQuery(tTextureLimitQuery query) {
  const tTextureLimitQuery previous = current;
  current = query != nullptr ? query : glLimit;
  return previous;
}
