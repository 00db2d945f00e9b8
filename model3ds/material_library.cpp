#include "material_library.h"

#include <algorithm>
#include <iostream>

int cMaterialLibrary::addMaterial(std::string_view name) { return materials.append(cMaterial{}, name); }

int cMaterialLibrary::loadTexture(const std::string& filename) {
  cRaster2 raster;
  if (textures.containsName(filename)) {
    std::cout << "Raster does already exist" << std::endl;
    return 0;
  }
  if (!raster.load(filename.c_str())) return -1;
  std::cout << "h\xe4r?" << std::endl;
  // The stored raster gets its own pixel record, filled silently from the loaded one; the loaded
  // raster frees its own when it goes out of scope.
  textures.appendWith(filename, [&raster](cRaster2& stored) {
    if (!stored.create(raster.getSizeX(), raster.getSizeY())) return false;
    std::copy_n(raster.getData(), 3 * static_cast<std::size_t>(raster.getSizeX()) * raster.getSizeY(),
                stored.getData());
    return true;
  });
  return 1;
}
