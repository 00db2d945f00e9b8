// The scenes in the show's own frame step, through the capture tool: the plasma cube at order 2,
// the logo strip under the first cube field at orders 4 and 5, the greetings under the second at
// 13 to 16. The cube fields only add grey to the strips below them.
#include "image_fixtures.h"
#include "run_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

using tColour = std::array<int, 3>;

int runCapture(const std::string& dir, const std::string& arguments) {
  const std::string command =
      "cd " + shellQuote(dir) + " && " + shellQuote(CAPTURE_PATH) + " " + arguments + " >output.txt 2>&1";
  const int status = runShell(command);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

tBytes solid(int width, int height, tColour c) {
  tBytes out;
  for (int i = 0; i < width * height; ++i) out.insert(out.end(), c.begin(), c.end());
  return out;
}

// Stripes of 16 texels in dark colours.
std::vector<tColour> stripeColours(int count, int salt) {
  std::vector<tColour> out;
  for (int i = 0; i < count; ++i) out.push_back({(7 * i + salt) % 60, 60 - 3 * i, (11 * i + 2 * salt) % 60});
  return out;
}

tBytes striped(const std::vector<tColour>& colours) {
  tBytes out;
  for (int y = 0; y < 8; ++y) {
    for (const tColour& c : colours) {
      for (int x = 0; x < 16; ++x) out.insert(out.end(), c.begin(), c.end());
    }
  }
  return out;
}

struct cFrame {
  int width = 0, height = 0;
  tBytes rgb;
  tColour at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

cFrame readFrame(const std::string& path) {
  cFrame frame;
  std::string error;
  EXPECT_TRUE(magickReadRgb(path, frame.width, frame.height, frame.rgb, error)) << error;
  return frame;
}

class ShowFrames : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.file("Data"));
    write("grusbild.bmp", 32, 32, solid(32, 32, band));
    write("demologo.bmp", 256, 8, striped(logo));
    write("scroller_greets_left.bmp", 256, 8, striped(left));
    write("scroller_greets_right.bmp", 128, 8, striped(right));
  }
  void write(const std::string& name, int width, int height, const tBytes& pixels) {
    std::string error;
    ASSERT_TRUE(magickWriteBmp(dir.file("Data/" + name), width, height, pixels, "BMP3", error)) << error;
  }
  // Rows of a frame show the strip moved `moved` pixels left, with nothing but grey added (the
  // same in the three channels, up to 255), wherever the stripe is certain; the boxes drawn after
  // the strip must show on it.
  void expectStripUnderGrey(const cFrame& frame, const std::vector<std::vector<tColour>>& parts, double moved) {
    int checked = 0, brightened = 0;
    for (int y : {0, 150, 300, 450, 599}) {
      for (int x = 0; x < 800; ++x) {
        const double u = x + 0.5 + moved;
        const int stripe = static_cast<int>(std::floor(u / 200));
        const double fromEdge = std::min(u - stripe * 200, (stripe + 1) * 200 - u);
        std::optional<tColour> want;
        if (stripe >= 0 && stripe < 16) want = parts[0][stripe];
        if (stripe >= 16 && stripe < 24 && parts.size() > 1) want = parts[1][stripe - 16];
        if (!want || fromEdge < 13) continue;
        const tColour p = frame.at(x, y);
        const int added = std::max({p[0] - (*want)[0], p[1] - (*want)[1], p[2] - (*want)[2]});
        bool grey = added >= 0;
        for (int c = 0; c < 3; ++c) grey = grey && std::abs(p[c] - std::min(255, (*want)[c] + added)) <= 2;
        ++checked;
        brightened += added > 20;
        if (!grey) {
          ADD_FAILURE() << "at (" << x << ", " << y << ") " << p[0] << "," << p[1] << "," << p[2];
          return;
        }
      }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(brightened, 20) << "no boxes over the strip";
  }

  cScratchDir dir;
  const tColour band{30, 90, 150};
  const std::vector<tColour> logo = stripeColours(16, 0);
  const std::vector<tColour> left = stripeColours(16, 20);
  const std::vector<tColour> right = stripeColours(8, 40);
};

TEST_F(ShowFrames, TheScenesDrawAtTheirOrders) {
  // Each scroller's first frame fixes its start; the frames after it are one second later. At
  // 93.2 s the second cube field is at its nearest, 1.5 units away.
  ASSERT_EQ(runCapture(dir.path(),
                       "14.0 2 p0.png 14.5 2 plasma.png 28.0 4 l0.png 29.0 4 logo.png 92.2 13 g0.png 93.2 13 greets.png"),
            0);

  const cFrame plasma = readFrame(dir.file("plasma.png"));
  ASSERT_EQ(plasma.width, 800);
  EXPECT_EQ(plasma.at(10, 5), (tColour{0, 0, 0}));
  EXPECT_EQ(plasma.at(10, 300), band);
  EXPECT_EQ(plasma.at(10, 595), (tColour{0, 0, 0}));
  // Two faces over the middle, each adding 5% of its blue.
  const double blue = std::min(1.0, 0.5 * (std::sin(5 * 14.5f) + 1) + 0.5);
  EXPECT_NEAR(plasma.at(400, 300)[2], band[2] + 2 * 0.05 * blue * 255, 2);

  // 0.275 and 0.225 units a second, 625 pixels a unit.
  expectStripUnderGrey(readFrame(dir.file("logo.png")), {logo}, 0.275 * 625);
  expectStripUnderGrey(readFrame(dir.file("greets.png")), {left, right}, 0.225 * 625);
}

}  // namespace
