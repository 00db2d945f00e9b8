// load3ds on hand-built files: the well-formed example line by line, and a table of malformed and
// unusual files with their exact output, result and what the level keeps.
#include "chunk_reader.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What every file built by modelFile() prints before its editor's contents.
const std::string fileStart = "MainChunk\n VersionChunk\n Version: 3\n EditorChunk\n";
// Stops where the mesh's own lists would start, so each case adds just the lines for the lists its
// file holds. It fits only objects named Box.
const std::string boxObjectLines =
    "  ObjectBlockChunk\n  Object name: Box\n  Adding Box to level... OK\n   TriangularMeshChunk\n";

tBytes vertexChunk(const std::vector<tPoint>& points) { return chunk(0x4110, {vertexData(points)}); }
tBytes faceChunk(const std::vector<tCorners>& faces) { return chunk(0x4120, {faceData(faces)}); }
// Three vertices are the fewest that let a face with indices 0, 1 and 2 resolve; many cases below
// add one bad list to this good one.
const std::vector<tPoint> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

TEST(Load3ds, TheBoxExamplePrintsExactlyItsLinesAndFillsTheLevel) {
  cScratchDir dir;
  cLevel level;
  const cLoadRun run = loadBytes(dir, boxFile(), level);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.opening, dir.file("model.3ds") + " exists, Starting to load");
  EXPECT_EQ(run.output, fileStart + boxObjectLines +
                            "    VertexListChunk\n    NumberOfVertexes in Box : 3\n"
                            "    FaceListChunk\n    NumberOfFaces: 1\n");
  EXPECT_EQ(summary(level), "3v 1f | materials 0 | textures 0");
  ASSERT_TRUE(level.objects.containsName("Box"));
  // The object added last is also the current one, the object that the following vertex, face and
  // mapping lists fill.
  EXPECT_EQ(&level.objects.findName("Box"), &level.currentObject());
  const cMeshObject& box = level.objects.findId(1);
  const cFace& face = box.faces.findId(1);
  // A face points at the vertices of its own object and holds no copies. The file counts corners
  // from 0 and the ids start at 1, so corner 0 becomes vertex 1.
  EXPECT_EQ(face.a, &box.vertices.findId(1));
  EXPECT_EQ(face.b, &box.vertices.findId(2));
  EXPECT_EQ(face.c, &box.vertices.findId(3));
}

// The file's (1.5, 2.5, -3.5) is stored as x 1.5, y -3.5 and z 2.5. The mapping list has one entry
// for two vertices, and entries are matched to vertices by position, so only the first vertex gets
// one. All values are exact in binary, which allows plain equality.
TEST(Load3ds, VerticesSwapYAndZAndTakeTheirMappingCoordinates) {
  cScratchDir dir;
  cLevel level;
  const tBytes file = modelFile({objectBlock(
      "M", {vertexChunk({{1.5f, 2.5f, -3.5f}, {4, 5, 6}}), chunk(0x4140, {mappingData({{0.25f, 0.75f}})})})});
  const cLoadRun run = loadBytes(dir, file, level);
  EXPECT_EQ(run.output, fileStart +
                            "  ObjectBlockChunk\n  Object name: M\n  Adding M to level... OK\n   TriangularMeshChunk\n"
                            "    VertexListChunk\n    NumberOfVertexes in M : 2\n"
                            "    MappingCoordinatesListChunk\n    NumberOfMappingCoordinates: 1\n");
  const cVertex& first = level.currentObject().vertices.findId(1);
  EXPECT_EQ(first.x, 1.5);
  EXPECT_EQ(first.y, -3.5);
  EXPECT_EQ(first.z, 2.5);
  EXPECT_EQ(first.u, 0.25);
  EXPECT_EQ(first.v, 0.75);
  const cVertex& second = level.currentObject().vertices.findId(2);
  EXPECT_EQ(second.u, 0.0);  // never reached by the mapping list
  EXPECT_EQ(second.v, 0.0);
}

TEST(Load3ds, AMissingFileLeavesTheLevelUntouched) {
  cScratchDir dir;
  cLevel level;
  const std::string path = dir.file("absent.3ds");
  cCoutCapture out;
  // A file that cannot be found gives -1. The malformed files further down still give 0, so the
  // result alone does not tell whether a model is complete.
  EXPECT_EQ(load3ds(path.c_str(), level), -1);
  EXPECT_EQ(out.text(), path + " does not exist\n");
  EXPECT_EQ(summary(level), "- | materials 0 | textures 0");
}

// One row of the table: a description shown when the row fails, the file's bytes, the exact text
// printed while loading, and the level's contents afterwards.
struct cCase {
  const char* what;
  tBytes bytes;
  std::string output;
  // One entry per object with its vertex and face counts, or "-" when there is no object, followed
  // by the numbers of materials and textures.
  std::string summary;
};

TEST(Load3ds, MalformedAndUnusualFiles) {
  // These two names sit on either side of the limit. With its NUL, the 254 character name takes
  // 255 bytes and is accepted; one character more ends the load before the object or material is
  // added.
  const std::string longName(255, 'n');
  const std::string longestName(254, 'n');
  // Used twice in a row by one case, where the second copy must leave no trace in the output or
  // the level.
  const tBytes box = boxFile();
  // Corners are printed as ids, one higher than in the file: face {0, 1, 3} is reported as 1 2 4,
  // and with three vertices id 4 does not exist. Index 65535 plus one wraps to 0 in 16 bits, and
  // no vertex has id 0. A list's count is compared with the bytes left in its chunk before any
  // entry is read: 1000 vertices of 12 bytes do not fit in 12, and 2 faces of 8 bytes do not fit
  // in 8. Such a list stores nothing, but the chunks after it are still read.
  const std::vector<cCase> cases = {
      {"empty file", {}, "EOF\n", "- | materials 0 | textures 0"},
      {"main chunk of length 6", chunk(0x4D4D), "MainChunk\n", "- | materials 0 | textures 0"},
      {"chunk id 0 is the registry head's and reads its payload as sub-chunks",
       chunk(0x0000, {chunk(0x0002, {u32(0x1f)})}), "DummyChunk\n VersionChunk\n Version: 1f\n",
       "- | materials 0 | textures 0"},
      {"unknown chunks (master scale, material colour, keyframer) are skipped silently",
       chunk(0x4D4D, {chunk(0x3D3D, {chunk(0x0100, {f32(1)}), chunk(0xAFFF, {chunk(0xA010, {u32(7)})}),
                                     chunk(0x3D3E, {u32(3)})}),
                      chunk(0xB000, {chunk(0xB008, {u32(0), u32(100)})})}),
       "MainChunk\n EditorChunk\n  MaterialBlockChunk\n   MeshVersionChunk\n   MeshVersion: 3\n",
       "- | materials 0 | textures 0"},
      {"nothing after the first top-level chunk is read", cat({box, box}),
       fileStart + boxObjectLines + "    VertexListChunk\n    NumberOfVertexes in Box : 3\n"
                                    "    FaceListChunk\n    NumberOfFaces: 1\n",
       "3v 1f | materials 0 | textures 0"},
      {"a header cut short ends the load with EOF",
       cat({chunkWithLength(0x4D4D, 100, {chunk(0x0002, {u32(3)})}), u16(0x3D3D), u16(1)}),
       "MainChunk\n VersionChunk\n Version: 3\nEOF\n", "- | materials 0 | textures 0"},
      {"a face naming a missing vertex is reported and dropped",
       modelFile({objectBlock("Box", {vertexChunk(triangle), faceChunk({{0, 1, 3}, {2, 1, 0}})})}),
       fileStart + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 3\n    FaceListChunk\n    NumberOfFaces: 2\n"
           "couldnt find all vertexes. ID's are: 1 2 4\n",
       "3v 1f | materials 0 | textures 0"},
      {"face index 65535 wraps to id 0",
       modelFile({objectBlock("Box", {vertexChunk(triangle), faceChunk({{0, 65535, 2}})})}),
       fileStart + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 3\n    FaceListChunk\n    NumberOfFaces: 1\n"
           "couldnt find all vertexes. ID's are: 1 0 3\n",
       "3v 0f | materials 0 | textures 0"},
      {"a mapping list longer than the vertex list",
       modelFile({objectBlock("Box", {vertexChunk({{0, 0, 0}, {1, 1, 1}}),
                                      chunk(0x4140, {mappingData({{0, 0}, {1, 0}, {1, 1}, {0, 1}})})})}),
       fileStart + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 2\n"
           "    MappingCoordinatesListChunk\n    NumberOfMappingCoordinates: 4\n"
           "could not find vertex: 3\ncould not find vertex: 4\n",
       "2v 0f | materials 0 | textures 0"},
      {"two objects of one name are both kept",
       modelFile({objectBlock("Box", {vertexChunk(triangle)}), objectBlock("Box", {vertexChunk({{0, 0, 0}})})}),
       fileStart + boxObjectLines + "    VertexListChunk\n    NumberOfVertexes in Box : 3\n" + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 1\n",
       "3v 0f, 1v 0f | materials 0 | textures 0"},
      {"a vertex list with count 0", modelFile({objectBlock("Box", {vertexChunk({})})}),
       fileStart + boxObjectLines + "    VertexListChunk\n    NumberOfVertexes in Box : 0\n",
       "0v 0f | materials 0 | textures 0"},
      {"a vertex list cut short by the end of the file keeps the vertices read whole",
       [] {
         // The length covers the header, the count and three vertices of 12 bytes, so the count
         // passes the size check. Only five floats follow, though: one whole vertex and two thirds
         // of another, and the unfinished one is not stored.
         tBytes file = chunkWithLength(0x4110, 6 + 2 + 36, {u16(3), f32(1), f32(2), f32(3), f32(4), f32(5)});
         // The enclosing chunks claim 1000 bytes, far more than the file has, so the end of the
         // file stops the read and not the end of a chunk. There is no version chunk, which is why
         // the expected text starts with "MainChunk" alone and not with fileStart.
         return chunkWithLength(0x4D4D, 1000, {chunkWithLength(0x4000, 1000, {name("Box"), chunkWithLength(0x4100, 1000, {file})})});
       }(),
       "MainChunk\n" + boxObjectLines + "    VertexListChunk\n    NumberOfVertexes in Box : 3\n",
       "1v 0f | materials 0 | textures 0"},
      {"a face list cut short by the end of the file",
       chunkWithLength(0x4D4D, 1000,
                       {chunkWithLength(0x4000, 1000,
                                        {name("Box"), chunkWithLength(0x4100, 1000,
                                                                      {vertexChunk(triangle),
                                                                       chunkWithLength(0x4120, 6 + 2 + 16,
                                                                                       {u16(2), u16(0), u16(1),
                                                                                        u16(2), u16(0), u16(0)})})})}),
       "MainChunk\n" + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 3\n    FaceListChunk\n    NumberOfFaces: 2\neof\n",
       "3v 1f | materials 0 | textures 0"},
      {"a vertex count larger than its chunk stores nothing and never reads the next chunk as vertices",
       modelFile({objectBlock("Box", {chunk(0x4110, {u16(1000), f32(1), f32(2), f32(3)}), faceChunk({{0, 0, 0}})})}),
       fileStart + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 1000\n"
           "    Count 1000 does not fit in the 12 bytes left of its chunk\n",
       "0v 0f | materials 0 | textures 0"},
      {"a face count larger than its chunk",
       modelFile({objectBlock("Box", {vertexChunk(triangle), chunk(0x4120, {u16(2), u16(0), u16(1), u16(2), u16(0)})})}),
       fileStart + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 3\n    FaceListChunk\n    NumberOfFaces: 2\n"
           "    Count 2 does not fit in the 8 bytes left of its chunk\n",
       "3v 0f | materials 0 | textures 0"},
      {"the largest mapping count, with one coordinate",
       modelFile({objectBlock("Box", {vertexChunk(triangle), chunk(0x4140, {u16(0xFFFF), f32(0), f32(0)})})}),
       fileStart + boxObjectLines +
           "    VertexListChunk\n    NumberOfVertexes in Box : 3\n    MappingCoordinatesListChunk\n"
           "    NumberOfMappingCoordinates: 65535\n    Count 65535 does not fit in the 8 bytes left of its chunk\n",
       "3v 0f | materials 0 | textures 0"},
      {"a length below the header ends the load and never steps back",
       modelFile({chunkWithLength(0x4000, 4, {}), objectBlock("Box", {})}),
       fileStart + "Chunk id 0x4000 has length 4, shorter than its header\n", "- | materials 0 | textures 0"},
      {"a negative length", chunkWithLength(0x4D4D, -1, {chunk(0x0002, {u32(3)})}),
       "Chunk id 0x4d4d has length -1, shorter than its header\n", "- | materials 0 | textures 0"},
      {"an unknown chunk whose skip runs past the end of the file", chunk(0x4D4D, {chunkWithLength(0x1234, 50, {u32(1)})}),
       "MainChunk\n", "- | materials 0 | textures 0"},
      {"an object name of 254 characters",
       modelFile({chunk(0x4000, {name(longestName)})}),
       fileStart + "  ObjectBlockChunk\n  Object name: " + longestName + "\n  Adding " + longestName + " to level... OK\n",
       "0v 0f | materials 0 | textures 0"},
      {"an object name of 255 characters fails the load", modelFile({chunk(0x4000, {name(longName)})}),
       fileStart + "  ObjectBlockChunk\n", "- | materials 0 | textures 0"},
      {"a material name of 255 characters fails the load",
       modelFile({chunk(0xAFFF, {chunk(0xA000, {name(longName)})})}),
       fileStart + "  MaterialBlockChunk\n  MaterialNameChunk\n", "- | materials 0 | textures 0"},
      {"a material name is added as a material", modelFile({materialBlock("Wood", "")}),
       fileStart + "  MaterialBlockChunk\n  MaterialNameChunk\n  Material name: Wood\n", "- | materials 1 | textures 0"},
      {"mesh lists before any object are never drawn and the first object starts empty",
       modelFile({chunk(0x4100, {vertexChunk(triangle), faceChunk({{0, 1, 2}})}), objectBlock("Box", {})}),
       fileStart + "   TriangularMeshChunk\n    VertexListChunk\n    NumberOfVertexes in  : 3\n"
                   "    FaceListChunk\n    NumberOfFaces: 1\n" + boxObjectLines,
       "0v 0f | materials 0 | textures 0"},
  };
  // Every row gets its own folder and its own level, so neither files nor objects carry over and
  // the order of the rows does not matter.
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    cScratchDir dir;
    cLevel level;
    const cLoadRun run = loadBytes(dir, c.bytes, level);
    // Holds for all rows, the empty file included: once the file has been opened, bad contents
    // show up in the output and the level but not in the result.
    EXPECT_EQ(run.result, 0);
    // The whole text is compared, so an extra, missing or differently indented line fails the row.
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(summary(level), c.summary);
  }
}

// The file has 41 levels, the version chunk inside 40 editor chunks. The expected text ends after
// the 32nd editor chunk, and no Version line appears because the innermost chunk is never reached.
TEST(Load3ds, NestingDeeperThanTheBoundEndsTheLoad) {
  tBytes nested = chunk(0x0002, {u32(3)});
  // Wraps from the inside out, and each round adds a header of 6 bytes, so the lengths are correct
  // at every level and only the depth is unusual.
  for (int i = 0; i < 40; ++i) nested = chunk(0x3D3D, {nested});
  cScratchDir dir;
  cLevel level;
  const cLoadRun run = loadBytes(dir, nested, level);
  std::string expected;
  // The number of lines follows maxChunkDepth, but the message below spells out 32, so a new bound
  // means changing that text too.
  for (int i = 0; i < maxChunkDepth; ++i) expected += " EditorChunk\n";
  EXPECT_EQ(run.output, expected + "Chunks nested deeper than 32\n");
  // Stopping at the bound is treated like other bad contents: the load ends early and still gives
  // 0.
  EXPECT_EQ(run.result, 0);
}

// A load must keep its current object and counts in the level it was given. If they were shared
// between loads, the vertex of "Other" could end up in the first level or change its summary.
TEST(Load3ds, TwoLevelsLoadIndependently) {
  cScratchDir dir;
  cLevel first;
  cLevel second;
  loadBytes(dir, boxFile(), first);
  // Reuses the folder of the first load, which is finished by now; the first level must stay as it
  // is when another model is loaded from there.
  loadBytes(dir, modelFile({objectBlock("Other", {vertexChunk({{0, 0, 0}})})}), second);
  EXPECT_EQ(summary(first), "3v 1f | materials 0 | textures 0");
  EXPECT_EQ(summary(second), "1v 0f | materials 0 | textures 0");
  EXPECT_FALSE(first.objects.containsName("Other"));
  // A second load into a level appends after what is there.
  loadBytes(dir, boxFile(), first);
  // The level now holds two objects named Box. The faces of the second resolve against its own
  // vertices, so both show 3 vertices and 1 face.
  EXPECT_EQ(summary(first), "3v 1f, 3v 1f | materials 0 | textures 0");
}

}  // namespace
