// One loaded model: its named mesh objects in file order and its material library. The chunk
// handlers fill it; drawing reads it. Members are destroyed library first, then objects.
#pragma once

#include "material_library.h"
#include "mesh.h"
#include "named_list.h"

class cLevel {
 public:
  // The object added most recently, which the mesh chunks fill. Before any object it is the objects
  // list's unused placeholder: data sent there are never drawn and are dropped by the first append.
  cMeshObject& currentObject() { return objects.last(); }

  cNamedList<cMeshObject> objects;
  cMaterialLibrary library;
};
