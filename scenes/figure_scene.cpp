#include "figure_scene.h"

#include "chunk_reader.h"
#include "model_drawing.h"

#include <GL/gl.h>

#include <cmath>

double figureSwing(double u) { return (std::sin(u) - std::sin(5 * u) / 6) * 300; }

void cFigureScene::init() {
  load3ds("Data/klotfigur.3ds", level);
  glEnable(GL_DEPTH_TEST);
  picture.load("Data/se.bmp");
  glDisable(GL_BLEND);

  list.begin();
  glPushMatrix();
  glScalef(0.0033f, 0.0033f, 0.0033f);
  glColor3f(1.0f, 1.0f, 1.0f);
  drawLevel(level, GL_TRIANGLES);
  // The outlines sit on a copy 1% larger than the fill, so the fill does not hide them.
  glScalef(1.01f, 1.01f, 1.01f);
  glColor3f(0.0f, 0.0f, 0.0f);
  glLineWidth(4.0f);
  drawLevel(level, GL_LINE_LOOP);
  glPopMatrix();
  list.end();
}

void cFigureScene::draw(double t) {
  picture.draw(2.0);
  bool first = true;
  for (const cFigureCopy& copy : figureCopies) {
    glPushMatrix();
    glTranslatef(0.4f, copy.dy, -0.8f);
    // The picture left depth test off.
    if (first) glEnable(GL_DEPTH_TEST);
    first = false;
    glRotatef(static_cast<float>(figureSwing(copy.time(t))), 0.0f, 1.0f, 0.0f);
    list.call();
    glPopMatrix();
  }
}
