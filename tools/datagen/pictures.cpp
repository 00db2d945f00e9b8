/*
 * Draws the whole set of pictures and pairs each with the path it is to be stored under, relative
 * to the output folder.
 */
#include "pictures.h"

#include "models.h"

std::vector<cPictureFile> drawPictures() {
  std::vector<cPictureFile> files;
  files.push_back({"Data/introbild1.bmp", drawTitleCard()});
  files.push_back({"Data/introbild2.bmp", drawNameCard()});
  files.push_back({"Data/welubyou.bmp", drawFarewell()});
  files.push_back({"Data/grusbild.bmp", drawGravelBand()});
  files.push_back({"Data/demologo.bmp", drawLogoStrip()});
  files.push_back({"Data/scroller_credits.bmp", drawCreditsStrip()});
  // One call yields both halves of the greetings, which are then moved into their own entries.
  auto [left, right] = drawGreetingsStrip();
  files.push_back({"Data/scroller_greets_left.bmp", std::move(left)});
  files.push_back({"Data/scroller_greets_right.bmp", std::move(right)});
  files.push_back({"Data/se.bmp", drawFigureBackground()});
  files.push_back({"Data/TempBild.bmp", drawTunnelBackground()});
  files.push_back({"Data/backdrop1.bmp", drawSunset()});
  // The model materials use these same constants, so the texture names inside the models match the
  // files listed here.
  files.push_back({figureTextureFile, drawFigureTexture()});
  files.push_back({segmentTextureFile, drawSegmentTexture()});
  return files;
}
