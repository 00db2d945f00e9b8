#include "street.h"

#include "box.h"
#include "surfaces.h"

#include <GL/gl.h>

#include <cstdlib>
#include <iostream>

float flatHeight(float, float) { return 0.0f; }

cHousePose housePose(float distance, double sceneTime) {
  const double w = sceneTime / 10 + 0.5;
  cHousePose pose;
  // Rises by 3 a second; 1 when the camera is 0.2 short of the house.
  pose.e = static_cast<float>(1 + 30 * (w - distance - 0.8));
  const float g = pose.e >= 0 ? pose.e : 0.0f;
  pose.rise = g <= 1 ? g : 1.0f;
  pose.toppling = g > 15;
  return pose;
}

void cStreet::init() {
  std::cout << "initing cp-streeet" << std::endl;
  picture.load("Data/backdrop1.bmp");
  std::cout << "  Snidar lite cp-hus" << std::endl;
  started = false;
  placeHouses();
  std::cout << "  Bygger lite cp-mark" << std::endl;
  recordGround();
}

void cStreet::placeHouses() {
  // The program never seeds rand(): the street is the same on every run with the same libc. Each
  // rand() call is made at its field's turn, so the order of the fields below fixes the street.
  const auto r = [] { return std::rand(); };
  for (const int firstSlot : {0, 2}) {
    const bool nearSide = firstSlot == 0;
    for (int row = 0; row < rows; ++row) {
      for (int slot = firstSlot; slot < firstSlot + 2; ++slot) {
        cHouse& h = houses[row][slot];
        const double d = row * 0.02;
        h.distance = static_cast<float>(d);
        h.offsetX = static_cast<float>(curve.f(d) + (nearSide ? r() % 100 + 40 : -50 - r() % 100) / 1000.0);
        h.baseSize = static_cast<float>((50 - r() % 100) / 1000.0 + 0.001);
        h.fullHeight = static_cast<float>((50 - r() % 100) / 250.0 + (nearSide ? 0.004 : 0.04));
        h.axisZ = static_cast<float>((300 - r() % 600) / 50.0);
        h.axisX = static_cast<float>((300 - r() % 600) / 50.0);
        h.drop = static_cast<float>((r() % 300) / 1000.0);
      }
    }
  }
}

void cStreet::recordGround() {
  ground.begin();
  glPushMatrix();
  glColor3f(1.0f, 1.0f, 1.0f);
  drawHeightGrid(3, 3, 20, 20, flatHeight, GL_TRIANGLE_FAN);
  glPopMatrix();
  glPushMatrix();
  // The outlines sit a little above the ground, so they win the depth test.
  glTranslatef(0.0f, 0.001f, 0.0f);
  glColor3f(0.0f, 0.0f, 0.0f);
  drawHeightGrid(3, 3, 20, 20, flatHeight, GL_LINE_LOOP);
  glPopMatrix();
  ground.end();
}

float cStreet::cameraAngle(double s) const { return static_cast<float>(camAngle.f(s)); }

std::array<float, 3> cStreet::cameraTranslation(double s) const {
  return {static_cast<float>(-curve.f(s / 10 + 1.4) - 0.01), -0.01f, static_cast<float>(s / 10 - 0.5)};
}

void cStreet::draw(double t) {
  if (!started) {
    startTime = t;
    started = true;
  }
  const double s = t - startTime;
  picture.draw(2.0);
  glPushMatrix();
  glEnable(GL_DEPTH_TEST);
  glRotatef(cameraAngle(s), 0.0f, 1.0f, 0.0f);
  const auto [x, y, z] = cameraTranslation(s);
  glTranslatef(x, y, z);
  glLineWidth(4.0f);

  // The ground lies centred one unit further down the street than the houses' origin.
  glTranslatef(0.0f, 0.0f, -1.0f);
  ground.call();
  glTranslatef(0.0f, 0.0f, 1.0f);

  for (const auto& row : houses) {
    for (const cHouse& h : row) {
      const cHousePose pose = housePose(h.distance, s);
      glPushMatrix();
      glTranslatef(-h.offsetX, 0.0f, -h.distance);
      if (pose.toppling) {
        glRotatef((pose.e - 15) * 10, h.axisX, 0.0f, h.axisZ);
        glTranslatef(0.0f, -(pose.e - 15) * 10 * h.drop, 0.0f);
      }
      glColor3f(1.0f, 1.0f, 1.0f);
      glScalef(h.baseSize, h.fullHeight * pose.rise, h.baseSize);
      drawBox(1.0);
      glColor3f(0.0f, 0.0f, 0.0f);
      glScalef(1.001f, 1.001f, 1.001f);
      drawBoxOutline(1.0);
      glPopMatrix();
    }
  }
  glPopMatrix();
}
