// The show's scene objects (in show.cpp, in their construction order) and what the runtime does with
// them: construct them once, initialise them once, and run one draw step.
#pragma once

#include "picture.h"
#include "timeline.h"

// Constructs the objects, once, in the show's order: their constructors print the run's first lines
// (the chunk handlers' registrations, the rasters' constructor lines). They are destroyed at exit,
// in reverse. The program calls this as soon as it knows it will run the show; the other functions
// here construct them first if nobody has.
void constructShow();

// Runs every scene's initialisation step once, in the show's fixed order; results are ignored.
// The final picture is not among them: the program loads it itself afterwards.
void initScenes();
// Runs one draw step of the timeline at elapsed time t (seconds since the song started).
void drawScene(eDrawStep step, double t);

// The last scene, shown for every order after the street.
cPicture& finalPicture();
inline constexpr const char* finalPicturePath = "Data/welubyou.bmp";
