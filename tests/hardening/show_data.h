// What the failure matrix knows of the show's data: one frame of every scene (as the capture tool
// is asked for it), and every file of Data/ with what reads it and which of those frames show it.
#pragma once

#include <string>
#include <vector>

// One frame per scene, clear of the flashes; the greetings twice, as their right picture only
// comes on screen later.
struct cSceneFrame {
  double time;
  int order;
  const char* scene;
};
const std::vector<cSceneFrame>& sceneFrames();
// The frame of the final picture, which the whole show ends on.
inline constexpr std::size_t finalFrame = 11;

enum class eFileKind {
  song,     // the sound library's song; the capture tool does not read it
  picture,  // a BMP drawn as a scene's picture or strip
  texture,  // a BMP named by a model's material: read, never drawn
  model,    // a 3DS model
};

struct cDataFile {
  std::string name;             // in Data/
  eFileKind kind;
  std::vector<std::size_t> shownIn;  // indices of sceneFrames() whose scenes draw this file
  std::string texture;          // a model's texture file, in Data/
};
// Every file the show reads, in the order it reads them.
const std::vector<cDataFile>& dataFiles();
