// Model drawing as the GL calls it sends: this executable defines the immediate-mode entry points
// that drawing uses, so the calls are recorded here instead of reaching libGL.
#include "model_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& calls() {
  static std::vector<std::string> recorded;
  return recorded;
}

template <class... T>
void record(const char* name, T... values) {
  std::ostringstream line;
  line << name;
  ((line << ' ' << values), ...);
  calls().push_back(line.str());
}

}  // namespace

extern "C" {
void glBegin(GLenum mode) { record("begin", mode == GL_TRIANGLES ? "triangles" : mode == GL_LINE_LOOP ? "loop" : "?"); }
void glEnd() { record("end"); }
// Adding 0 turns -0 into 0, which prints the same for both.
void glNormal3fv(const GLfloat* n) { record("normal", n[0] + 0.0f, n[1] + 0.0f, n[2] + 0.0f); }
void glTexCoord2d(GLdouble s, GLdouble t) { record("tex", s, t); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { record("vertex", x, y, z); }
}

namespace {

class ModelDrawing : public testing::Test {
 protected:
  void SetUp() override { calls().clear(); }

  // An object of the given name holding these vertices (as stored, y up) and faces (1-based ids).
  static void addObject(cLevel& level, const char* name, const std::vector<cVertex>& vertices,
                        const std::vector<std::array<std::uint16_t, 3>>& faces) {
    level.objects.append(cMeshObject{}, name);
    cMeshObject& object = level.currentObject();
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
  drawFace(cFace{});
  EXPECT_TRUE(calls().empty());
}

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
  EXPECT_EQ(calls(), expected);
}

TEST_F(ModelDrawing, OutlinesDrawASharedEdgeOncePerFaceAndObjectsInLoadOrder) {
  cLevel level;
  addObject(level, "first", {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}}, {{1, 2, 3}, {2, 4, 3}});
  addObject(level, "second", {{5, 5, 5, 0, 0}, {6, 5, 5, 0, 0}, {5, 6, 5, 0, 0}}, {{1, 2, 3}});
  drawLevel(level, GL_LINE_LOOP);
  std::vector<std::string> vertices;
  int loops = 0;
  for (const std::string& call : calls()) {
    if (call == "begin loop") ++loops;
    if (call.rfind("vertex", 0) == 0) vertices.push_back(call);
  }
  EXPECT_EQ(loops, 3);
  EXPECT_EQ(vertices, (std::vector<std::string>{"vertex 0 0 0", "vertex 1 0 0", "vertex 0 1 0", "vertex 1 0 0",
                                                "vertex 1 1 0", "vertex 0 1 0", "vertex 5 5 5", "vertex 6 5 5",
                                                "vertex 5 6 5"}));
}

TEST_F(ModelDrawing, TheNormalIsTheUnitCrossProductOfTheEdgesFromB) {
  const cVertex a{0, 0, 2, 0, 0}, b{0, 0, 0, 0, 0}, c{3, 0, 0, 0, 0};
  // (a - b) x (c - b) = (0, 0, 2) x (3, 0, 0) = (0, 6, 0), normalised.
  EXPECT_EQ(faceNormal(a, b, c), (std::array<float, 3>{0, 1, 0}));
  EXPECT_EQ(faceNormal(c, b, a), (std::array<float, 3>{0, -1, 0}));
  const std::array<float, 3> slanted = faceNormal({1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 1, 0, 0});
  EXPECT_NEAR(std::hypot(slanted[0], slanted[1], slanted[2]), 1.0, 1e-6);
  // A degenerate face is left at zero rather than divided by zero.
  EXPECT_EQ(faceNormal(a, a, c), (std::array<float, 3>{0, 0, 0}));
}

}  // namespace
