// cDisplayList on a real GL context (EGL, off-screen): recording does not draw, calling does, and a
// second recording under the same name replaces the first.
#include "display_list.h"
#include "egl_framebuffer.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

void fullScreenQuad(float r, float g, float b) {
  glColor3f(r, g, b);
  glBegin(GL_QUADS);
  glVertex2f(-1, -1);
  glVertex2f(1, -1);
  glVertex2f(1, 1);
  glVertex2f(-1, 1);
  glEnd();
}

int red(const cEglFramebuffer& fb) { return fb.pixel(8, 8).r; }
int green(const cEglFramebuffer& fb) { return fb.pixel(8, 8).g; }

TEST(DisplayListGl, RecordsWithoutDrawingReplaysAndReRecordsUnderOneName) {
  cEglFramebuffer fb(16, 16);
  ASSERT_TRUE(fb.ok()) << fb.error();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  cDisplayList list;
  list.begin();
  fullScreenQuad(1, 0, 0);
  list.end();
  const unsigned name = list.getId();
  ASSERT_NE(name, 0u);
  EXPECT_TRUE(glIsList(name));
  EXPECT_EQ(red(fb), 0) << "recorded, not drawn";

  list.call();
  EXPECT_EQ(red(fb), 255);

  list.begin();
  fullScreenQuad(0, 1, 0);
  list.end();
  EXPECT_EQ(list.getId(), name);
  glClear(GL_COLOR_BUFFER_BIT);
  list.call();
  EXPECT_EQ(red(fb), 0);
  EXPECT_EQ(green(fb), 255);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
