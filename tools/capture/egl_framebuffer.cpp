/*
 * Sets up an OpenGL context without a window and reads its pictures back. The constructor goes
 * through display, context and framebuffer in that order and stops at the first failure, leaving a
 * message in error_; the handles stored so far tell the destructor what to undo. The read methods
 * work on whatever context and framebuffer are current, so they need a successful construction and
 * no other binding in between.
 */
#include "egl_framebuffer.h"

#include "gl_context.h"

#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

cEglFramebuffer::cEglFramebuffer(int width, int height) : width_(width), height_(height) {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    error_ = "eglGetPlatformDisplayEXT is missing";
    return;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error_ = "no surfaceless EGL display";
    return;
  }
  // Stored only after eglInitialize has succeeded, so the destructor terminates only an
  // initialised display.
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error_ = "EGL cannot bind desktop OpenGL";
    return;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                      EGL_NONE};
  // No config is needed since nothing is drawn to an EGL surface; the pixel formats come from the
  // renderbuffers below.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error_ = "no compatibility-profile GL context";
    return;
  }
  // Set only once the context is current, as the destructor takes a non-null value as leave to
  // make GL calls.
  context_ = context;

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error_ = "framebuffer incomplete";
    return;
  }
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glViewport(0, 0, width, height);
  // Comes last, so a framebuffer that failed above is not announced as a usable context.
  setGlContextCurrent(true);
}

cEglFramebuffer::~cEglFramebuffer() {
  if (context_ != nullptr) {
    // Withdrawn while the context still exists, before the objects in it are deleted.
    setGlContextCurrent(false);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  if (display_ != nullptr) eglTerminate(display_);
}

std::vector<std::uint8_t> cEglFramebuffer::readRgb() const {
  std::vector<std::uint8_t> top;
  readRgb(top);
  return top;
}

void cEglFramebuffer::readRgb(std::vector<std::uint8_t>& out) const {
  const std::size_t stride = static_cast<std::size_t>(width_) * 3;
  // bottomUp_ is scratch space kept between calls, so this const method still changes shared state
  // and must not run twice at once on one object.
  bottomUp_.resize(stride * height_);
  out.resize(bottomUp_.size());
  glFinish();
  // GL pads rows to 4 bytes by default: a width of 18 has rows of 54 bytes, which would be written
  // as 56 and run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp_.data());
  // GL reads bottom row first.
  for (int y = 0; y < height_; ++y) {
    std::copy_n(bottomUp_.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                out.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
  }
}

cEglFramebuffer::cRgb cEglFramebuffer::pixel(int x, int y) const {
  std::uint8_t rgb[3] = {};
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom: at height 600, y = 0 reads row 599.
  glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return {rgb[0], rgb[1], rgb[2]};
}
