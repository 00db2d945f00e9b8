// The two models of the show, in 3DS axes (z up), each with one material naming a texture that the
// generator also writes.
#pragma once

#include "model3ds_writer.h"

// The texture files the materials name, relative to the program's working directory.
inline constexpr const char* figureTextureFile = "Data/klotfigur.bmp";
inline constexpr const char* segmentTextureFile = "Data/segment.bmp";

// A standing figure built of spheres: head, torso, two arms and two legs, one mesh object each;
// 200 units tall and centred on the origin (its scene scales it by 0.0033).
cModel3ds makeFigureModel();

// One link of a chain: a ring 2000 units across around the y axis, centred on the origin (its scene
// scales it by 0.0001 and lines copies up along the ring's axis).
cModel3ds makeSegmentModel();
