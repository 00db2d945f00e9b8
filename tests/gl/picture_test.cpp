// cPicture on the off-screen framebuffer with the window's projection: the picture covers the
// frame upright, a missing one draws white, alpha does not show, and the state it leaves behind.
#include "gl_test.h"
#include "image_fixtures.h"
#include "picture.h"

#include <cmath>
#include <cstdlib>

namespace {

// The corner test depends on this size. At 256 texels the outermost screen pixels sample between
// the two outermost texels; below about 172 they would reach past the edge and, through the repeat
// wrap, blend in the opposite side.
constexpr int pictureSide = 256;

tBytes noise(int width, int height) {
  tBytes out(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t seed = 12345;
  for (auto& byte : out) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    // The fixed seed gives the same picture on each run.
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return out;
}

// What the screen should show: the quad (+-0.64, +-0.48) at z = -0.75 under a 65-degree 4:3
// perspective, textured with linear filtering and GL's default repeat wrap. `picture` has its rows
// top first; texture row 0 is the picture's bottom row. Rows of the result are top first.
tBytes expectedFrame(const tBytes& picture, int width, int height) {
  // The cotangent of half the vertical angle, about 1.5697. Both half-sizes below come to about
  // 1.0046 clip units, so the quad overhangs the frame by roughly half a percent a side and no
  // background shows.
  const double f = 1.0 / std::tan(65.0 / 2.0 * M_PI / 180.0);
  const double quadX = f / (800.0 / 600.0) * 0.64 / 0.75;  // the quad's half-width in clip units
  const double quadY = f * 0.48 / 0.75;
  auto texel = [&](int i, int j, int channel) {
    // C++'s % keeps the sign of a negative index, so the width is added and the remainder taken
    // again: -1 becomes 255 in a picture 256 wide.
    i = (i % width + width) % width;
    j = (j % height + height) % height;
    const int row = height - 1 - j;
    return static_cast<double>(picture[(static_cast<std::size_t>(row) * width + i) * 3 + channel]);
  };
  tBytes frame(800 * 600 * 3);
  for (int top = 0; top < 600; ++top) {
    const int y = 599 - top;
    // Pixel and texel centres lie at halves, hence the + 0.5 here and the - 0.5 below. For the top
    // screen row y is 599, t about 0.9969 and v about 254.70 at a height of 256, so j is 254 and b
    // 0.70: picture row 0 weighs 0.70 and row 1 0.30.
    const double t = (((y + 0.5) / 300.0 - 1.0) / quadY + 1.0) / 2.0;
    const double v = t * height - 0.5;
    // floor and not a plain cast, which would round a negative v towards zero and give a negative
    // weight.
    const int j = static_cast<int>(std::floor(v));
    const double b = v - j;
    for (int x = 0; x < 800; ++x) {
      const double s = (((x + 0.5) / 400.0 - 1.0) / quadX + 1.0) / 2.0;
      const double u = s * width - 0.5;
      const int i = static_cast<int>(std::floor(u));
      const double a = u - i;
      for (int c = 0; c < 3; ++c) {
        // The four weights add up to 1, so the value stays within 0 to 255 and fits a byte once
        // rounded.
        const double value = (1 - a) * (1 - b) * texel(i, j, c) + a * (1 - b) * texel(i + 1, j, c) +
                             (1 - a) * b * texel(i, j + 1, c) + a * b * texel(i + 1, j + 1, c);
        frame[(static_cast<std::size_t>(top) * 800 + x) * 3 + c] = static_cast<std::uint8_t>(std::lround(value));
      }
    }
  }
  return frame;
}

int largestDifference(const tBytes& a, const tBytes& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

class Pictures : public cGlTest {
 protected:
  void SetUp() override {
    // The base comes first: it checks the framebuffer and sets the projection that the drawing
    // relies on.
    cGlTest::SetUp();
    std::string error;
    ASSERT_TRUE(magickWriteBmp(path, pictureSide, pictureSide, pixels, "BMP", error)) << error;
  }
  void drawFrame(const cPicture& picture, double alpha) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    picture.draw(alpha);
  }

  cScratchDir dir;
  // Members are initialised in the order declared, so dir must stay above path.
  const std::string path = dir.file("picture.bmp");
  const tBytes pixels = noise(pictureSide, pictureSide);
  cCoutCapture output;
};

TEST_F(Pictures, LoadSaysTheReadersLinesThenOk) {
  cPicture picture;
  EXPECT_TRUE(picture.load(path.c_str()));
  EXPECT_EQ(output.text(), "konstruktor f\xf6r cRaster2s anropad\nLoading: " + path +
                               "\nwidth: 256 height: 256\nloading " + path + " ok\n");
}

TEST_F(Pictures, FillsTheFrameUprightWithThePicture) {
  cPicture picture;
  ASSERT_TRUE(picture.load(path.c_str()));
  glTranslatef(0.3f, -0.2f, -5.0f);  // a scene's transformation, which the picture ignores
  picture.draw(1.0);
  const tBytes frame = framebuffer.readRgb();
  const tBytes expected = expectedFrame(pixels, pictureSide, pictureSide);
  // The slack allows for the GL's own precision in interpolating and rounding; noise makes a
  // flipped or shifted picture differ by far more.
  EXPECT_LE(largestDifference(frame, expected), 3);
}

TEST_F(Pictures, CornersAndCentreShowTheFilesCornersAndCentre) {
  // Quadrants of four colours around a centre block of a fifth; each screen corner and the screen
  // centre fall on two texels of one colour, so they show it unblended.
  const std::array<std::uint8_t, 3> topLeft{200, 0, 0}, topRight{0, 200, 0}, bottomLeft{0, 0, 200},
      bottomRight{200, 200, 0}, centre{200, 0, 200};
  tBytes quadrants(pictureSide * pictureSide * 3);
  for (int y = 0; y < pictureSide; ++y) {
    for (int x = 0; x < pictureSide; ++x) {
      const bool left = x < pictureSide / 2;
      const bool top = y < pictureSide / 2;
      auto c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
      // Doubling keeps the distance from the middle in whole numbers. x = 120 gives -15 and x =
      // 135 gives 15, both inside, while 119 gives -17: a block of 16 by 16 texels, 120 to 135
      // each way.
      if (std::abs(2 * x + 1 - pictureSide) < 16 && std::abs(2 * y + 1 - pictureSide) < 16) c = centre;
      std::copy(c.begin(), c.end(), quadrants.begin() + (static_cast<std::ptrdiff_t>(y) * pictureSide + x) * 3);
    }
  }
  std::string error;
  ASSERT_TRUE(magickWriteBmp(path, pictureSide, pictureSide, quadrants, "BMP3", error)) << error;
  cPicture picture;
  ASSERT_TRUE(picture.load(path.c_str()));
  picture.draw(1.0);

  auto at = [&](int x, int y) {
    const auto p = framebuffer.pixel(x, y);
    return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                       static_cast<std::uint8_t>(p.b)};
  };
  EXPECT_EQ(at(0, 0), topLeft);
  EXPECT_EQ(at(799, 0), topRight);
  EXPECT_EQ(at(0, 599), bottomLeft);
  EXPECT_EQ(at(799, 599), bottomRight);
  // Pixel 400 samples at about texel 127.66 and pixel 399 at about 127.34, so both blend texels
  // 127 and 128, inside the centre block.
  EXPECT_EQ(at(400, 300), centre);
  EXPECT_EQ(at(399, 299), centre);
}

TEST_F(Pictures, AlphaDoesNotShow) {
  cPicture picture;
  ASSERT_TRUE(picture.load(path.c_str()));
  drawFrame(picture, 1.0);
  const tBytes opaque = framebuffer.readRgb();
  // Were the picture blended by its alpha, 0.0 would leave the cleared background showing.
  // drawFrame clears each time, so an earlier picture cannot hide that.
  for (double alpha : {2.0, 0.0, 30.5}) {
    drawFrame(picture, alpha);
    EXPECT_EQ(framebuffer.readRgb(), opaque) << alpha;
  }
}

TEST_F(Pictures, AMissingPictureDrawsWhite) {
  cPicture picture;
  EXPECT_FALSE(picture.load(dir.file("missing.bmp").c_str()));
  EXPECT_EQ(output.text(), "konstruktor f\xf6r cRaster2s anropad\nLoading: " + dir.file("missing.bmp") +
                               "\nError! not a bitmap \n");
  drawFrame(picture, 1.0);
  const tBytes frame = framebuffer.readRgb();
  EXPECT_EQ(frame, tBytes(frame.size(), 255));
}

TEST_F(Pictures, LeavesTexturingDepthFogAndBlendingOffAndTheMatrixAsItWas) {
  cPicture picture;
  ASSERT_TRUE(picture.load(path.c_str()));
  // Each state is first set to something other than what draw must leave, so a draw that did not
  // touch it would fail the checks below.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glTranslatef(1.0f, 2.0f, 3.0f);
  const auto matrix = modelview();

  picture.draw(0.25);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(integer(GL_BLEND_DST), GL_DST_COLOR);
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(picture.texture.name));
  EXPECT_EQ(colour(), (std::array<GLfloat, 4>{1.0f, 1.0f, 1.0f, 0.25f}));
  EXPECT_EQ(modelview(), matrix);
}

}  // namespace
