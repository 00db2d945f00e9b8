// The scrollers on the framebuffer: striped pictures whose stripes must sit where the strip's
// geometry and speed put them, one and more seconds after the first frame; the greetings' two
// halves meet without a seam; black behind and past the end.
#include "greets_scroller.h"
#include "scene_gl_test.h"
#include "scroller.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr int stripeTexels = 16;
constexpr double pixelsPerUnit = 800 / 1.28;  // the screen rectangle is 1.28 wide
const tRgb black{0, 0, 0};
const tRgb white{255, 255, 255};
const tRgb seam{250, 240, 10};

std::vector<tRgb> colours(int count, int salt, bool seamAtEnds) {
  std::vector<tRgb> out;
  for (int i = 0; i < count; ++i) out.push_back({(20 + 13 * i + salt) % 250, 200 - 11 * i, (i * 37 + salt) % 200});
  if (seamAtEnds) out.front() = out.back() = seam;
  return out;
}

// One picture of the strip, as laid out at the start: its left edge and width in screen pixels
// from the screen's left edge, and the texels of the picture it shows.
struct cPart {
  double left, width, texelsShown;
  std::vector<tRgb> stripes;
};

// The colour a column's centre should show once the strip has moved `moved` pixels left; nothing
// within a texel of a stripe's edge, where linear filtering mixes neighbours.
std::optional<tRgb> expectedAt(const std::vector<cPart>& parts, int x, double moved) {
  const double u = x + 0.5 + moved;
  for (const cPart& part : parts) {
    if (u < part.left - 1 || u >= part.left + part.width + 1) continue;
    const double texel = (u - part.left) / part.width * part.texelsShown;
    const int stripe = static_cast<int>(std::floor(texel / stripeTexels));
    const double fromEdge = std::min(texel - stripe * stripeTexels, (stripe + 1) * stripeTexels - texel);
    if (fromEdge < 1 || stripe < 0 || stripe >= static_cast<int>(part.stripes.size())) return std::nullopt;
    return part.stripes[stripe];
  }
  const double end = parts.back().left + parts.back().width;
  return u > end + 1 ? std::optional(black) : std::nullopt;
}

struct cStrip {
  const char* name;
  double speed;
  std::vector<cPart> parts;
};

class ScrollerFrames : public cSceneGlTest {
 protected:
  // Picture i of a strip: its stripes, 8 rows high.
  void write(const std::string& name, const std::vector<tRgb>& stripeColours) {
    writePicture(name, static_cast<int>(stripeColours.size()) * stripeTexels, 8,
                 stripes(stripeColours, stripeTexels, 8));
  }
  // Every column of three rows shows what the strip's layout says, wherever that is certain.
  void expectStrip(const cStrip& strip, double elapsed) {
    const double moved = strip.speed * elapsed * pixelsPerUnit;
    int checked = 0;
    for (int y : {0, 300, 599}) {
      for (int x = 0; x < 800; ++x) {
        const std::optional<tRgb> want = expectedAt(strip.parts, x, moved);
        if (!want) continue;
        ++checked;
        if (at(x, y) != *want) {
          ADD_FAILURE() << strip.name << " after " << elapsed << " s at (" << x << ", " << y << "): " << at(x, y)
                        << ", want " << *want;
          return;
        }
      }
    }
    EXPECT_GT(checked, 2000) << strip.name;
  }
  void frame(const std::function<void(double)>& draw, double t) {
    beginFrame();
    draw(t);
  }

  const std::vector<tRgb> logoStripes = colours(16, 0, false);
  const std::vector<tRgb> creditStripes = colours(16, 5, false);
  const std::vector<tRgb> leftStripes = colours(16, 9, true);
  const std::vector<tRgb> rightStripes = colours(8, 101, true);
};

TEST_F(ScrollerFrames, StripsStartAtTheFirstFrameAndMoveLeftAtTheirSpeeds) {
  write("demologo.bmp", logoStripes);
  write("scroller_credits.bmp", creditStripes);
  write("scroller_greets_left.bmp", leftStripes);
  write("scroller_greets_right.bmp", rightStripes);
  cScroller logo{logoStrip};
  cScroller credits{creditsStrip};
  cGreetsScroller greets;
  logo.init();
  credits.init();
  greets.init();

  // Four screens of 256 texels for the logo; eight screens showing 96.5% of 256 texels for the
  // credits; four plus two screens for the greetings.
  const struct {
    cStrip strip;
    std::function<void(double)> draw;
  } cases[] = {
      {{"logo", 0.275, {{0, 3200, 256, logoStripes}}}, [&](double t) { logo.draw(t); }},
      {{"credits", 0.52, {{0, 6400, 0.965 * 256, creditStripes}}}, [&](double t) { credits.draw(t); }},
      {{"greetings", 0.225, {{0, 3200, 256, leftStripes}, {3200, 1600, 128, rightStripes}}},
       [&](double t) { greets.draw(t); }},
  };
  const double firstFrame = 24.61;
  for (const auto& c : cases) {
    frame(c.draw, firstFrame);  // sets the black clear colour for the next frames
    for (double elapsed : {0.0, 1.0, 2.5, 7.0}) {
      frame(c.draw, firstFrame + elapsed);
      expectStrip(c.strip, elapsed);
    }
  }
}

TEST_F(ScrollerFrames, TheGreetingsHalvesMeetWithoutASeam) {
  write("scroller_greets_left.bmp", leftStripes);
  write("scroller_greets_right.bmp", rightStripes);
  cGreetsScroller greets;
  greets.init();
  auto draw = [&](double t) { greets.draw(t); };
  frame(draw, 100.0);
  // After 20 s the join is at 3200 - 0.225 x 20 x 625 = 387.5 pixels; the left picture's last
  // stripe and the right one's first share a colour, 200 pixels each side (a texel of 12.5
  // pixels at their far ends mixes with the next stripe).
  frame(draw, 120.0);
  for (int y : {0, 150, 300, 450, 599}) {
    for (int x = 200; x < 575; ++x) {
      if (at(x, y) != seam) {
        ADD_FAILURE() << "at (" << x << ", " << y << "): " << at(x, y);
        break;
      }
    }
  }
  expectStrip({"greetings", 0.225, {{0, 3200, 256, leftStripes}, {3200, 1600, 128, rightStripes}}}, 20.0);
  // At 1.92 + 5.12 = 7.04 the strip ends: after 33 s it has gone left off the screen but for 0.465
  // units, the rest is black.
  frame(draw, 133.0);
  expectStrip({"greetings", 0.225, {{0, 3200, 256, leftStripes}, {3200, 1600, 128, rightStripes}}}, 33.0);
  EXPECT_EQ(at(799, 300), black);
}

TEST_F(ScrollerFrames, InitSaysWhatLoadedAndMissingPicturesDrawWhite) {
  const std::string left = "Data/scroller_greets_left.bmp", right = "Data/scroller_greets_right.bmp";
  const std::string readLeft = "Loading: " + left + "\nwidth: 256 height: 8\n";
  const std::string readRight = "Loading: " + right + "\nwidth: 128 height: 8\n";
  const struct {
    bool left, right;
    std::string output;
  } cases[] = {
      {true, true, readLeft + readRight + "loading " + left + " ok\nloading " + right + " ok\n"},
      {true, false, readLeft + "Loading: " + right + "\nError! not a bitmap \nloading " + left + " ok\n"},
      {false, true, "Loading: " + left + "\nError! not a bitmap \n" + readRight + "loading " + right + " ok\n"},
      {false, false, "Loading: " + left + "\nError! not a bitmap \nLoading: " + right + "\nError! not a bitmap \n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(left);
    std::filesystem::remove(right);
    if (c.left) write("scroller_greets_left.bmp", leftStripes);
    if (c.right) write("scroller_greets_right.bmp", rightStripes);
    cGreetsScroller greets;
    {
      cCoutCapture output;
      greets.init();
      EXPECT_EQ(output.text(), c.output);
    }
    // Left stripe 1 (200 to 400 pixels) at the start; right stripe 1 (3400 to 3600) centred on the
    // screen once the strip has moved 3100 pixels.
    frame([&](double t) { greets.draw(t); }, 0.0);
    EXPECT_EQ(at(300, 300), c.left ? leftStripes[1] : white) << c.left << c.right;
    frame([&](double t) { greets.draw(t); }, 3100 / (0.225 * pixelsPerUnit));
    EXPECT_EQ(at(400, 300), c.right ? rightStripes[1] : white) << c.left << c.right;
  }

  for (const auto& [strip, name] : {std::pair{logoStrip, "demologo.bmp"}, std::pair{creditsStrip, "scroller_credits.bmp"}}) {
    write(name, logoStripes);
    cScroller scroller{strip};
    cCoutCapture output;
    EXPECT_TRUE(scroller.init());
    EXPECT_EQ(output.text(), std::string("Loading: Data/") + name + "\nwidth: 256 height: 8\nloading Data/" + name + " ok\n");
  }
}

TEST_F(ScrollerFrames, LeaveTexturingBlendingAndDepthTestOffAndTheMatrixAsItWas) {
  cScroller logo{logoStrip};
  cScroller credits{creditsStrip};
  cGreetsScroller greets;
  for (const auto& draw : std::vector<std::function<void(double)>>{
           [&](double t) { logo.draw(t); }, [&](double t) { credits.draw(t); }, [&](double t) { greets.draw(t); }}) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_FOG);
    glBlendFunc(GL_ONE, GL_ZERO);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glLoadIdentity();
    glTranslatef(0.25f, -0.5f, 0.125f);
    const auto matrix = modelview();
    draw(5.0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_DST_COLOR);
    EXPECT_EQ(floats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{0, 0, 0, 0}));
    EXPECT_EQ(colour(), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    EXPECT_EQ(modelview(), matrix);
  }
}

}  // namespace
