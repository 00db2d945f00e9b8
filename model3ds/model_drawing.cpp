/*
 * Walks a level from objects to faces to corners, emitting one GL primitive per face with a flat
 * normal computed on the spot from the corner positions.
 */
#include "model_drawing.h"

#include <cmath>

void drawLevel(const cLevel& level, GLenum mode) {
  // The counter is wider than an id, so the bound ends the loop at 65536, before the cast would
  // wrap to 0.
  for (unsigned id = 1; id <= 0xFFFF && level.objects.containsId(static_cast<std::uint16_t>(id)); ++id)
    drawMeshObject(level.objects.findId(static_cast<std::uint16_t>(id)), mode);
}

void drawMeshObject(const cMeshObject& object, GLenum mode) {
  for (unsigned id = 1; id <= 0xFFFF && object.faces.containsId(static_cast<std::uint16_t>(id)); ++id) {
    glBegin(mode);
    drawFace(object.faces.findId(static_cast<std::uint16_t>(id)));
    glEnd();
  }
}

void drawFace(const cFace& face) {
  // Returning here leaves the caller's glBegin/glEnd pair empty.
  if (face.a == nullptr || face.b == nullptr || face.c == nullptr) return;
  const std::array<float, 3> normal = faceNormal(*face.a, *face.b, *face.c);
  glNormal3fv(normal.data());
  for (const cVertex* corner : {face.a, face.b, face.c}) {
    glTexCoord2d(corner->u, corner->v);
    glVertex3d(corner->x, corner->y, corner->z);
  }
}

std::array<float, 3> faceNormal(const cVertex& a, const cVertex& b, const cVertex& c) {
  const double ux = a.x - b.x, uy = a.y - b.y, uz = a.z - b.z;
  const double wx = c.x - b.x, wy = c.y - b.y, wz = c.z - b.z;
  // With a = (2,0,0), b = (0,0,0), c = (0,3,0) this gives (0,0,6), scaled below to (0,0,1).
  double nx = uy * wz - uz * wy;
  double ny = uz * wx - ux * wz;
  double nz = ux * wy - uy * wx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // Avoids 0/0, which would turn the normal into NaNs.
  if (length > 0.0) {
    nx /= length;
    ny /= length;
    nz /= length;
  }
  return {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
}
