// Whether a GL context is current on this thread, as told by whoever makes and releases contexts
// (the window, the off-screen framebuffer). The global rasters are destroyed after the window has
// let go of its context; their destructors read this to skip their GL calls.
#pragma once

void setGlContextCurrent(bool current);
bool glContextCurrent();
