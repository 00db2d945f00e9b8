// A loaded model as immediate-mode GL calls, for recording into display lists. Each face is its own
// glBegin/glEnd pair in the caller's primitive mode (GL_TRIANGLES fills, GL_LINE_LOOP outlines every
// triangle on its own), with one normal and, per corner a, b, c, a texture coordinate and a vertex in
// double precision. No colour, texture, blending or depth state is touched.
#pragma once

#include "level.h"
#include "mesh.h"

#include <GL/gl.h>

#include <array>

// Every mesh object in id order, stopping at the first missing id.
void drawLevel(const cLevel& level, GLenum mode);
// Every face in id order, each as one primitive of the mode.
void drawMeshObject(const cMeshObject& object, GLenum mode);
// The face's normal and corners, between the caller's glBegin and glEnd; nothing for a face with a
// missing corner.
void drawFace(const cFace& face);
// The unit normal (a - b) x (c - b): outward for faces that are counter-clockwise seen from outside
// in the file, since the axis swap mirrors them. A degenerate face gives the zero vector.
std::array<float, 3> faceNormal(const cVertex& a, const cVertex& b, const cVertex& c);
