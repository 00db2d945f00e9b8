#include "backdrop.h"

#include "surfaces.h"

#include <GL/gl.h>

#include <cmath>

float backdropTime = 0.0f;

namespace {

constexpr float waveEnd = 138.0f;
constexpr float fadeLength = 5.0f;

}  // namespace

float backdropHeight(float x, float z) {
  const float T = backdropTime;
  float factor = 1.0f;
  if (waveEnd - T < fadeLength) factor = (waveEnd - T) / fadeLength;
  if (T > waveEnd) factor = 0.0f;
  return static_cast<float>((std::sin(double{T} + 3.0 * x) + std::cos(4.0 * z + T)) / 5 * factor);
}

bool cBackdrop::init() { return picture.load("Data/backdrop1.bmp"); }

void cBackdrop::draw(double t) {
  backdropTime = static_cast<float>(t);
  glLoadIdentity();
  picture.draw(2.0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);

  const auto s = static_cast<float>(std::sin(t));
  const auto c = static_cast<float>(std::cos(t));
  glLineWidth(4.0f);
  glColor3f(1.0f, 1.0f, 1.0f);
  // The camera stands at (s, height + 0.1, c): 0.1 above the surface under it.
  glTranslatef(-s, static_cast<float>(-backdropHeight(s, c) - 0.1), -c);
  drawHeightGrid(6, 6, 40, 40, backdropHeight, GL_TRIANGLE_FAN);
  // Lifted a little, so the lines win the depth test against the solid.
  glTranslatef(0.0f, 0.001f, 0.0f);
  glColor3f(0.0f, 0.0f, 0.0f);
  drawHeightGrid(6, 6, 40, 40, backdropHeight, GL_LINE_LOOP);
}
