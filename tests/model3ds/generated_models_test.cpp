// The models the data generator writes: loaded with the counts the generator put in, every face
// resolved, the texture found; and the same object and face counts and extents as assimp reads.
#include "chunk_reader.h"
#include "models.h"
#include "run_command.h"
#include "scene_frames.h"
#include "suite_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <regex>
#include <sstream>

namespace {

// Checks each generated model file by reading it two ways: with load3ds, the program's own loader,
// and with the assimp command-line tool. The suite generates the data once into a shared scratch
// folder. Each test then passes a file and its expected model to check(), which loads the file,
// compares the level with the expected meshes while gathering the extent of the vertices, and
// finally compares face counts and extents with what assimpInfo() parsed from the tool's text.
struct cAssimpInfo {
  std::vector<int> facesPerMesh;
  std::array<double, 3> minimum{}, maximum{};
};

// Fills text even on failure, so the caller can print what the tool said. Succeeds only with exit
// status 0, at least one mesh line and exactly two extent lines.
bool assimpInfo(const std::string& path, cAssimpInfo& info, std::string& text) {
  const cCommandResult result = runCommand("assimp info " + shellQuote(path) + " 2>&1");
  text = result.output;
  if (result.status != 0) return false;
  // The second group is the third number in the brackets: "0 (1): [8 / 3 / 12 |" gives 12 faces.
  const std::regex mesh(R"(^\s+\d+ \(\d+\): \[(\d+) / \d+ / (\d+) \|)");
  const std::regex point(R"(^(Minimum|Maximum) point\s+\((\S+) (\S+) (\S+)\))");
  std::istringstream lines(text);
  std::string line;
  std::smatch m;
  int points = 0;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, mesh)) info.facesPerMesh.push_back(std::stoi(m[2]));
    if (std::regex_search(line, m, point)) {
      auto& p = m[1] == "Minimum" ? info.minimum : info.maximum;
      for (int i = 0; i < 3; ++i) p[i] = std::stod(m[2 + i]);
      ++points;
    }
  }
  return points == 2 && !info.facesPerMesh.empty();
}

class GeneratedModels : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setup.run([] {
      scratch = std::make_unique<cScratchDir>();
      return generateData(scratch->path()) ? "" : "the data generator failed";
    });
  }
  static void TearDownTestSuite() { scratch.reset(); }

  // A failed generation stops each test here, before its body uses the scratch folder.
  void SetUp() override { ASSERT_TRUE(setup.ok()) << setup.error(); }

  // Loads Data/<file> with the scratch folder as the working directory, as the show does.
  static std::string load(const char* file, cLevel& level) {
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(scratch->path());
    std::string out;
    {
      // The inner scope ends the capture before the working directory is restored; the text has to
      // be copied out first.
      cCoutCapture capture;
      // EXPECT lets a failed load carry on to the line that restores the working directory.
      EXPECT_EQ(load3ds(file, level), 0);
      out = capture.text();
    }
    std::filesystem::current_path(saved);
    return out;
  }

  static void check(const char* file, const cModel3ds& expected, const std::string& textureFile) {
    SCOPED_TRACE(file);
    cLevel level;
    const std::string out = load(file, level);
    for (const char* complaint : {"couldnt find", "could not find", "EOF", "eof", "Failed", "does not fit", "Error"})
      EXPECT_EQ(out.find(complaint), std::string::npos) << complaint << " in:\n" << out;

    ASSERT_EQ(level.objects.size(), expected.meshes.size());
    std::array<double, 3> low{}, high{};
    // Starting from the opposite extremes makes the first vertex replace both bounds. lowest() is
    // needed because min() of a double is the smallest positive value.
    low.fill(std::numeric_limits<double>::max());
    high.fill(std::numeric_limits<double>::lowest());
    for (std::size_t i = 0; i < expected.meshes.size(); ++i) {
      const cMesh& mesh = expected.meshes[i];
      // Ids count from 1 in file order, so mesh 0 is object 1.
      const auto id = static_cast<std::uint16_t>(i + 1);
      ASSERT_TRUE(level.objects.containsName(mesh.name)) << mesh.name;
      // Comparing addresses proves that name and id lead to the same object, not merely to equal
      // ones.
      EXPECT_EQ(&level.objects.findName(mesh.name), &level.objects.findId(id)) << mesh.name;
      const cMeshObject& object = level.objects.findId(id);
      EXPECT_EQ(object.vertices.size(), mesh.vertices.size()) << mesh.name;
      EXPECT_EQ(object.faces.size(), mesh.faces.size()) << mesh.name;
      for (std::uint16_t v = 1; object.vertices.containsId(v); ++v) {
        const cVertex& vertex = object.vertices.findId(v);
        const std::array<double, 3> p{vertex.x, vertex.y, vertex.z};
        for (int k = 0; k < 3; ++k) {
          low[k] = std::min(low[k], p[k]);
          high[k] = std::max(high[k], p[k]);
        }
      }
    }
    EXPECT_EQ(level.library.materials.size(), expected.materials.size());
    ASSERT_TRUE(level.library.textures.containsName(textureFile));
    EXPECT_GT(level.library.textures.findName(textureFile).getSizeX(), 0u);

    cAssimpInfo info;
    std::string text;
    ASSERT_TRUE(assimpInfo(scratch->file(file), info, text)) << text;
    // Guards the indexing below, which pairs meshes by position.
    ASSERT_EQ(info.facesPerMesh.size(), expected.meshes.size()) << text;
    for (std::size_t i = 0; i < expected.meshes.size(); ++i)
      EXPECT_EQ(static_cast<std::size_t>(info.facesPerMesh[i]), level.objects.findId(static_cast<std::uint16_t>(i + 1)).faces.size());
    // assimp turns the file's z-up axes to y up as well; its third axis may point the other way.
    EXPECT_NEAR(low[0], info.minimum[0], 1e-3);
    EXPECT_NEAR(high[0], info.maximum[0], 1e-3);
    EXPECT_NEAR(low[1], info.minimum[1], 1e-3);
    EXPECT_NEAR(high[1], info.maximum[1], 1e-3);
    // Only the length is compared, since mirroring moves the ends but keeps it: 0 to 2 becomes -2
    // to 0, still 2 long.
    EXPECT_NEAR(high[2] - low[2], info.maximum[2] - info.minimum[2], 1e-3);
  }

  static inline cSuiteSetup setup;
  static inline std::unique_ptr<cScratchDir> scratch;
};

TEST_F(GeneratedModels, TheFigure) { check("Data/klotfigur.3ds", makeFigureModel(), figureTextureFile); }

TEST_F(GeneratedModels, TheSegment) { check("Data/segment.3ds", makeSegmentModel(), segmentTextureFile); }

}  // namespace
