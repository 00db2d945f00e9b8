#include "tunnel.h"

#include "surfaces.h"

#include <GL/gl.h>

#include <cmath>

double tunnelTime = 0.0;

namespace {

// The double just below 19.1: over a full turn theta / k covers almost exactly three periods.
constexpr double lobeDivisor = 19.099999999999998;

float lobedRadius(double theta) { return static_cast<float>((std::sin(theta / lobeDivisor) + 1) / 10 + 0.1); }

}  // namespace

float tunnelRadius(float, float theta) { return lobedRadius(theta); }

float wireRadius(float, float theta) { return lobedRadius(theta - 40 * std::sin(tunnelTime)); }

void cTunnel::init() {
  picture.load("Data/TempBild.bmp");
  list.begin();
  glColor3f(1.0f, 1.0f, 1.0f);
  drawRevolvedSurface(5, 50, 40, tunnelRadius, GL_TRIANGLE_FAN);
  list.end();
}

void cTunnel::draw(double t) {
  tunnelTime = t;
  picture.draw(2.0);
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);

  // A fragment keeps its colour at eye distance 0.01 and is white from distance 1 on.
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, white);
  glFogf(GL_FOG_DENSITY, 0.1f);
  glHint(GL_FOG_HINT, GL_DONT_CARE);
  glFogf(GL_FOG_START, 0.01f);
  glFogf(GL_FOG_END, 1.0f);

  // The axis into the screen, the viewer somewhere inside along it.
  glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
  glTranslatef(0.0f, static_cast<float>(std::cos(t / 3) - (std::sin(t) + 1) - 1), 0.0f);
  glLineWidth(4.0f);
  list.call();

  // Turned by the angle wireRadius takes off again: the mesh slides round, the lobes stay put.
  glColor3f(0.0f, 0.0f, 0.0f);
  glScalef(0.93f, 0.93f, 0.93f);
  glRotatef(static_cast<float>(std::sin(t) * 40), 0.0f, 1.0f, 0.0f);
  drawRevolvedSurface(5, 50, 40, wireRadius, GL_LINE_LOOP);
}
