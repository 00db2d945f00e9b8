// What the scrollers send to GL: the strip's quads where the screen rectangle starts, moved left by
// speed x seconds since the first drawn frame.
#include "gl_calls.h"
#include "greets_scroller.h"
#include "scroller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An expected quad: its edges in eye x before the strip moves, and the texture s at the right
// edge, with s = 0 at the left.
struct cStripQuad {
  float left, right, sMax;
};

using tDraw = std::function<void(double)>;

// A fresh scroller, not yet drawn.
template <typename tScroller, typename... tArgs>
tDraw fresh(tArgs... args) {
  // std::function needs a copyable target, so the scroller is held by shared_ptr: copies of the
  // closure draw the same scroller and keep its start time.
  auto scroller = std::make_shared<tScroller>(args...);
  return [scroller](double t) { scroller->draw(t); };
}

struct cCase {
  const char* name;
  // A factory, because the tests share this table and the first draw fixes a scroller's start
  // time.
  std::function<tDraw()> make;
  double speed;
  std::vector<cStripQuad> quads;  // at the start, in eye x
};

// With the screen 1.28 wide, the logo's 5.12 units are four screens and the credits' 10.24 are
// eight. The greetings' second quad begins at 4.48, where the first ends.
const cCase cases[] = {
    {"logo", [] { return fresh<cScroller>(logoStrip); }, 0.275, {{-0.64f, 4.48f, 1.0f}}},
    {"credits", [] { return fresh<cScroller>(creditsStrip); }, 0.52, {{-0.64f, 9.6f, 0.965f}}},
    {"greetings", [] { return fresh<cGreetsScroller>(); }, 0.225, {{-0.64f, 4.48f, 1.0f}, {4.48f, 7.04f, 1.0f}}},
};

// The strip's offset: the first translation, made on the identity.
double offsetOf(const std::vector<cGlCall>& sent) {
  const std::vector<cGlCall> moves = callsNamed(sent, "Translatef");
  EXPECT_FALSE(moves.empty());
  return moves.empty() ? 0.0 : moves[0].args[0];
}

TEST(Scrollers, StartAtTheFirstFrameAndMoveLeftAtTheirSpeeds) {
  for (const cCase& c : cases) {
    const tDraw draw = c.make();
    const double firstFrame = 53.217;  // the scroll starts whenever the first frame comes
    // The 0.0 frame must come first, since it sets the start. Going back from 1.0 to 0.5 shows
    // that the offset follows from the time given and is not summed frame by frame. For the logo,
    // 12 s gives -12 x 0.275 = -3.3.
    const struct {
      double after, offset;
    } frames[] = {{0.0, 0.0}, {1.0, -c.speed}, {0.5, -0.5 * c.speed}, {12.0, -12 * c.speed}};
    for (const auto& f : frames) {
      const std::vector<cGlCall> sent = recordCalls([&] { draw(firstFrame + f.after); });
      EXPECT_FLOAT_EQ(offsetOf(sent), static_cast<float>(f.offset)) << c.name << " after " << f.after;
    }
  }
}

TEST(Scrollers, QuadsSpanTheStripFromTheScreensLeftEdge) {
  for (const cCase& c : cases) {
    const tDraw draw = c.make();
    for (double after : {0.0, 3.0}) {
      const std::vector<cGlCall> sent = recordCalls([&] { draw(1000.0 + after); });
      // The measured offset is used, so this test checks the geometry apart from the speed. For
      // the logo 3 s gives -0.825, putting the left edge at -0.64 - 0.825 = -1.465.
      const double offset = offsetOf(sent);
      const std::vector<cPrimitive> quads = primitives(sent);
      const std::vector<cGlCall> tex = callsNamed(sent, "TexCoord2f");
      ASSERT_EQ(quads.size(), c.quads.size()) << c.name;
      // Texture coordinates come as one flat list, with corner i of quad q at 4 * q + i; the size
      // checks keep that index in range.
      ASSERT_EQ(tex.size(), 4 * c.quads.size()) << c.name;
      for (std::size_t q = 0; q < quads.size(); ++q) {
        ASSERT_EQ(quads[q].mode, static_cast<GLenum>(GL_QUADS));
        ASSERT_EQ(quads[q].vertices.size(), 4u);
        const cStripQuad& want = c.quads[q];
        // Top left, top right, bottom right, bottom left; texture t = 0 at the bottom.
        const std::array<std::array<double, 5>, 4> corners = {{{want.left, 0.48, 0, 1},
                                                               {want.right, 0.48, want.sMax, 1},
                                                               {want.right, -0.48, want.sMax, 0},
                                                               {want.left, -0.48, 0, 0}}};
        for (int i = 0; i < 4; ++i) {
          const cGlCall& v = quads[q].vertices[i];
          EXPECT_NEAR(v.eye[0], corners[i][0] + offset, 1e-5) << c.name << " quad " << q << " corner " << i;
          EXPECT_NEAR(v.eye[1], corners[i][1], 1e-6) << c.name;
          EXPECT_NEAR(v.eye[2], -0.75, 1e-6) << c.name;
          EXPECT_FLOAT_EQ(tex[4 * q + i].args[0], static_cast<float>(corners[i][2])) << c.name;
          EXPECT_FLOAT_EQ(tex[4 * q + i].args[1], static_cast<float>(corners[i][3])) << c.name;
        }
      }
    }
  }
}

TEST(Scrollers, SetABlackClearColourAndGiveTheMatrixBack) {
  for (const cCase& c : cases) {
    const tDraw draw = c.make();
    const std::vector<cGlCall> sent = recordCalls([&] { draw(7.0); });
    const std::vector<cGlCall> clears = callsNamed(sent, "ClearColor");
    ASSERT_EQ(clears.size(), 1u) << c.name;
    EXPECT_EQ(clears[0].args, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(callsNamed(sent, "PushMatrix").size(), 1u);
    // The pop must come last, so that nothing is sent after the caller's matrix is back.
    EXPECT_EQ(sent.back().name, "PopMatrix") << c.name;
    EXPECT_EQ(sent.back().depth, 1) << c.name;
  }
}

}  // namespace
