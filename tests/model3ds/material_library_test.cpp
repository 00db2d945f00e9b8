// The material library: textures loaded once per file name and kept as images, materials by name;
// and the texture chunks that reach it through load3ds.
#include "material_library.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace {

// The expected texts spell the Swedish letters as single Latin-1 bytes, so they must match the
// raster's output byte for byte. The escape \xf6 ends before the r, which is not a hex digit; a
// letter from a to f there would be swallowed into the escape.
const std::string constructed = "konstruktor f\xf6r cRaster2s anropad\n";
const std::string dies = "nu d\xf6r jag\n";

// The lines of a successful load of a 2x2 bitmap at path, up to the library's own "här?".
std::string loadedLines(const std::string& path) {
  return "Loading: " + path + "\nwidth: 2 height: 2\nh\xe4r?\n";
}

// loadTexture gives 1 for a newly stored texture and 0 for a name it already holds. The printed
// lines show how it works: a temporary raster is built and destroyed on each of these calls, even
// when the name is a repeat.
TEST(MaterialLibrary, LoadsATextureOnceAndKeepsItsPixels) {
  cScratchDir dir;
  const std::string first = dir.file("first.bmp");
  const std::string second = dir.file("second.bmp");
  ASSERT_TRUE(writeBytes(first, bmpFileBytes(2, 2)));
  ASSERT_TRUE(writeBytes(second, bmpFileBytes(2, 2)));
  cMaterialLibrary library;
  {
    // The list's first node holds a raster already, so the first texture makes no new one.
    cCoutCapture out;
    EXPECT_EQ(library.loadTexture(first), 1);
    EXPECT_EQ(out.text(), constructed + loadedLines(first) + dies);
  }
  {
    cCoutCapture out;
    EXPECT_EQ(library.loadTexture(second), 1);
    // The second "constructed" line is the raster made for the new list node, which the first load
    // did not need. The single closing line belongs to the temporary.
    EXPECT_EQ(out.text(), constructed + loadedLines(second) + constructed + dies);
  }
  {
    cCoutCapture out;
    EXPECT_EQ(library.loadTexture(first), 0);
    EXPECT_EQ(out.text(), constructed + "Raster does already exist\n" + dies);
  }
  EXPECT_EQ(library.textures.size(), 2u);
  ASSERT_TRUE(library.textures.containsName(first));
  const cRaster2& stored = library.textures.findName(first);
  // The size checks are ASSERTs because the pixel comparison below reads straight through
  // getData(): a raster of another size must end the test before that.
  ASSERT_EQ(stored.getSizeX(), 2u);
  ASSERT_EQ(stored.getSizeY(), 2u);
  EXPECT_EQ(stored.getTexName(), 0u);
  const tBytes expected = expectedRgb(2, 2);
  EXPECT_EQ(tBytes(stored.getData(), stored.getData() + expected.size()), expected);
}

// The third result, -1, means that the file could not be read. The name must not be kept, or a
// later load of it would be answered as already existing.
TEST(MaterialLibrary, AMissingTextureStoresNothing) {
  cScratchDir dir;
  const std::string path = dir.file("absent.bmp");
  cMaterialLibrary library;
  cCoutCapture out;
  EXPECT_EQ(library.loadTexture(path), -1);
  EXPECT_EQ(out.text(), constructed + "Loading: " + path + "\nError! not a bitmap \n" + dies);
  EXPECT_EQ(library.textures.size(), 0u);
  EXPECT_FALSE(library.textures.containsName(path));
}

TEST(MaterialLibrary, MaterialsAreDefaultsUnderTheirNames) {
  cMaterialLibrary library;
  EXPECT_EQ(library.addMaterial("Wood"), 1);
  // Unlike textures, materials are not merged by name: the repeat is stored as a second entry and
  // also gives 1. Looking up the name still finds the first, which the address comparison with id
  // 1 shows.
  EXPECT_EQ(library.addMaterial("Wood"), 1);
  EXPECT_EQ(library.materials.size(), 2u);
  const cMaterial& wood = library.materials.findName("Wood");
  EXPECT_EQ(&wood, &library.materials.findId(1));
  for (const auto& colour : wood.colors) EXPECT_EQ(colour, (std::array<float, 4>{1, 1, 1, 1}));
  for (const cTexture& map : wood.maps) {
    EXPECT_EQ(map.raster, nullptr);
    EXPECT_EQ(map.name, 0u);
  }
}

TEST(MaterialLibrary, TwoMaterialsNamingOneTextureLoadItOnce) {
  cScratchDir dir;
  const std::string texture = dir.file("tex.bmp");
  ASSERT_TRUE(writeBytes(texture, bmpFileBytes(2, 2)));
  const std::string missing = dir.file("gone.bmp");
  cLevel level;
  // A loads the texture, B finds it by its file name and C fails, yet the reader goes on after the
  // failure. That leaves 3 materials but 1 texture, since C's material stays without its picture.
  const cLoadRun run =
      loadBytes(dir, modelFile({materialBlock("A", texture), materialBlock("B", texture), materialBlock("C", missing)}),
                level);
  const auto materialLines = [](const std::string& material, const std::string& file) {
    return "  MaterialBlockChunk\n  MaterialNameChunk\n  Material name: " + material +
           "\n   Texturemap1Chunk\n   TextureFilenameChunk\nFilename: " + file + "\nAttempting load...\n";
  };
  EXPECT_EQ(run.output, "MainChunk\n VersionChunk\n Version: 3\n EditorChunk\n" + materialLines("A", texture) +
                            constructed + loadedLines(texture) + dies + "OK\n" + materialLines("B", texture) +
                            constructed + "Raster does already exist\n" + dies + "OK\n" +
                            materialLines("C", missing) + constructed + "Loading: " + missing +
                            "\nError! not a bitmap \n" + dies + "Error\n");
  EXPECT_EQ(summary(level), "- | materials 3 | textures 1");
}

// Of the 300 characters 254 are read, leaving 46. The missing file alone would print just "Error",
// as for material C above; the extra "Failed to read from file" comes with the overlong name, and
// load3ds still gives 0.
TEST(MaterialLibrary, ATextureNameOver254CharactersGoesOnAndTheReaderReportsTheFailure) {
  cScratchDir dir;
  const std::string longName(300, 'x');
  const std::string read(254, 'x');
  cLevel level;
  const cLoadRun run = loadBytes(dir, modelFile({chunk(0xA300, {name(longName)})}), level);
  EXPECT_EQ(run.output, "MainChunk\n VersionChunk\n Version: 3\n EditorChunk\n   TextureFilenameChunk\nFilename: " +
                            read + "\nAttempting load...\n" + constructed + "Loading: " + read +
                            "\nError! not a bitmap \n" + dies + "Error\nFailed to read from file\n");
  EXPECT_EQ(run.result, 0);
}

}  // namespace
