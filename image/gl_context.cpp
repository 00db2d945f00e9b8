/*
 * Holds one process-wide flag; GL itself is not asked.
 */
#include "gl_context.h"

namespace {
bool current = false;
}

void setGlContextCurrent(bool isCurrent) { current = isCurrent; }
bool glContextCurrent() { return current; }
