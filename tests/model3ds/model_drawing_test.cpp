// Model drawing as the GL calls it sends, recorded.
#include "gl_call_log.h"
#include "model_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The call log is shared between tests, so it is emptied before each one; otherwise the
// comparisons of the whole log would see calls from an earlier test.
class ModelDrawing : public testing::Test {
 protected:
  void SetUp() override { glCalls().clear(); }

  // An object of the given name holding these vertices (as stored, y up) and faces (1-based ids).
  static void addObject(cLevel& level, const char* name, const std::vector<cVertex>& vertices,
                        const std::vector<std::array<std::uint16_t, 3>>& faces) {
    level.objects.append(cMeshObject{}, name);
    cMeshObject& object = level.currentObject();
    // Vertices go in before faces because a face stores pointers to the vertices in its own
    // object's list. The ids must therefore exist already, counting from 1.
    for (const cVertex& v : vertices) object.vertices.append(v);
    for (const auto& f : faces)
      object.faces.append({&object.vertices.findId(f[0]), &object.vertices.findId(f[1]), &object.vertices.findId(f[2])});
  }
};

TEST_F(ModelDrawing, NothingToDrawSendsNothing) {
  cLevel empty;
  drawLevel(empty, GL_TRIANGLES);
  cLevel withoutFaces;
  addObject(withoutFaces, "bare", {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, {});
  drawLevel(withoutFaces, GL_LINE_LOOP);
  // A default face has null corners, and drawing it must send not even a begin and end pair.
  drawFace(cFace{});
  EXPECT_TRUE(glCalls().empty());
}

// The third face starts at vertex 3, so corners must follow the face's order and not the vertex
// list's. For the first face, (a - b) x (c - b) = (-1, 0, 0) x (0, 0, 1) = (0, 1, 0), the normal
// expected once per primitive.
TEST_F(ModelDrawing, EachFaceIsOnePrimitiveWithItsNormalThenTexCoordAndVertexPerCorner) {
  cLevel level;
  // Two triangles sharing the edge 2-3; the unit square in the y = 0 plane.
  addObject(level, "quad", {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 0, 1, 1, 1}, {0, 0, 1, 0.5, 0.25}},
            {{1, 2, 3}, {1, 3, 4}, {3, 4, 1}});
  drawLevel(level, GL_TRIANGLES);
  const std::vector<std::string> expected = {
      "begin triangles", "normal 0 1 0", "tex 0 0", "vertex 0 0 0", "tex 1 0", "vertex 1 0 0", "tex 1 1",
      "vertex 1 0 1",    "end",
      "begin triangles", "normal 0 1 0", "tex 0 0", "vertex 0 0 0", "tex 1 1", "vertex 1 0 1", "tex 0.5 0.25",
      "vertex 0 0 1",    "end",
      "begin triangles", "normal 0 1 0", "tex 1 1", "vertex 1 0 1", "tex 0.5 0.25", "vertex 0 0 1", "tex 0 0",
      "vertex 0 0 0",    "end"};
  EXPECT_EQ(glCalls(), expected);
}

// Faces 1-2-3 and 2-4-3 share the edge between (1, 0, 0) and (0, 1, 0), so both points appear in
// both loops. Two faces and one face make the 3 loops expected, with the second object's vertices
// last.
TEST_F(ModelDrawing, OutlinesDrawASharedEdgeOncePerFaceAndObjectsInLoadOrder) {
  cLevel level;
  addObject(level, "first", {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}}, {{1, 2, 3}, {2, 4, 3}});
  addObject(level, "second", {{5, 5, 5, 0, 0}, {6, 5, 5, 0, 0}, {5, 6, 5, 0, 0}}, {{1, 2, 3}});
  drawLevel(level, GL_LINE_LOOP);
  EXPECT_EQ(glCallsOf("begin"), std::vector<std::string>(3, "begin loop"));
  EXPECT_EQ(glCallsOf("vertex"), (std::vector<std::string>{"vertex 0 0 0", "vertex 1 0 0", "vertex 0 1 0",
                                                           "vertex 1 0 0", "vertex 1 1 0", "vertex 0 1 0",
                                                           "vertex 5 5 5", "vertex 6 5 5", "vertex 5 6 5"}));
}

TEST_F(ModelDrawing, TheNormalIsTheUnitCrossProductOfTheEdgesFromB) {
  const cVertex a{0, 0, 2, 0, 0}, b{0, 0, 0, 0, 0}, c{3, 0, 0, 0, 0};
  // (a - b) x (c - b) = (0, 0, 2) x (3, 0, 0) = (0, 6, 0), normalised.
  EXPECT_EQ(faceNormal(a, b, c), (std::array<float, 3>{0, 1, 0}));
  // Swapping a and c swaps the factors of the cross product, so the normal flips: the order of a
  // face's corners decides which way it points.
  EXPECT_EQ(faceNormal(c, b, a), (std::array<float, 3>{0, -1, 0}));
  // Here (1, 0, 0) x (0, 1, 1) = (0, -1, 1) with length sqrt(2). The components become about
  // 0.7071, which floats only approximate, hence a tolerance instead of equality.
  const std::array<float, 3> slanted = faceNormal({1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 1, 0, 0});
  EXPECT_NEAR(std::hypot(slanted[0], slanted[1], slanted[2]), 1.0, 1e-6);
  // A degenerate face is left at zero rather than divided by zero.
  EXPECT_EQ(faceNormal(a, a, c), (std::array<float, 3>{0, 0, 0}));
}

}  // namespace
