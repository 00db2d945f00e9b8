// Loading hand-built 3DS bytes through a real file, with standard output caught, and a one-line
// summary of what a level holds.
#pragma once

#include "chunk_bytes.h"
#include "image_fixtures.h"
#include "level.h"

#include <string>

struct cLoadRun {
  int result = 0;
  std::string opening;  // the reader's first line
  std::string output;   // everything after it
};

// Writes the bytes to dir/model.3ds and loads them into the level.
cLoadRun loadBytes(const cScratchDir& dir, const tBytes& bytes, cLevel& level);

// "<objects>: <vertices>v <faces>f, ... | materials <n> | textures <n>", objects in id order;
// "-" for no objects.
std::string summary(const cLevel& level);
