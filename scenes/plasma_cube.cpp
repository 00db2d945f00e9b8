#include "plasma_cube.h"

#include <GL/gl.h>

#include <cmath>

std::array<float, 4> plasmaColour(float T, float px, float py) {
  const double t = T, x = px, y = py;
  const double red = 0.5 * (std::sin(3 * t + 15 * x) + 1) + 0.5 * (std::sin(7 * (4 * t + y + 1.4)) + 1) + 0.5;
  const double green = 0.5 * (std::cos(6 * t + 10 * y) + 1) + 0.5 * (std::cos(4 * (4 * t + x + 16.32)) + 1);
  const double blue = 0.5 * (std::sin(5 * t) + 1) + 0.5;
  return {static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 0.05f};
}

bool cPlasmaCube::init() { return picture.load("Data/grusbild.bmp"); }

void cPlasmaCube::draw(double t) {
  time = static_cast<float>(t);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  drawBand();

  glTranslatef(0.0f, 0.0f, -2.0f);
  glRotatef(50.0f * time, 0.0f, 1.0f, 1.0f);
  glTranslatef(0.0f, 0.0f, 0.6f);

  // Without alpha planes the destination alpha reads as 1: each cell adds 5% of its colour.
  glPushMatrix();
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);

  auto face = [this] {
    glPushMatrix();
    drawFace();
    glPopMatrix();
  };
  face();
  glTranslatef(0.0f, 0.0f, -1.1f);
  face();
  glPopMatrix();

  glPushMatrix();
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  glTranslatef(0.0f, -0.6f, -0.6f);
  face();
  glTranslatef(0.0f, 0.0f, 1.1f);
  face();
  // The last two faces continue from the fourth's frame, which decides how their pattern lies.
  glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  glTranslatef(0.5f, 0.0f, -0.5f);
  face();
  glTranslatef(0.0f, 0.0f, 1.1f);
  face();
  glPopMatrix();
}

void cPlasmaCube::drawBand() const {
  glPushMatrix();
  glLoadIdentity();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  picture.texture.bind();
  glDisable(GL_BLEND);
  // The full width and the middle half of the height of the screen.
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-0.64f, 0.24f, -0.75f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(0.64f, 0.24f, -0.75f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(0.64f, -0.24f, -0.75f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-0.64f, -0.24f, -0.75f);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

// One face in its plane z = 0. The position steps by 0.1 rounded to single precision each time;
// after ten steps it is 0.49999997, still below 0.5, so a face has 11 x 11 cells spanning -0.5 to
// 0.6, which the face offsets of draw() assume.
void cPlasmaCube::drawFace() const {
  auto corner = [this](float px, float py, float vx, float vy) {
    const std::array<float, 4> c = plasmaColour(time, px, py);
    glColor4f(c[0], c[1], c[2], c[3]);
    glVertex3f(vx, vy, 0.0f);
  };
  float x = -0.5f;
  do {
    const auto nextX = static_cast<float>(x + 0.1);
    float y = -0.5f;
    do {
      const auto nextY = static_cast<float>(y + 0.1);
      glPushMatrix();
      glTranslatef(x, y, 0.0f);
      glBegin(GL_QUADS);
      corner(x, y, 0.0f, 0.0f);
      corner(nextX, y, 0.1f, 0.0f);
      corner(nextX, nextY, 0.1f, 0.1f);
      corner(x, nextY, 0.0f, 0.1f);
      glEnd();
      glPopMatrix();
      y = nextY;
    } while (y < 0.5f);
    x = nextX;
  } while (x < 0.5f);
}
