#include "mesh.h"

namespace {

// The id of the vertex stored at that address in the list, 0 when none is.
std::uint16_t idOf(const cNamedList<cVertex>& vertices, const cVertex* vertex) {
  for (std::size_t id = 1; id <= vertices.size(); ++id)
    if (&vertices.findId(static_cast<std::uint16_t>(id)) == vertex) return static_cast<std::uint16_t>(id);
  return 0;
}

}  // namespace

cMeshObject::cMeshObject(const cMeshObject& other) : vertices(other.vertices), faces(other.faces) {
  repointFaces(other);
}

cMeshObject& cMeshObject::operator=(const cMeshObject& other) {
  if (this != &other) {
    vertices = other.vertices;
    faces = other.faces;
    repointFaces(other);
  }
  return *this;
}

void cMeshObject::repointFaces(const cMeshObject& source) {
  // Only copies of objects that already have faces pay for this; the loader copies empty ones.
  const auto repoint = [&](const cVertex*& corner) {
    if (corner == nullptr) return;
    const std::uint16_t id = idOf(source.vertices, corner);
    corner = id != 0 ? &vertices.findId(id) : nullptr;
  };
  for (std::size_t id = 1; id <= faces.size(); ++id) {
    cFace& face = faces.findId(static_cast<std::uint16_t>(id));
    repoint(face.a);
    repoint(face.b);
    repoint(face.c);
  }
}
