/*
 * Builds shapes as grids of vertices joined by triangles, and measures and resizes whole models.
 * Each shape is appended to the given mesh with its indices offset by the vertices already there,
 * so one mesh can hold several. centreAndScale relies on boundsOf over all meshes, so it belongs
 * after the last shape is added.
 */
#include "mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// The vertex index of grid point (i, j) in a grid of (columns + 1) points per row, after `first`.
std::uint16_t gridIndex(std::size_t first, int i, int j, int columns) {
  // With 8 columns a row has 9 points, so (2, 3) is first + 21. Indices are 16 bits wide, so a
  // mesh can address at most 65536 vertices.
  return static_cast<std::uint16_t>(first + static_cast<std::size_t>(i) * (columns + 1) + j);
}

}  // namespace

void addSphere(cMesh& mesh, cPoint3 centre, float radius, int segments, int rings) {
  const std::size_t first = mesh.vertices.size();
  for (int i = 0; i <= rings; ++i) {
    // Runs from -pi/2 at ring 0, the lowest z, to pi/2 at the last.
    const float latitude = std::numbers::pi_v<float> * (static_cast<float>(i) / rings - 0.5f);
    // The last column repeats the first one's position but has u = 1, so the texture does not run
    // backwards across the closing quad.
    for (int j = 0; j <= segments; ++j) {
      const float longitude = twoPi * static_cast<float>(j) / segments;
      cMeshVertex v;
      v.x = centre.x + radius * std::cos(latitude) * std::cos(longitude);
      v.y = centre.y + radius * std::cos(latitude) * std::sin(longitude);
      v.z = centre.z + radius * std::sin(latitude);
      v.u = static_cast<float>(j) / segments;
      v.v = static_cast<float>(i) / rings;
      mesh.vertices.push_back(v);
    }
  }
  // Quads from ring i to ring i + 1; at the poles one triangle of each quad has no area and is left out.
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      // The corners go anticlockwise seen from outside, so both triangles face outwards; addTorus
      // keeps the same order.
      const std::uint16_t a = gridIndex(first, i, j, segments);
      const std::uint16_t b = gridIndex(first, i, j + 1, segments);
      const std::uint16_t c = gridIndex(first, i + 1, j + 1, segments);
      const std::uint16_t d = gridIndex(first, i + 1, j, segments);
      // On the first ring a and b meet at the pole, on the last c and d do. 8 segments and 4 rings
      // leave 48 triangles of 64.
      if (i != 0) mesh.faces.push_back({a, b, c});
      if (i != rings - 1) mesh.faces.push_back({a, c, d});
    }
  }
}

void addTorus(cMesh& mesh, float ring, float tube, int ringSegments, int tubeSegments) {
  const std::size_t first = mesh.vertices.size();
  for (int i = 0; i <= ringSegments; ++i) {
    const float around = twoPi * static_cast<float>(i) / ringSegments;
    for (int j = 0; j <= tubeSegments; ++j) {
      const float across = twoPi * static_cast<float>(j) / tubeSegments;
      // The distance from the y axis, around which the ring lies: ring 10 and tube 2 give 12
      // outside and 8 inside.
      const float radius = ring + tube * std::cos(across);
      cMeshVertex v;
      v.x = radius * std::cos(around);
      v.y = tube * std::sin(across);
      v.z = radius * std::sin(around);
      // Runs from 0 to 4, so the texture repeats four times around the ring.
      v.u = 4.0f * static_cast<float>(i) / ringSegments;
      v.v = static_cast<float>(j) / tubeSegments;
      mesh.vertices.push_back(v);
    }
  }
  for (int i = 0; i < ringSegments; ++i) {
    for (int j = 0; j < tubeSegments; ++j) {
      const std::uint16_t a = gridIndex(first, i, j, tubeSegments);
      const std::uint16_t b = gridIndex(first, i, j + 1, tubeSegments);
      const std::uint16_t c = gridIndex(first, i + 1, j + 1, tubeSegments);
      const std::uint16_t d = gridIndex(first, i + 1, j, tubeSegments);
      mesh.faces.push_back({a, b, c});
      mesh.faces.push_back({a, c, d});
    }
  }
}

cBounds boundsOf(const cModel3ds& model) {
  constexpr float big = std::numeric_limits<float>::max();
  // Starts inside out, so the first vertex replaces both corners. A model without vertices returns
  // these values unchanged.
  cBounds b{{big, big, big}, {-big, -big, -big}};
  for (const cMesh& mesh : model.meshes) {
    for (const cMeshVertex& v : mesh.vertices) {
      b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
      b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
  }
  return b;
}

void centreAndScale(cModel3ds& model, float height) {
  const cBounds b = boundsOf(model);
  const cPoint3 mid{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, (b.min.z + b.max.z) / 2};
  // One factor for all axes keeps the proportions, and the model must have some extent in z. For z
  // from 2 to 6 and height 10, the factor is 2.5 and the result runs from -5 to 5.
  const float scale = height / (b.max.z - b.min.z);
  for (cMesh& mesh : model.meshes) {
    for (cMeshVertex& v : mesh.vertices) {
      // The middle is in the old units, so it is subtracted before scaling.
      v.x = (v.x - mid.x) * scale;
      v.y = (v.y - mid.y) * scale;
      v.z = (v.z - mid.z) * scale;
    }
  }
}
