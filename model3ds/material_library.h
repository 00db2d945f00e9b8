// The materials and textures a model file names. It only collects: nothing links a material to a
// mesh or a texture to its material, and the loader sets no material field but the name.
#pragma once

#include "named_list.h"
#include "raster.h"
#include "texture.h"

#include <array>
#include <string_view>

struct cMaterial {
  std::array<std::array<float, 4>, 5> colors{{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}};
  std::array<cTexture, 6> maps{};
};

class cMaterialLibrary {
 public:
  // A default material under the name; 1, or -1 when it could not be stored.
  int addMaterial(std::string_view name);
  // Loads the BMP file into `textures` under its file name, opened as given (relative to the
  // working directory). 1: loaded and stored; 0: a texture of that name was stored already ("Raster
  // does already exist"); -1: the file could not be loaded and nothing was stored. No GL texture is
  // made: library rasters stay images in memory.
  int loadTexture(const std::string& filename);

  cNamedList<cRaster2> textures;
  cNamedList<cMaterial> materials;
};
