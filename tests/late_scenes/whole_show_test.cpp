// The whole show through the capture tool, two frames a second from order 0 to the end of order 25,
// each frame at the order the song plays at its time: no GL error in any frame, and every frame
// shows the scene of its order and no other. Every picture is a plain colour of its own (no two
// alike even with grey added, as the cube fields add it), so a frame tells which pictures it shows.
#include "capture_frames.h"
#include "run_command.h"
#include "song.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

constexpr double framesPerSecond = 2;
const double flashMoments[] = {6.893, 13.786, 27.572, 41.358, 62.137, 89.709, 117.381, 131.267, 138.16, 165.732};

const tColour intro1{180, 60, 60}, intro2{60, 180, 60}, gravel{60, 60, 180}, logo{120, 100, 20},
    credits{40, 80, 120}, models{100, 20, 120}, greetsLeft{20, 120, 100}, greetsRight{120, 20, 100},
    tunnelPicture{150, 40, 90}, sunset{30, 110, 70}, farewell{200, 160, 40};
const tColour white{255, 255, 255}, black{0, 0, 0};

bool grey(const tColour& c) { return std::abs(c[0] - c[1]) <= 2 && std::abs(c[1] - c[2]) <= 2; }
bool dark(const tColour& c) { return c[0] < 30 && c[1] < 30 && c[2] < 30; }
// `base` with the same amount added to every channel, none of them at its limit.
bool greyed(const tColour& c, const tColour& base) {
  const int added = c[0] - base[0];
  return added >= -2 && std::abs(c[1] - base[1] - added) <= 3 && std::abs(c[2] - base[2] - added) <= 3 &&
         *std::max_element(c.begin(), c.end()) < 255;
}

// What a frame shows, from a 20 x 20 grid of samples and a few measures over the whole frame.
struct cLook {
  std::vector<tColour> samples;
  int white = 0;          // pure white pixels
  int fogged = 0;         // grey pixels between black and white
  int sky = 0;            // pixels of the sunset picture
  bool skyBelowEye = false;  // sunset pixels from row 306 down
  int horizonColumns = 0;    // columns whose lowest sunset pixel lies at eye level, rows 296 to 304
  int longestUpright = 0;    // the longest run of dark pixels down one column
  tColour leftEdge[3];

  double share(const std::function<bool(const tColour&)>& test) const {
    return static_cast<double>(std::count_if(samples.begin(), samples.end(), test)) / samples.size();
  }
};

bool isSunset(const tColour& c) { return near(c, sunset, 3); }

cLook look(const cFrame& frame) {
  cLook out;
  for (int y = 15; y < 600; y += 30) {
    for (int x = 20; x < 800; x += 40) out.samples.push_back(frame.at(x, y));
  }
  for (int x = 0; x < 800; ++x) {
    int lowestSky = -1, run = 0;
    for (int y = 0; y < 600; ++y) {
      const tColour c = frame.at(x, y);
      out.white += c == white;
      out.fogged += grey(c) && c[0] >= 30 && c[0] <= 225;
      if (isSunset(c)) {
        ++out.sky;
        lowestSky = y;
      }
      run = dark(c) ? run + 1 : 0;
      out.longestUpright = std::max(out.longestUpright, run);
    }
    out.skyBelowEye = out.skyBelowEye || lowestSky >= 306;
    out.horizonColumns += lowestSky >= 296 && lowestSky <= 304;
  }
  for (int i = 0; i < 3; ++i) out.leftEdge[i] = frame.at(10, 200 + 100 * i);
  return out;
}

// The sunset picture with white geometry lined in black in front, unfogged: the backdrop or the
// street. The white surface or ground covers at least the lower half, lines aside.
bool sunsetScene(const cLook& l) {
  return l.share([](auto& c) { return isSunset(c) || grey(c); }) > 0.99 && l.fogged == 0 && l.white > 800 * 600 / 4;
}

// The street's eye is 0.01 above flat ground that reaches past the horizon in every direction it
// looks: no sky below eye level, and either the open horizon lies straight at eye level, or standing
// houses show upright edges, or a house fills the view. The backdrop's eye rides 0.1 above waves.
bool streetView(const cLook& l) {
  return !l.skyBelowEye && (l.sky == 0 || l.horizonColumns >= 100 || l.longestUpright >= 60);
}

// Each scene's look; a frame must match its own scene's and none of the others'.
const std::map<std::string, std::function<bool(const cLook&)>> scenes = {
    {"intro picture 1", [](const cLook& l) { return l.share([](auto& c) { return near(c, intro1, 3); }) > 0.99; }},
    {"intro picture 2", [](const cLook& l) { return l.share([](auto& c) { return near(c, intro2, 3); }) > 0.99; }},
    // The band across the middle, the cube in front of its centre.
    {"plasma cube",
     [](const cLook& l) {
       return std::all_of(std::begin(l.leftEdge), std::end(l.leftEdge), [](auto& c) { return near(c, gravel, 3); });
     }},
    {"logo and first cube field", [](const cLook& l) { return l.share([](auto& c) { return greyed(c, logo); }) > 0.9; }},
    // The strip, or black once it has passed, and the snakes' white outlines.
    {"credits and box trails",
     [](const cLook& l) {
       return l.share([](auto& c) { return near(c, credits, 3) || c == black; }) > 0.9 && l.white > 50;
     }},
    {"model scenes", [](const cLook& l) { return l.share([](auto& c) { return near(c, models, 3); }) > 0.3; }},
    {"greetings and second cube field",
     [](const cLook& l) {
       return l.share([](auto& c) { return greyed(c, greetsLeft) || greyed(c, greetsRight); }) > 0.9;
     }},
    // Fogged grey lines on white; the picture shows at most through the far end.
    {"tunnel",
     [](const cLook& l) {
       return l.share([](auto& c) { return grey(c) || near(c, tunnelPicture, 3); }) > 0.99 &&
              l.share([](auto& c) { return c == white; }) > 0.3 && l.fogged > 2000;
     }},
    {"backdrop", [](const cLook& l) { return sunsetScene(l) && l.sky > 0 && !streetView(l); }},
    {"street", [](const cLook& l) { return sunsetScene(l) && streetView(l); }},
    {"final picture", [](const cLook& l) { return l.share([](auto& c) { return near(c, farewell, 3); }) > 0.99; }},
};

std::string sceneOfOrder(int n) {
  if (n == 0) return "intro picture 1";
  if (n == 1) return "intro picture 2";
  if (n <= 3) return "plasma cube";
  if (n <= 5) return "logo and first cube field";
  if (n <= 8) return "credits and box trails";
  if (n <= 12) return "model scenes";
  if (n <= 16) return "greetings and second cube field";
  if (n <= 18) return "tunnel";
  if (n == 19) return "backdrop";
  if (n <= 23) return "street";
  return "final picture";
}

struct cShowFrame {
  double time;
  int order;
  std::string file;
};

TEST(WholeShow, EveryFrameShowsTheSceneOfItsOrderWithoutGlErrors) {
  cScratchDir dir;
  const struct {
    const char* name;
    tColour colour;
  } pictures[] = {
      {"introbild1.bmp", intro1},        {"introbild2.bmp", intro2},
      {"grusbild.bmp", gravel},          {"demologo.bmp", logo},
      {"scroller_credits.bmp", credits}, {"se.bmp", models},
      {"scroller_greets_left.bmp", greetsLeft}, {"scroller_greets_right.bmp", greetsRight},
      {"TempBild.bmp", tunnelPicture},   {"backdrop1.bmp", sunset},
      {"welubyou.bmp", farewell},
  };
  for (const auto& p : pictures) ASSERT_TRUE(writeSolidPicture(dir.path(), p.name, p.colour)) << p.name;
  // The generated models, with their textures.
  cScratchDir generated;
  ASSERT_EQ(runShell(shellQuote(DATAGEN_PATH) + " " + shellQuote(generated.path()) + " >/dev/null"), 0);
  for (const char* name : {"klotfigur.3ds", "klotfigur.bmp", "segment.3ds", "segment.bmp"}) {
    std::filesystem::copy_file(generated.file(std::string("Data/") + name), dir.file(std::string("Data/") + name));
  }

  // The order the song plays at each frame's time: the last one started.
  const std::vector<double> starts = wantedOrderStarts();
  ASSERT_EQ(starts.size(), 27u);
  std::vector<cShowFrame> frames;
  std::ostringstream arguments;
  for (int k = 0; k / framesPerSecond < starts[26]; ++k) {
    const double t = k / framesPerSecond;
    const int order = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), t) - starts.begin()) - 1;
    frames.push_back({t, order, "f" + std::to_string(k) + ".png"});
    arguments << t << ' ' << order << ' ' << frames.back().file << ' ';
  }
  ASSERT_EQ(frames.back().order, 25);

  const cCaptureRun run = runCapture(dir.path(), arguments.str());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "GL errors";

  std::set<int> ordersSeen;
  std::set<std::string> scenesSeen;
  for (const cShowFrame& f : frames) {
    // A flash covers its moment's second; the frames under it are only checked for GL errors.
    const bool flashed = std::any_of(std::begin(flashMoments), std::end(flashMoments),
                                     [&](double moment) { return std::abs(moment - f.time) < 0.5; });
    if (flashed) continue;
    const cFrame frame = readFrame(dir.file(f.file));
    ASSERT_EQ(frame.width, 800) << f.file;
    const cLook seen = look(frame);
    std::set<std::string> matching;
    for (const auto& [name, test] : scenes) {
      if (test(seen)) matching.insert(name);
    }
    const std::string want = sceneOfOrder(f.order);
    EXPECT_EQ(matching, std::set<std::string>{want})
        << "at " << f.time << " s, order " << f.order << " (" << f.file << "): white " << seen.white
        << ", fogged " << seen.fogged << ", sky " << seen.sky << (seen.skyBelowEye ? " also below eye level" : "")
        << ", eye-level horizon " << seen.horizonColumns << " columns, upright edge " << seen.longestUpright;
    ordersSeen.insert(f.order);
    scenesSeen.insert(want);
  }
  EXPECT_EQ(ordersSeen.size(), 26u);
  EXPECT_EQ(scenesSeen.size(), scenes.size());
}

}  // namespace
