/*
 * Records the model once into a display list, then replays it at fixed curve positions and draws a
 * row of boxes that slides with time. Both take height and tilt from the path at the same
 * argument, so each piece lies along the curve. init must run before draw, since it records the
 * list.
 */
#include "segment_scene.h"

#include "box.h"
#include "chunk_reader.h"
#include "model_drawing.h"

#include <GL/gl.h>

#include <cmath>

std::vector<double> segmentPositions() {
  std::vector<double> out;
  for (double s = 0; s < 1; s += 0.05) out.push_back(s);
  return out;
}

std::vector<double> boxPositions() {
  std::vector<double> out;
  for (double c = -3; c < 3; c += 0.015) out.push_back(c);
  return out;
}

// The slope is a rise over a run of 1, so a derivative of 1 gives about 45 degrees and a falling
// curve gives a negative tilt.
double curveTilt(const tuncur& path, double x) {
  return std::atan2(path.derivative(x, 1e-6), 1) * 180 / 3.14159;
}

void cSegmentScene::init() {
  load3ds("Data/segment.3ds", level);

  list.begin();
  glPushMatrix();
  glScalef(0.0001f, 0.0001f, 0.0001f);
  // With blending off the outlines come out solid, whatever their alpha.
  glDisable(GL_BLEND);
  glColor4f(0.0f, 0.0f, 0.0f, 0.9f);
  glLineWidth(2.0f);
  drawLevel(level, GL_LINE_LOOP);
  // The faces blend with whatever blend function the draw step set.
  glEnable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 0.1f);
  drawLevel(level, GL_TRIANGLES);
  glPopMatrix();
  list.end();
}

void cSegmentScene::draw(double t) {
  glPushMatrix();
  glTranslatef(0.5f, -0.2f, -0.3f);
  glRotatef(90.0f, 0.5f, 1.0f, 0.0f);
  glTranslatef(0.0f, -0.2f, 0.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);

  // Built on the first draw and then reused, as the positions do not depend on time.
  static const std::vector<double> segments = segmentPositions();
  static const std::vector<double> boxes = boxPositions();

  for (const double s : segments) {
    glPushMatrix();
    glTranslatef(0.0f, static_cast<float>(path.f(s)), static_cast<float>(-s));
    // A positive turn about x lifts the -z end, the direction of growing s, so the copy follows a
    // rising curve.
    glRotatef(static_cast<float>(curveTilt(path, s)), 1.0f, 0.0f, 0.0f);
    list.call();
    glPopMatrix();
  }

  // The boxes keep the depth test and the state the last list call left.
  const double w = std::sin(t / 10);
  // As w stays within -1 to 1, the row slides between -4 and 4, one full swing taking 20 pi, about
  // 63 seconds.
  for (const double c : boxes) {
    const double p = c + w;
    glPushMatrix();
    glTranslatef(0.0f, static_cast<float>(path.f(p)), static_cast<float>(-c - w));
    glRotatef(static_cast<float>(curveTilt(path, p)), 1.0f, 0.0f, 0.0f);
    // The edge equals the spacing of the positions, so the boxes meet where the curve is flat.
    drawBox(0.015);
    glPopMatrix();
  }
  glPopMatrix();
}
