// The show's pictures. Each is drawn for the quad its scene stretches it over, in screen units (a 4:3
// screen is 800 x 600), and stored at a power-of-two size for the texture.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rgb_image.h"

struct cPictureFile {
  std::string path;  // relative to the output folder, "Data/..."
  cRgbImage image;
};

std::vector<cPictureFile> drawPictures();

// Full-screen pictures: 800 x 600 shown, 1024 x 512 stored.
inline constexpr double screenWidth = 800;
inline constexpr double screenHeight = 600;
inline constexpr int screenTextureWidth = 1024;
inline constexpr int screenTextureHeight = 512;

// Title cards and the farewell (pictures_cards.cpp).
cRgbImage drawTitleCard();
cRgbImage drawNameCard();
cRgbImage drawFarewell();

// The scrolling strips (pictures_strips.cpp). The credits show only the first 96.5 % of their width,
// stretched over eight screens; the greetings are one strip of six screens cut into four and two.
// The credits' texture has at least one texel for every pixel of an 800 x 600 screen.
inline constexpr int creditsTextureWidth = 8192;
inline constexpr int creditsTextureHeight = 1024;
cRgbImage drawLogoStrip();
cRgbImage drawCreditsStrip();
std::pair<cRgbImage, cRgbImage> drawGreetingsStrip();

// Scene backgrounds and model textures (pictures_scenes.cpp).
cRgbImage drawGravelBand();  // full width, middle half of the height
cRgbImage drawFigureBackground();
cRgbImage drawTunnelBackground();
cRgbImage drawSunset();  // behind the wave surface and the street
inline constexpr double sunsetHorizon = 270;  // screen line where the sunset's sky meets its ground
cRgbImage drawFigureTexture();
cRgbImage drawSegmentTexture();
