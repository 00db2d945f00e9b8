// The two installed trees the tests look at: the Debian package built from this build, unpacked
// once into a scratch root, and the install into a scratch prefix; and the first title card as the
// installed capture tool draws it from the installed data.
#pragma once

#include "capture_frames.h"

#include <string>

// The one .deb file cpack wrote; empty when there is none or more than one.
std::string packageFile();

// The package's files under a scratch root (dpkg-deb -x), made on first use and removed at exit;
// its prefix is unpackedRoot() + "/usr". Empty when unpacking failed.
const std::string& unpackedRoot();

// The prefix `cmake --install` wrote.
std::string installedPrefix();

// Frame 0 of the show (the first title card) drawn by prefix/games/designdemo-capture from
// prefix/share/games/designdemo into scratchDir; an empty frame, with the reason in `error`, when
// the tool failed.
cFrame capturedTitleCard(const std::string& prefix, const std::string& scratchDir, std::string& error);
