// The global scene objects (defined in show.cpp, in their construction order) and the two things the
// runtime does with them: initialise them once, and run one draw step.
#pragma once

#include "picture.h"
#include "timeline.h"

// Runs every scene's initialisation step once, in the show's fixed order; results are ignored.
// The final picture is not among them: the program loads it itself afterwards.
void initScenes();
// Runs one draw step of the timeline at elapsed time t (seconds since the song started).
void drawScene(eDrawStep step, double t);

// The last scene, shown for every order after the street.
extern cPicture finalPicture;
inline constexpr const char* finalPicturePath = "Data/welubyou.bmp";
