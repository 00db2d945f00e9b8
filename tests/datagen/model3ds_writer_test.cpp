// The 3DS writer on a one-triangle model: its chunk tree, its numbers as assimp reads them, and the
// limits of the format.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <stdexcept>

#include "chunk_walk.h"
#include "model3ds_writer.h"
#include "run_command.h"
#include "temp_folder.h"

namespace {

// The smallest model with a material, a texture, mapping coordinates and a face. The positions use
// each of the sizes 1 to 9 once, with mixed signs, so a swapped axis or a lost sign changes the
// bounds that assimp reports.
cModel3ds triangle() {
  cModel3ds model;
  model.materials.push_back({"paint", "Data/paint.bmp"});
  cMesh mesh;
  mesh.name = "tri";
  mesh.vertices = {{1, 2, 3, 0, 0}, {-4, 5, 6, 1, 0}, {7, -8, 9, 0.5f, 1}};
  mesh.faces = {{0, 1, 2}};
  model.meshes.push_back(mesh);
  return model;
}

// The checks go down the tree level by level. Child counts are asserted, not just expected,
// because the lines after them index into the lists and must not run past a short one.
TEST(Model3dsWriter, NestsTheChunksAsThe3dsEditorDoes) {
  cChunkNode root;
  std::string error;
  ASSERT_TRUE(walkChunks(encode3ds(triangle()), root, error)) << error;

  ASSERT_EQ(root.id, 0x4D4D);
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].id, 0x0002);
  const cChunkNode& editor = root.children[1];
  ASSERT_EQ(editor.id, 0x3D3D);
  ASSERT_EQ(editor.children.size(), 3u);
  EXPECT_EQ(editor.children[0].id, 0x3D3E);

  const cChunkNode& material = editor.children[1];
  ASSERT_EQ(material.id, 0xAFFF);
  ASSERT_EQ(material.children.size(), 2u);
  EXPECT_EQ(material.children[0].id, 0xA000);
  EXPECT_EQ(material.children[0].name, "paint");
  ASSERT_EQ(material.children[1].id, 0xA200);
  ASSERT_EQ(material.children[1].children.size(), 1u);
  EXPECT_EQ(material.children[1].children[0].id, 0xA300);
  EXPECT_EQ(material.children[1].children[0].name, "Data/paint.bmp");

  const cChunkNode& object = editor.children[2];
  ASSERT_EQ(object.id, 0x4000);
  EXPECT_EQ(object.name, "tri");
  ASSERT_EQ(object.children.size(), 1u);
  const cChunkNode& mesh = object.children[0];
  ASSERT_EQ(mesh.id, 0x4100);
  ASSERT_EQ(mesh.children.size(), 3u);
  // Mapping coordinates after the vertices they belong to, as the demo's loader needs.
  EXPECT_EQ(mesh.children[0].id, 0x4110);
  // The walker reads this from the chunk's own count field: three vertices, then three mapping
  // pairs and one face.
  EXPECT_EQ(mesh.children[0].count, 3);
  EXPECT_EQ(mesh.children[1].id, 0x4140);
  EXPECT_EQ(mesh.children[1].count, 3);
  EXPECT_EQ(mesh.children[2].id, 0x4120);
  EXPECT_EQ(mesh.children[2].count, 1);
}

TEST(Model3dsWriter, AssimpReadsTheCoordinates) {
  cTempFolder folder;
  const std::filesystem::path file = folder.path() / "tri.3ds";
  const std::vector<std::uint8_t> bytes = encode3ds(triangle());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  // Only assimp's standard output is searched below, and the strings must match its column spacing
  // exactly.
  const cCommandResult r = runCommand("assimp info " + shellQuote(file.string()) + " --raw 2>/dev/null");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("Faces:              1"), std::string::npos) << r.output;
  // assimp turns the file's (x, y, z), z up, into (x, z, -y), y up.
  EXPECT_NE(r.output.find("Minimum point      (-4.000000 3.000000 -5.000000)"), std::string::npos) << r.output;
  // The corners become (1, 3, -2), (-4, 6, -5) and (7, 9, 8), so the smallest values are (-4, 3,
  // -5) and the largest (7, 9, 8).
  EXPECT_NE(r.output.find("Maximum point      (7.000000 9.000000 8.000000)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("'Data/paint.bmp'"), std::string::npos) << r.output;
}

TEST(Model3dsWriter, RefusesWhatTheFormatCannotHold) {
  cModel3ds tooMany;
  tooMany.meshes.emplace_back();
  tooMany.meshes[0].name = "big";
  // 65536 would wrap to 0 in such a count.
  tooMany.meshes[0].vertices.resize(65536);  // counts are unsigned 16-bit
  EXPECT_THROW(encode3ds(tooMany), std::invalid_argument);

  cModel3ds pastTheEnd = triangle();
  // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
  pastTheEnd.meshes[0].faces.push_back({0, 1, 3});
  EXPECT_THROW(encode3ds(pastTheEnd), std::invalid_argument);

  cModel3ds largest;
  largest.meshes.emplace_back();
  largest.meshes[0].name = "edge";
  // The largest count 16 bits can hold. Together with the refused 65536 it pins the limit from
  // both sides; the mesh needs no faces for this.
  largest.meshes[0].vertices.resize(65535);
  EXPECT_NO_THROW(encode3ds(largest));
}

}  // namespace
