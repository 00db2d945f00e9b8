/*
 * Puts a test of the name before the GL list calls, so glEndList is skipped when begin had no name
 * to open.
 */
#include "display_list.h"

#include <GL/gl.h>

unsigned cDisplayList::generate() {
  id = glGenLists(1);
  return id;
}

void cDisplayList::begin() {
  if (id == 0) generate();
  if (id == 0) return;
  glNewList(id, GL_COMPILE);
}

void cDisplayList::end() {
  if (id != 0) glEndList();
}

void cDisplayList::call() const {
  if (id != 0) glCallList(id);
}
