// A test with the demo's GL set-up on the 800x600 off-screen framebuffer: the start-up state and
// projection of the window, and a few readers of GL state.
#pragma once

#include "egl_framebuffer.h"
#include "window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

class cGlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(framebuffer.ok()) << framebuffer.error();
    initGLState(800, 600);
  }

  static GLint integer(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
  }
  static std::array<GLfloat, 4> colour() {
    std::array<GLfloat, 4> value{};
    glGetFloatv(GL_CURRENT_COLOR, value.data());
    return value;
  }
  static std::array<GLfloat, 16> modelview() {
    std::array<GLfloat, 16> value{};
    glGetFloatv(GL_MODELVIEW_MATRIX, value.data());
    return value;
  }

  cEglFramebuffer framebuffer{800, 600};
};
