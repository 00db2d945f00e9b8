#include "box_trails.h"

#include "box.h"
#include "surfaces.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// One triangle-wave step: rise by `step` while below `top`, turn, fall while above `bottom`, turn.
// Both tests run in one call, so the update that turns at the top also takes the first step down.
void stepTriangle(float& value, bool& rising, float top, float bottom, double step) {
  if (rising) {
    if (value < top) {
      value += step;
    } else {
      rising = false;
    }
  }
  if (!rising) {
    if (value > bottom) {
      value -= step;
    } else {
      rising = true;
    }
  }
}

void ease(std::array<cVector3d, 10>& trail, const cVector3d& head) {
  trail[0] = interpolate(trail[0], trail[0], head, 0.1f);
  // Element 9 takes no part.
  for (int i = 1; i <= 8; ++i) trail[i] = interpolate(trail[i], trail[i], trail[i - 1], 0.1f);
}

}  // namespace

std::array<cVector3d, 10> cBoxTrails::restingTrail() {
  std::array<cVector3d, 10> trail;
  for (int i = 0; i <= 8; ++i) trail[i] = {0, 0, -2};
  return trail;
}

void cBoxTrails::init() {
  boxList.begin();
  drawBox(0.16);
  boxList.end();
  glLineWidth(3.0f);
  glPointSize(3.0f);
  depth2 = -1;
  depth1 = -3;
  depth2Rising = true;
  depth1Rising = false;
  polygonMode = GL_LINE;
}

void cBoxTrails::update(double t) {
  head1 = interpolate(head1, head1, target1, 0.01f);
  head2 = interpolate(head2, head2, target2, 0.01f);

  // From the oscillators' previous values: the targets share their height and mirror each other
  // in x around the common base.
  const double base = sway * sway - std::sin(double{wobbleA}) + std::sin(double{saw}) + wobbleB - 1.2;
  const float w = std::sin(5 * swayPhase);
  target1 = {base - w, sway, depth1};
  target2 = {base + w, sway, depth2};

  stepTriangle(depth2, depth2Rising, -1, -3, 0.02);
  stepTriangle(depth1, depth1Rising, -1, -3, 0.02);
  stepTriangle(wobbleA, wobbleARising, 1, -1, 0.02);
  stepTriangle(wobbleB, wobbleBRising, 1, -1, 0.01);
  if (sawRising) {
    if (saw < 2) {
      saw += 0.001;
    } else {
      saw = 0;
    }
  }

  ease(trail1, head1);
  ease(trail2, head2);

  polygonMode = 100 < t && t < 114 ? GL_POINT : GL_LINE;
  if (106 < t && t < 114) drawMode = 1;
  if (122 < t && t < 130) drawMode = 2;

  pulse = static_cast<float>(5 * t);
  spin = static_cast<float>(100 * t);
  swayPhase = static_cast<float>(0.8f * t);
  sway = std::sin(swayPhase);
}

void cBoxTrails::draw(double t) {
  glDisable(GL_DEPTH_TEST);
  // The fills blend as 0.6 fill + dst * dst. The credits scroller drawn before leaves this function
  // too; set here, the boxes look the same without it.
  glBlendFunc(GL_SRC_ALPHA, GL_DST_COLOR);
  if (drawMode == 0 || drawMode == 1) {
    drawPairs(true);
  } else if (drawMode == 2) {
    glDisable(GL_BLEND);
    drawPairs(false);
    glEnable(GL_BLEND);
  }
  glDisable(GL_TEXTURE_2D);
  update(t);
}

float cBoxTrails::fillLevel(int element) const {
  if (drawMode == 1) {
    if (element < 0) return 1.0f;
    if (element == 0) return std::sin(9 + pulse) / 5;
    // Negative levels clamp to 0 in GL: a travelling wave with a dark half.
    return std::sin(element + pulse) * 0.5f;
  }
  return element <= 0 ? 0.0f : static_cast<float>(element) / 10;
}

void cBoxTrails::drawPairs(bool outlinesOpaque) const {
  drawPair(head1, head2, head1.z > head2.z, -1, outlinesOpaque);
  drawPair(trail1[0], trail2[0], trail1[0].z > trail2[0].z, 0, outlinesOpaque);
  for (int i = 1; i <= 8; ++i) drawPair(trail1[i], trail2[i], trail1[i].z >= trail2[i].z, i, outlinesOpaque);
}

void cBoxTrails::drawPair(const cVector3d& p1, const cVector3d& p2, bool secondFirst, int element,
                          bool outlinesOpaque) const {
  // Depth testing is off: the farther box (smaller z) goes first, so the nearer one covers it.
  const float level = fillLevel(element);
  if (secondFirst) {
    drawTrailBox(p2, level, 0, 0, outlinesOpaque);
    drawTrailBox(p1, 0, level, 0, outlinesOpaque);
  } else {
    drawTrailBox(p1, 0, level, 0, outlinesOpaque);
    drawTrailBox(p2, level, 0, 0, outlinesOpaque);
  }
}

void cBoxTrails::drawTrailBox(const cVector3d& p, float r, float g, float b, bool outlineOpaque) const {
  const auto place = [&] {
    glTranslatef(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    glRotatef(spin, 1, 0, 0);
    glRotatef(spin, 0, 0, 1);
    glRotatef(spin, 0, 1, 0);
  };
  glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode));
  glColor4f(1, 1, 1, 0.6f);
  glPushMatrix();
  place();
  if (outlineOpaque) glDisable(GL_BLEND);
  boxList.call();
  if (outlineOpaque) glEnable(GL_BLEND);
  glPopMatrix();

  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(r, g, b, 0.6f);
  glPushMatrix();
  place();
  boxList.call();
  glPopMatrix();
}
