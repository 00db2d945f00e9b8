// The capture tool's show modes: the show run from its start at a fixed rate, each frame with the
// song's order at its time, as a video with the music, a contact sheet or single PNG frames.
// Called with the framebuffer current and the show initialised; each returns the exit status.
#pragma once

#include "capture_args.h"
#include "egl_framebuffer.h"

// The name the tool was started by, which starts its messages; "capture" until main sets it.
const std::string& toolName();
void setToolName(std::string name);

// Names every GL error flag raised since the last look, after `when`; true when there was none.
bool reportGlErrors(const std::string& when);
// Writes "<tool name>: <message>" to standard error and returns 1.
int captureFailure(const std::string& message);

int captureVideo(const cCaptureArgs& args, cEglFramebuffer& framebuffer);
int captureSheet(const cCaptureArgs& args, cEglFramebuffer& framebuffer);
int captureShowFrames(const cCaptureArgs& args, cEglFramebuffer& framebuffer);
