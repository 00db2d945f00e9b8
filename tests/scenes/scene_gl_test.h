// A scene test on the off-screen framebuffer with the window's GL set-up, run from a scratch
// directory whose Data/ holds the pictures a test writes there; and helpers for frames.
#pragma once

#include "gl_test.h"
#include "image_fixtures.h"

#include <filesystem>
#include <ostream>
#include <string>

// A pixel's red, green and blue, printable in test messages.
struct tRgb : std::array<int, 3> {};

class cSceneGlTest : public cGlTest {
 protected:
  void SetUp() override {
    cGlTest::SetUp();
    std::filesystem::create_directories(dir.file("Data"));
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override { std::filesystem::current_path(saved); }

  // Writes Data/<name> from RGB pixels, rows top first.
  void writePicture(const std::string& name, int width, int height, const tBytes& rgbTopFirst) {
    std::string error;
    ASSERT_TRUE(magickWriteBmp(dir.file("Data/" + name), width, height, rgbTopFirst, "BMP3", error)) << error;
  }

  // What the frame step does before the scenes.
  static void beginFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
  }

  tRgb at(int x, int y) const {
    const auto p = framebuffer.pixel(x, y);
    return {p.r, p.g, p.b};
  }

  static std::array<GLfloat, 4> floats(GLenum what) {
    std::array<GLfloat, 4> value{};
    glGetFloatv(what, value.data());
    return value;
  }

  cScratchDir dir;
  std::filesystem::path saved = std::filesystem::current_path();
};

// A picture of vertical stripes, each `stripeWidth` pixels wide, rows top first.
inline tBytes stripes(const std::vector<tRgb>& colours, int stripeWidth, int height) {
  tBytes out;
  const int width = static_cast<int>(colours.size()) * stripeWidth;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c : colours[x / stripeWidth]) out.push_back(static_cast<std::uint8_t>(c));
    }
  }
  return out;
}

inline std::ostream& operator<<(std::ostream& out, const tRgb& c) {
  return out << "(" << c[0] << ", " << c[1] << ", " << c[2] << ")";
}
