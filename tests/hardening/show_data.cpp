/*
 * Two fixed tables, each built on its first call and returned by reference from then on. The file
 * table points into the frame table by position, counted from 0, so {5} means the model scenes at
 * 70 s. Adding, removing or moving a frame therefore shifts what those numbers mean, and
 * finalFrame as well.
 */
#include "show_data.h"

const std::vector<cSceneFrame>& sceneFrames() {
  static const std::vector<cSceneFrame> frames = {
      {3, 0, "intro picture 1"},
      {10, 1, "intro picture 2"},
      {20, 2, "plasma cube"},
      {30, 4, "logo and first cube field"},
      {45, 6, "credits and box trails"},
      {70, 9, "model scenes"},
      {95, 13, "greetings and second cube field"},
      {116, 13, "greetings and second cube field, 21 s on"},
      {120, 17, "tunnel"},
      {135, 19, "backdrop"},
      {150, 20, "street"},
      {170, 24, "final picture"},
  };
  return frames;
}

// A model's texture has its own row right after the model's. Its frame list stays empty although
// the model that uses it appears in frame 5.
const std::vector<cDataFile>& dataFiles() {
  static const std::vector<cDataFile> files = {
      {"mus.xm", eFileKind::song, {}, ""},
      {"introbild1.bmp", eFileKind::picture, {0}, ""},
      {"introbild2.bmp", eFileKind::picture, {1}, ""},
      {"grusbild.bmp", eFileKind::picture, {2}, ""},
      {"scroller_credits.bmp", eFileKind::picture, {4}, ""},
      {"demologo.bmp", eFileKind::picture, {3}, ""},
      {"klotfigur.3ds", eFileKind::model, {5}, "klotfigur.bmp"},
      {"klotfigur.bmp", eFileKind::texture, {}, ""},
      {"se.bmp", eFileKind::picture, {5}, ""},
      {"segment.3ds", eFileKind::model, {5}, "segment.bmp"},
      {"segment.bmp", eFileKind::texture, {}, ""},
      {"scroller_greets_left.bmp", eFileKind::picture, {6, 7}, ""},
      {"scroller_greets_right.bmp", eFileKind::picture, {7}, ""},
      {"TempBild.bmp", eFileKind::picture, {8}, ""},
      {"backdrop1.bmp", eFileKind::picture, {9, 10}, ""},
      {"welubyou.bmp", eFileKind::picture, {11}, ""},
  };
  return files;
}
