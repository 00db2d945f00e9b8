// The pictures in the real program on the dummy Xorg: intro picture 1 on screen at order 0 (white
// when its file is missing), and the show's own lines around it: the rasters' constructor lines
// before anything the program prints, each picture's loading lines, "nu dör jag" at the very end.
#include "e2e_support.h"
#include "image_fixtures.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace {

using tRgb = std::array<std::uint8_t, 3>;
const tRgb topLeft{200, 0, 0}, topRight{0, 200, 0}, bottomLeft{0, 0, 200}, bottomRight{200, 200, 0};
constexpr int side = 256;

// Four quadrants, rows top first.
tBytes quadrants() {
  tBytes out;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const tRgb& c = y < side / 2 ? (x < side / 2 ? topLeft : topRight) : (x < side / 2 ? bottomLeft : bottomRight);
      out.insert(out.end(), c.begin(), c.end());
    }
  }
  return out;
}

void writePicture(const cWorkDir& dir, const char* name) {
  std::string error;
  ASSERT_TRUE(magickWriteBmp(dir.path() + "/Data/" + name, side, side, quadrants(), "BMP3", error)) << error;
}

class PicturesOnXorg : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }

  tRgb screenAt(const tBytes& screen, int width, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {screen[i], screen[i + 1], screen[i + 2]};
  }

  cXServer server{cXServer::eKind::xorgDummy};
};

TEST_F(PicturesOnXorg, AtTheStartTheScreenShowsIntroPicture1) {
  cWorkDir dir;
  writePicture(dir, "introbild1.bmp");
  auto demo = startDemo(server, dir);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();

  int width = 0;
  int height = 0;
  const tBytes screen = server.screenshot(width, height);
  ASSERT_GE(width, 800);
  ASSERT_GE(height, 600);
  // The 800x600 mode shows the top-left of the root, where the window is.
  EXPECT_EQ(screenAt(screen, width, 100, 100), topLeft);
  EXPECT_EQ(screenAt(screen, width, 700, 100), topRight);
  EXPECT_EQ(screenAt(screen, width, 100, 500), bottomLeft);
  EXPECT_EQ(screenAt(screen, width, 700, 500), bottomRight);

  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
}

TEST_F(PicturesOnXorg, WithoutItsFileIntroPicture1IsWhite) {
  cWorkDir dir;
  auto demo = startDemo(server, dir);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();

  int width = 0;
  int height = 0;
  const tBytes screen = server.screenshot(width, height);
  ASSERT_GE(width, 800);
  ASSERT_GE(height, 600);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{400, 300}, std::pair{799, 599}}) {
    EXPECT_EQ(screenAt(screen, width, x, y), (tRgb{255, 255, 255})) << x << "," << y;
  }

  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
}

TEST_F(PicturesOnXorg, AfterTwoTogglesThePicturesStillDrawAndFollowTheSong) {
  cTestSongShape song;
  song.rows = 32;  // 3.84 s an order
  cWorkDir dir(song);
  writePicture(dir, "introbild1.bmp");
  std::string error;
  const tBytes grey(static_cast<std::size_t>(side) * side * 3, 90);
  ASSERT_TRUE(magickWriteBmp(dir.path() + "/Data/introbild2.bmp", side, side, grey, "BMP3", error)) << error;
  auto demo = startDemo(server, dir);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  for (int toggle = 0; toggle < 2; ++toggle) {
    const std::size_t before = demo->lines().size();
    server.pressKey(XK_F1);
    const int depth = demo->waitForLine("Depth ", startTimeoutMs, true, before);
    ASSERT_GE(depth, 0) << demo->output();
    ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true, static_cast<std::size_t>(depth)), 0);
  }

  int width = 0;
  int height = 0;
  tBytes screen = server.screenshot(width, height);
  if (screenAt(screen, width, 400, 300) != (tRgb{90, 90, 90})) {
    // Still order 0: the first picture, from its texture made before the toggles.
    EXPECT_EQ(screenAt(screen, width, 100, 100), topLeft);
    EXPECT_EQ(screenAt(screen, width, 700, 500), bottomRight);
  }
  // Order 1 comes with the song, a toggle or two notwithstanding.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (screenAt(screen, width, 400, 300) != (tRgb{90, 90, 90}) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    screen = server.screenshot(width, height);
  }
  EXPECT_EQ(screenAt(screen, width, 400, 300), (tRgb{90, 90, 90})) << "intro picture 2 at order 1";
  EXPECT_EQ(screenAt(screen, width, 10, 590), (tRgb{90, 90, 90}));

  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);
}

TEST_F(PicturesOnXorg, TheShowsLinesFromConstructionToDestruction) {
  cWorkDir dir;
  for (const char* name : {"introbild1.bmp", "introbild2.bmp", "welubyou.bmp"}) writePicture(dir, name);
  auto demo = startDemo(server, dir);
  ASSERT_GE(demo->waitForLine("fps: ", startTimeoutMs, true), 0) << demo->output();
  server.pressKey(XK_Escape);
  expectShutdown(*demo, 0);

  const std::vector<std::string> lines = demo->texts();
  const std::string constructed = "konstruktor f\xf6r cRaster2s anropad";
  const std::string dies = "nu d\xf6r jag";
  // Before anything the program prints: the global objects' own lines, three rasters among them.
  const int first = findLine(lines, "Got Doublebuffered Visual!") - 1;
  ASSERT_GT(first, 0) << demo->output();
  for (int i = 0; i < first; ++i) {
    EXPECT_TRUE(lines[i] == constructed || lines[i].rfind("Registering hander for chunk id: 0x", 0) == 0) << lines[i];
  }
  EXPECT_GE(std::count(lines.begin(), lines.begin() + first, constructed), 3);

  const auto start = expectedStartLines(true);
  expectStartLines(lines, static_cast<std::size_t>(first), start);
  // The intro pictures are the first scenes to load, the final picture is the last thing loaded.
  const auto block = [](const char* name) {
    return std::vector<std::string>{std::string("Loading: ") + name, "width: 256 height: 256",
                                    std::string("loading ") + name + " ok"};
  };
  std::vector<std::string> intro = block("Data/introbild1.bmp");
  for (const auto& line : block("Data/introbild2.bmp")) intro.push_back(line);
  const std::size_t afterStart = static_cast<std::size_t>(first) + start.size();
  ASSERT_GE(lines.size(), afterStart + intro.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(afterStart),
                                     lines.begin() + static_cast<std::ptrdiff_t>(afterStart + intro.size())),
            intro);
  const int finalLoad = findLine(lines, "Loading: Data/welubyou.bmp");
  ASSERT_GT(finalLoad, 0);
  const auto welubyou = block("Data/welubyou.bmp");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + finalLoad, lines.begin() + finalLoad + 3), welubyou);
  for (std::size_t i = static_cast<std::size_t>(finalLoad) + 3; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].rfind("Loading: ", 0), 0u) << "nothing loads after the final picture: " << lines[i];
  }

  // After the shutdown lines only the rasters' goodbyes; every raster made says one.
  const int closing = findLine(lines, "closing fmod");
  ASSERT_GT(closing, 0);
  for (std::size_t i = static_cast<std::size_t>(closing) + 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], dies);
  EXPECT_GT(lines.size(), static_cast<std::size_t>(closing) + 3);
  EXPECT_EQ(countLines(lines, dies), countLines(lines, constructed));
  EXPECT_EQ(demo->output().substr(demo->output().size() - dies.size() - 1), dies + "\n");
}

}  // namespace
