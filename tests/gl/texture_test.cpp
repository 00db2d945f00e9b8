// Textures on a real GL context: the two textures of a picture, making once, binding a record that
// was never made, replacing and deleting a raster's own texture, and no GL calls without a context.
#include "gl_context.h"
#include "gl_test.h"
#include "image_fixtures.h"
#include "picture.h"
#include "texture_limit.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The level-0 image of a texture, rows as uploaded (bottom first), unpadded.
tBytes textureImage(GLuint name, int width, int height) {
  // The texture stays bound afterwards, so a test that checks the current binding must do so
  // before calling this.
  glBindTexture(GL_TEXTURE_2D, name);
  tBytes out(static_cast<std::size_t>(width) * height * 3);
  // With the default alignment of 4, GL would pad each row it writes. An image 1 wide and 4 high
  // has 12 bytes here, but its padded rows would run beyond them.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, out.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return out;
}

// Like textureImage, this leaves the texture bound.
GLint parameter(GLuint name, GLenum what) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, what, &value);
  return value;
}

tBytes bytesOf(const cRaster2& raster) {
  return tBytes(raster.getData(), raster.getData() + 3 * static_cast<std::size_t>(raster.getSizeX()) * raster.getSizeY());
}

class Textures : public cGlTest {
 protected:
  void SetUp() override {
    cGlTest::SetUp();
    ASSERT_TRUE(writeBytes(dir.file("pic.bmp"), bmpFileBytes(8, 4)));
  }
  cScratchDir dir;
  cCoutCapture quiet;
};

TEST_F(Textures, APictureMakesALinearTextureAndTheRasterANearestOneOfTheSameImage) {
  cPicture picture;
  ASSERT_TRUE(picture.load(dir.file("pic.bmp").c_str()));
  const GLuint drawn = picture.texture.name;
  const GLuint own = picture.image.getTexName();
  EXPECT_TRUE(picture.texture.made);
  EXPECT_TRUE(glIsTexture(drawn));
  EXPECT_TRUE(glIsTexture(own));
  EXPECT_NE(drawn, own);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "make leaves 2D texturing off";
  // This comes before the parameter and textureImage calls, which change the binding. The raster's
  // texture is the one found bound, so it was made after the picture's.
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(own)) << "makeTexture leaves its texture bound";

  EXPECT_EQ(parameter(drawn, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(parameter(drawn, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(parameter(own, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(parameter(own, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(parameter(own, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(parameter(own, GL_TEXTURE_WRAP_T), GL_REPEAT);
  EXPECT_EQ(textureImage(drawn, 8, 4), expectedRgb(8, 4));
  EXPECT_EQ(textureImage(own, 8, 4), expectedRgb(8, 4));
}

TEST_F(Textures, ASecondMakeReturnsTheSameNameAndTouchesNoGlState) {
  cRaster2 raster;
  ASSERT_TRUE(raster.load(dir.file("pic.bmp").c_str()));
  cTexture texture;
  texture.raster = &raster;
  const GLuint name = texture.make();
  ASSERT_NE(name, 0u);

  // A different texture is bound and texturing switched on because a real make would disturb both.
  // If they survive, the second call only handed back the name it had.
  GLuint other = 0;
  glGenTextures(1, &other);
  glBindTexture(GL_TEXTURE_2D, other);
  glEnable(GL_TEXTURE_2D);
  EXPECT_EQ(texture.make(), name);
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(other));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  glDeleteTextures(1, &other);
}

TEST_F(Textures, MakeWithoutPixelsMakesNothingAndTriesAgainLater) {
  cTexture unset;
  EXPECT_EQ(unset.make(), 0u);
  EXPECT_FALSE(unset.made);

  cRaster2 raster;
  EXPECT_FALSE(raster.load(dir.file("missing.bmp").c_str()));
  cTexture texture;
  // The record points at the raster and does not copy its pixels, so the load further down is seen
  // by the next make. That works only because a make without pixels leaves made false.
  texture.raster = &raster;
  EXPECT_EQ(texture.make(), 0u);
  EXPECT_FALSE(texture.made);

  ASSERT_TRUE(raster.load(dir.file("pic.bmp").c_str()));
  EXPECT_NE(texture.make(), 0u);
  EXPECT_TRUE(texture.made);
}

TEST_F(Textures, ARecordNeverMadeBindsTextureZeroWithTexturingOn) {
  // Zero is also the binding of a fresh context, so another texture is bound first; otherwise the
  // check would pass even if bind did nothing.
  GLuint other = 0;
  glGenTextures(1, &other);
  glBindTexture(GL_TEXTURE_2D, other);
  glDisable(GL_TEXTURE_2D);
  const cTexture never;
  never.bind();
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  glDeleteTextures(1, &other);
}

TEST_F(Textures, MakeTextureTwiceLeavesOneLiveTexture) {
  cRaster2 raster;
  ASSERT_TRUE(raster.load(dir.file("pic.bmp").c_str()));
  raster.makeTexture();
  const GLuint first = raster.getTexName();
  ASSERT_TRUE(glIsTexture(first));
  // Changing a pixel between the two calls makes the images differ, so a second call that kept the
  // old upload would be noticed.
  raster.setPixel(0, 0, cRGB(1, 2, 3));
  raster.makeTexture();
  const GLuint second = raster.getTexName();
  EXPECT_TRUE(glIsTexture(second));
  // GL may hand out the freed name again; a name still in use it cannot.
  EXPECT_TRUE(second == first || !glIsTexture(first));
  EXPECT_EQ(textureImage(second, 8, 4), bytesOf(raster)) << "the fresh texture holds the current pixels";

  raster.bind();
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(second));
}

TEST_F(Textures, MakeTextureWithoutPixelsDoesNothing) {
  cRaster2 raster;
  raster.makeTexture();
  EXPECT_EQ(raster.getTexName(), 0u);
}

TEST_F(Textures, DestroyingARasterDeletesItsOwnTextureButNotTheRecordsOrACopysSource) {
  GLuint own = 0;
  cTexture texture;
  // optional lets the test end the raster's life at a chosen point, while the context is alive and
  // glIsTexture can still be asked.
  std::optional<cRaster2> raster;
  raster.emplace();
  ASSERT_TRUE(raster->load(dir.file("pic.bmp").c_str()));
  texture.raster = &*raster;
  texture.make();
  raster->makeTexture();
  own = raster->getTexName();
  {
    // The copy takes over the name and not a texture of its own, so the end of this block deletes
    // what the original still names. A copy must therefore not die before its source is done
    // drawing with that texture.
    const cRaster2 copy(*raster);
    EXPECT_EQ(copy.getTexName(), own) << "copies name the same texture";
  }
  EXPECT_FALSE(glIsTexture(own)) << "destroying the copy deleted the shared texture";

  // The raster's name is dead by now. A new texture is needed to show that the raster's own
  // destructor deletes one too.
  raster->makeTexture();
  own = raster->getTexName();
  raster.reset();
  EXPECT_FALSE(glIsTexture(own));
  EXPECT_TRUE(glIsTexture(texture.name));
  // The raster that the record points to no longer exists here, so release has to manage with the
  // texture name alone.
  texture.release();
  EXPECT_EQ(texture.name, 0u);
  EXPECT_FALSE(texture.made);
}

TEST_F(Textures, NarrowRowsUploadFromInsideTheArray) {
  // Rows of 3 and 6 bytes: with GL's default 4-byte row alignment the second row would be taken
  // from the wrong offset and the last one from beyond the array.
  for (unsigned width : {1u, 2u}) {
    cRaster2 raster(width, 4);
    for (unsigned y = 0; y < 4; ++y) {
      // The red value, 10 * y + x, differs for every pixel (0 to 31 at most), so a row read from a
      // shifted offset cannot match by chance.
      for (unsigned x = 0; x < width; ++x) raster.setPixel(x, y, cRGB(10 * y + x, 100 + y, 200 + x));
    }
    cTexture texture;
    texture.raster = &raster;
    const GLuint name = texture.make();
    raster.makeTexture();
    EXPECT_EQ(textureImage(name, static_cast<int>(width), 4), bytesOf(raster)) << width;
    EXPECT_EQ(textureImage(raster.getTexName(), static_cast<int>(width), 4), bytesOf(raster)) << width;
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 4) << "the unpack state is given back";
    texture.release();
  }
}

TEST_F(Textures, ARasterOutlivingItsContextMakesNoGlCall) {
  cRaster2 raster;
  ASSERT_TRUE(raster.load(dir.file("pic.bmp").c_str()));
  raster.makeTexture();
  const GLuint own = raster.getTexName();

  // The flag says the context is gone while it is in fact still here, so a GL call would show.
  ASSERT_TRUE(glContextCurrent());
  // The flag has to be true again before glIsTexture is asked and before the raster's destructor
  // runs. The texture itself is left to go with the context.
  setGlContextCurrent(false);
  raster.release();
  setGlContextCurrent(true);
  EXPECT_TRUE(glIsTexture(own));
}

// A GPU whose textures are at most 4 texels a side.
int smallLimit() { return 4; }

// The size the GL holds for level 0, which for a shrunk picture differs from the raster's. It
// binds the texture as a side effect.
GLint levelSize(GLuint name, GLenum what) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
  return value;
}

// A picture of 4x4-pixel blocks, each one colour but one black and white checkerboard; written
// as a bitmap file. The blocks' colours, bottom row of blocks first, are what a picture shrunk to
// a texel per block must hold (the checkerboard a mid grey).
struct cBlockPicture {
  int blocksX = 0;
  int blocksY = 0;
  tBytes blocks;  // RGB per block

  cBlockPicture(int bx, int by) : blocksX(bx), blocksY(by) {
    for (int y = 0; y < by; ++y) {
      for (int x = 0; x < bx; ++x) {
        // The checkerboard tells averaging from picking single pixels: the mean of 0 and 255 is
        // 127.5, within a step of 128, while a picked pixel would be 0 or 255. It sits in block
        // (1, 0), so a picture needs at least two blocks across to have one.
        const bool checker = x == 1 && y == 0;
        const auto c = static_cast<std::uint8_t>(40 * x + 10 * y);
        // The channels stay within a byte for the shapes used, at most 4 blocks a side: blue
        // reaches 60 + 3 * 50 = 210, but a fifth row would give 260 and wrap.
        blocks.insert(blocks.end(), {checker ? std::uint8_t{128} : c, checker ? std::uint8_t{128} : std::uint8_t(255 - c),
                                     checker ? std::uint8_t{128} : std::uint8_t(60 + y * 50)});
      }
    }
  }
  tBytes file() const {
    cBmpHeader header;
    header.width = 4 * blocksX;
    header.height = 4 * blocksY;
    tBytes out = bmpHeaderBytes(header);
    for (int y = 0; y < header.height; ++y) {
      for (int x = 0; x < header.width; ++x) {
        // Integer division finds the block: in a picture 4 blocks wide, pixel (9, 6) is in block 1
        // * 4 + 2 = 6, whose colour starts at byte 18. The file's rows run bottom first, as the
        // blocks do, so y needs no flip.
        const std::uint8_t* c = &blocks[3 * static_cast<std::size_t>(y / 4 * blocksX + x / 4)];
        if (x / 4 == 1 && y / 4 == 0) {
          const std::uint8_t v = (x + y) % 2 == 0 ? 0 : 255;
          out.insert(out.end(), {v, v, v});
        } else {
          // A bitmap stores blue first, while blocks holds red first.
          out.insert(out.end(), {c[2], c[1], c[0]});
        }
      }
      // Rows in a bitmap end on a multiple of 4 bytes. The outer % 4 turns a padding of 4 into 0,
      // as for 16 pixels, whose 48 bytes need none.
      out.resize(out.size() + (4 - header.width * 3 % 4) % 4, 0);
    }
    return out;
  }
};

// Off by at most one step per channel: the rounding of a mean is the filter's to choose.
void expectNear(const tBytes& got, const tBytes& want, const std::string& what) {
  // The loop indexes both arrays by the size of the first, so a mismatch must stop here. The
  // assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_LE(std::abs(int(got[i]) - int(want[i])), 1) << what << ": byte " << i;
  }
}

class TexturesOverTheLimit : public Textures {
 protected:
  void SetUp() override {
    Textures::SetUp();
    // The former query is kept and put back in TearDown, which gtest runs even after a failed test
    // body; otherwise later tests would also meet the limit of 4.
    previous = replaceTextureLimitQuery(smallLimit);
  }
  void TearDown() override { replaceTextureLimitQuery(previous); }
  tTextureLimitQuery previous = nullptr;
};

TEST_F(TexturesOverTheLimit, APictureTooLargeIsShrunkToFitBothTexturesAndSaidOnce) {
  // Wide and tall, each twice to four times the limit: both textures made, the aspect kept.
  for (const auto& [bx, by] : {std::pair{4, 2}, std::pair{2, 4}, std::pair{4, 1}}) {
    // Pictures of 16x8, 8x16 and 16x4 pixels. The longer side must drop from 16 to 4, a quarter,
    // which makes each 4x4 block exactly one texel.
    const cBlockPicture picture(bx, by);
    const std::string path = dir.file("big" + std::to_string(bx) + std::to_string(by) + ".bmp");
    ASSERT_TRUE(writeBytes(path, picture.file()));
    const std::string what = std::to_string(4 * bx) + "x" + std::to_string(4 * by);
    cPicture shown;
    // Declared after the picture, so the raster's constructor line is not in this text. The notice
    // on size appears once although two textures are shrunk.
    cCoutCapture out;
    ASSERT_TRUE(shown.load(path.c_str())) << what;
    EXPECT_EQ(out.text(), "Loading: " + path + "\nwidth: " + std::to_string(4 * bx) + " height: " +
                              std::to_string(4 * by) + "\nloading " + path + " ok\n" + path + ": " + what +
                              " is larger than the GL's textures (4 a side), shown at " + std::to_string(bx) + "x" +
                              std::to_string(by) + "\n");
    for (const GLuint name : {shown.texture.name, shown.image.getTexName()}) {
      ASSERT_TRUE(glIsTexture(name)) << what;
      EXPECT_EQ(levelSize(name, GL_TEXTURE_WIDTH), bx) << what;
      EXPECT_EQ(levelSize(name, GL_TEXTURE_HEIGHT), by) << what;
      expectNear(textureImage(name, bx, by), picture.blocks, what);
    }
    EXPECT_EQ(shown.image.getSizeX(), static_cast<unsigned>(4 * bx)) << "the raster keeps the picture as read";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
  }
}

TEST_F(TexturesOverTheLimit, APictureWithinTheLimitIsUploadedWholeAndNothingIsSaid) {
  // The width of 4 equals the limit, the edge case: only a larger side is shrunk.
  ASSERT_TRUE(writeBytes(dir.file("fits.bmp"), bmpFileBytes(4, 2)));
  cPicture shown;
  cCoutCapture out;
  ASSERT_TRUE(shown.load(dir.file("fits.bmp").c_str()));
  EXPECT_EQ(out.text(), "Loading: " + dir.file("fits.bmp") + "\nwidth: 4 height: 2\nloading " + dir.file("fits.bmp") +
                            " ok\n");
  EXPECT_EQ(textureImage(shown.texture.name, 4, 2), expectedRgb(4, 2));
  EXPECT_EQ(textureImage(shown.image.getTexName(), 4, 2), expectedRgb(4, 2));
}

// A plain TEST, because the cGlTest fixture would already have a context. The first assertion also
// requires that earlier tests have left none current.
TEST(GlContextFlag, FollowsTheOffscreenFramebuffer) {
  ASSERT_FALSE(glContextCurrent());
  std::optional<cEglFramebuffer> framebuffer;
  framebuffer.emplace(64, 64);
  ASSERT_TRUE(framebuffer->ok()) << framebuffer->error();
  EXPECT_TRUE(glContextCurrent());

  cCoutCapture capture;
  std::optional<cRaster2> raster;
  raster.emplace(4u, 4u);
  raster->makeTexture();
  // The context goes before the raster, the order in which a raster outlives its window. Its
  // destructor may then only say goodbye, the single line expected below.
  framebuffer.reset();
  EXPECT_FALSE(glContextCurrent());
  raster.reset();
  EXPECT_EQ(capture.text(), "nu d\xf6r jag\n");
}

}  // namespace
