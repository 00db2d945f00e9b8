// The white flash over the whole screen at a given moment: rises over the half second before it,
// fades over the half second after. Additive, since the window has no alpha planes.
#pragma once

// Draws the flash of moment T at elapsed time t (seconds); touches no GL state outside +-0.5 s.
void drawFlash(double t, double T);
// The flash strength at offset d = T - t, for |d| < 0.5.
float flashAlpha(double d);
