// The generated models, read by assimp and walked chunk by chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chunk_walk.h"
#include "models.h"
#include "run_command.h"

namespace {

// The tests read the files already written to this folder and do not generate them, so datagen
// must have run before.
const std::filesystem::path outputFolder = DATAGEN_OUTPUT;

// What the tests use of assimp's report. The starting values stay in place for whatever is not
// found there: -1 meshes, empty lists and bounds of 0.
struct cAssimpView {
  int meshes = -1;
  std::vector<int> facesPerMesh, verticesPerMesh;
  double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
  std::vector<std::string> textures;
};

// `assimp info <file> --raw`: the file as assimp's 3DS importer reads it, without post-processing.
cAssimpView assimpInfo(const std::filesystem::path& file) {
  const cCommandResult r = runCommand("assimp info " + shellQuote(file.string()) + " --raw 2>/dev/null");
  cAssimpView view;
  // A failed command gives the untouched view, which the callers' checks on mesh count or size
  // then reject.
  if (r.status != 0) return view;
  std::smatch m;
  if (std::regex_search(r.output, m, std::regex(R"(Meshes:\s+(\d+))"))) view.meshes = std::stoi(m[1]);
  // A mesh line holding "[36 / 1 / 12 |" gives 36 vertices and 12 faces; the middle number is
  // skipped.
  const std::regex meshLine(R"(\[(\d+) / \d+ / (\d+) \|)");
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), meshLine); it != std::sregex_iterator(); ++it) {
    view.verticesPerMesh.push_back(std::stoi((*it)[1]));
    view.facesPerMesh.push_back(std::stoi((*it)[2]));
  }
  const std::string number = R"((-?[\d.]+))";
  const std::regex point("(Minimum|Maximum) point\\s+\\(" + number + " " + number + " " + number + "\\)");
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), point); it != std::sregex_iterator(); ++it) {
    double* target = (*it)[1] == "Minimum" ? view.min : view.max;
    // Group 1 is the word Minimum or Maximum, so the three coordinates are groups 2 to 4.
    for (int i = 0; i < 3; ++i) target[i] = std::stod((*it)[2 + i]);
  }
  const std::size_t refs = r.output.find("Texture Refs:");
  if (refs != std::string::npos) {
    std::istringstream lines(r.output.substr(refs));
    std::string line;
    std::getline(lines, line);
    // The heading line has been read off above. The list ends at the first line without a quote,
    // and a name runs from the first quote to the last, so an apostrophe inside it does no harm.
    while (std::getline(lines, line) && line.find('\'') != std::string::npos)
      view.textures.push_back(line.substr(line.find('\'') + 1, line.rfind('\'') - line.find('\'') - 1));
  }
  return view;
}

// A model file, the function that builds the same model in memory, and the one texture it should
// name.
struct cModelCase {
  const char* file;
  cModel3ds (*make)();
  const char* texture;
};
const cModelCase models[] = {
    {"Data/klotfigur.3ds", makeFigureModel, figureTextureFile},
    {"Data/segment.3ds", makeSegmentModel, segmentTextureFile},
};

TEST(Models, AssimpReadsEveryObjectWithItsFaces) {
  for (const cModelCase& c : models) {
    SCOPED_TRACE(c.file);
    const cModel3ds model = c.make();
    const cAssimpView view = assimpInfo(outputFolder / c.file);
    // Asserted, as are the face lists, because the loop below indexes the view by the model's
    // meshes.
    ASSERT_EQ(view.meshes, static_cast<int>(model.meshes.size()));
    ASSERT_EQ(view.facesPerMesh.size(), model.meshes.size());
    for (std::size_t i = 0; i < model.meshes.size(); ++i) {
      SCOPED_TRACE(model.meshes[i].name);
      EXPECT_EQ(view.facesPerMesh[i], static_cast<int>(model.meshes[i].faces.size()));
      // assimp's 3DS import gives every face its own three corners.
      EXPECT_EQ(view.verticesPerMesh[i], 3 * static_cast<int>(model.meshes[i].faces.size()));
    }
    EXPECT_EQ(view.textures, std::vector<std::string>{c.texture});
    EXPECT_TRUE(std::filesystem::exists(outputFolder / c.texture));
  }
}

TEST(Models, FigureIs100UnitsTallAndCentred) {
  // assimp turns the file's z-up axes into y-up ones: the figure's height is assimp's y.
  const cAssimpView view = assimpInfo(outputFolder / "Data/klotfigur.3ds");
  // This also catches a file assimp could not read, whose bounds would all be 0 and pass the
  // centring check below.
  EXPECT_NEAR(view.max[1] - view.min[1], 100.0, 1.0);
  EXPECT_GT(view.max[1] - view.min[1], view.max[0] - view.min[0]);  // taller than wide: standing up
  // Maximum plus minimum is twice the centre, so the tolerance of 1.0 lets the centre lie half a
  // unit from 0.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(view.max[axis] + view.min[axis], 0.0, 1.0) << "axis " << axis;
}

TEST(Models, SegmentIsARingAbout2000UnitsAcross) {
  const cAssimpView view = assimpInfo(outputFolder / "Data/segment.3ds");
  const double x = view.max[0] - view.min[0], y = view.max[1] - view.min[1], z = view.max[2] - view.min[2];
  // The ring lies across assimp's x and y (the file's x and z); its axis, the chain's direction, is
  // the file's y, which the demo's loader turns into depth.
  EXPECT_NEAR(x, 2000.0, 2.0);
  EXPECT_NEAR(y, 2000.0, 2.0);
  // Only an upper limit, which an unread file with bounds of 0 would meet; the two width checks
  // above fail in that case.
  EXPECT_LT(z, 400.0);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(view.max[axis] + view.min[axis], 0.0, 1.0) << "axis " << axis;
}

TEST(Models, HoldOnlyTheChunksTheDemoReads) {
  // The walker takes an id it does not know for a container. A chunk outside this set therefore
  // shows up in the id list, or fails the walk if its data do not read as sub-chunks.
  const std::set<std::uint16_t> handled = {0x4D4D, 0x0002, 0x3D3D, 0x3D3E, 0x4000, 0x4100, 0x4110,
                                           0x4120, 0xAFFF, 0xA000, 0x4140, 0xA300, 0xA200};
  for (const cModelCase& c : models) {
    SCOPED_TRACE(c.file);
    std::ifstream in(outputFolder / c.file, std::ios::binary);
    // The braces matter: with parentheses this line would declare a function.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    cChunkNode root;
    std::string error;
    ASSERT_TRUE(walkChunks(bytes, root, error)) << error;
    EXPECT_EQ(root.id, 0x4D4D);
    for (std::uint16_t id : chunkIds(root)) EXPECT_TRUE(handled.count(id)) << std::hex << "chunk 0x" << id;
  }
}

}  // namespace
