// Objects with more than 32767 vertices, faces or mapping coordinates, as other programs write them:
// the format's counts are unsigned 16-bit, so such lists load whole up to 65535 entries, while a
// count whose entries run past the end of its chunk is still refused. The well-formed files come
// from the data generator's 3DS writer (vertex, mapping and face lists, as exporters write them).
#include "chunk_reader.h"
#include "model3ds_writer.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a file written by encode3ds prints before its objects.
const std::string writerStart =
    "MainChunk\n VersionChunk\n Version: 3\n EditorChunk\n   MeshVersionChunk\n   MeshVersion: 3\n";

std::string objectLines(const std::string& object) {
  return "  ObjectBlockChunk\n  Object name: " + object + "\n  Adding " + object + " to level... OK\n" +
         "   TriangularMeshChunk\n";
}

std::string listLines(const std::string& object, int vertices, int faces) {
  const std::string n = std::to_string(vertices);
  return "    VertexListChunk\n    NumberOfVertexes in " + object + " : " + n + "\n" +
         "    MappingCoordinatesListChunk\n    NumberOfMappingCoordinates: " + n + "\n" +
         "    FaceListChunk\n    NumberOfFaces: " + std::to_string(faces) + "\n";
}

// A flat grid of columns x rows squares, two faces each; every vertex has its own mapping coordinate.
cMesh grid(int columns, int rows) {
  cMesh mesh;
  mesh.name = "Grid";
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x <= columns; ++x)
      mesh.vertices.push_back({static_cast<float>(x), static_cast<float>(y), 0.5f,
                               static_cast<float>(x) / columns, static_cast<float>(y) / rows});
  const auto at = [columns](int x, int y) { return static_cast<std::uint16_t>(y * (columns + 1) + x); };
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      mesh.faces.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1)});
      mesh.faces.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1)});
    }
  }
  return mesh;
}

// 65535 vertices along a line, the largest list a count can give; one face at each end.
cMesh longestLine() {
  cMesh mesh;
  mesh.name = "Line";
  for (int i = 0; i < 65535; ++i)
    mesh.vertices.push_back({static_cast<float>(i), 1.0f, static_cast<float>(i % 7), i / 65536.0f, 0.25f});
  mesh.faces = {{0, 1, 2}, {65532, 65533, 65534}};
  return mesh;
}

tBytes writerFile(const cMesh& mesh) {
  cModel3ds model;
  model.meshes.push_back(mesh);
  const std::vector<std::uint8_t> bytes = encode3ds(model);
  return tBytes(bytes.begin(), bytes.end());
}

// The level's only object holds exactly the mesh: positions with y and z swapped, mapping
// coordinates, and every face on the vertices its indices name.
void holdsTheMesh(const cLevel& level, const cMesh& mesh) {
  ASSERT_TRUE(level.objects.containsId(1));
  const cMeshObject& object = level.objects.findId(1);
  ASSERT_EQ(object.vertices.size(), mesh.vertices.size());
  ASSERT_EQ(object.faces.size(), mesh.faces.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const cVertex& vertex = object.vertices.findId(static_cast<std::uint16_t>(i + 1));
    const cMeshVertex& written = mesh.vertices[i];
    if (vertex.x != written.x || vertex.y != written.z || vertex.z != written.y || vertex.u != written.u ||
        vertex.v != written.v) {
      FAIL() << "vertex " << i + 1 << " is (" << vertex.x << ", " << vertex.y << ", " << vertex.z << ") uv ("
             << vertex.u << ", " << vertex.v << ")";
    }
  }
  for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
    const cFace& face = object.faces.findId(static_cast<std::uint16_t>(i + 1));
    const auto& corners = mesh.faces[i];
    const auto vertex = [&object](std::uint16_t index) { return &object.vertices.findId(index + 1); };
    if (face.a != vertex(corners[0]) || face.b != vertex(corners[1]) || face.c != vertex(corners[2]))
      FAIL() << "face " << i + 1 << " is not on vertices " << corners[0] + 1 << " " << corners[1] + 1 << " "
             << corners[2] + 1;
  }
}

struct cLongListCase {
  const char* what;
  tBytes bytes;
  std::string output;   // after the reader's opening line
  std::string summary;  // what the level keeps
  std::function<void(const cLevel&)> check;
};

const std::vector<tPoint> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

TEST(Load3dsLongLists, LoadWholeUpTo65535AndRefuseCountsPastTheirChunk) {
  const cMesh fortyThousandFaces = grid(200, 100);
  const cMesh longest = longestLine();
  const std::string boxLines = objectLines("Box") + "    VertexListChunk\n    NumberOfVertexes in Box : 3\n";
  const std::vector<cLongListCase> cases = {
      {"40000 faces on 20301 vertices", writerFile(fortyThousandFaces),
       writerStart + objectLines("Grid") + listLines("Grid", 20301, 40000), "20301v 40000f | materials 0 | textures 0",
       [&](const cLevel& level) { holdsTheMesh(level, fortyThousandFaces); }},
      {"65535 vertices and mapping coordinates", writerFile(longest),
       writerStart + objectLines("Line") + listLines("Line", 65535, 2), "65535v 2f | materials 0 | textures 0",
       [&](const cLevel& level) { holdsTheMesh(level, longest); }},
      // 48000 faces take 384000 bytes; one face fewer is there.
      {"a face count above 32767 whose faces run past the chunk",
       modelFile({objectBlock("Box", {chunk(0x4110, {vertexData(triangle)}),
                                      chunk(0x4120, {u16(48000), tBytes(47999 * 8, 0)})})}),
       "MainChunk\n VersionChunk\n Version: 3\n EditorChunk\n" + boxLines +
           "    FaceListChunk\n    NumberOfFaces: 48000\n"
           "    Count 48000 does not fit in the 383992 bytes left of its chunk\n",
       "3v 0f | materials 0 | textures 0", nullptr},
      {"a vertex count above 32767 whose vertices run past the chunk",
       modelFile({objectBlock("Box", {chunk(0x4110, {u16(40000), f32(1), f32(2), f32(3)})})}),
       "MainChunk\n VersionChunk\n Version: 3\n EditorChunk\n" + objectLines("Box") +
           "    VertexListChunk\n    NumberOfVertexes in Box : 40000\n"
           "    Count 40000 does not fit in the 12 bytes left of its chunk\n",
       "0v 0f | materials 0 | textures 0", nullptr},
  };
  for (const cLongListCase& c : cases) {
    SCOPED_TRACE(c.what);
    cScratchDir dir;
    cLevel level;
    const cLoadRun run = loadBytes(dir, c.bytes, level);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(summary(level), c.summary);
    if (c.check) c.check(level);
  }
}

}  // namespace
