// The triangle meshes of a model. Positions are in model units with y up: the loader swaps the
// file's y and z (3DS keeps z up), no sign changed. Texture coordinates are as the file gives them.
#pragma once

#include "named_list.h"

struct cVertex {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double u = 0.0;
  double v = 0.0;
};

// Three corners in the file's order, each a vertex stored in the same mesh object (not owned);
// null in a default face.
struct cFace {
  const cVertex* a = nullptr;
  const cVertex* b = nullptr;
  const cVertex* c = nullptr;
};

// Vertices and faces, nameless, ids 1..n in file order. A copy's faces point at the copy's own
// vertices (the ones with the same ids).
class cMeshObject {
 public:
  cMeshObject() = default;
  cMeshObject(const cMeshObject& other);
  cMeshObject& operator=(const cMeshObject& other);
  ~cMeshObject() = default;

  cNamedList<cVertex> vertices;
  cNamedList<cFace> faces;

 private:
  // Points every face at this object's vertex with the id its corner had in `source`.
  void repointFaces(const cMeshObject& source);
};
