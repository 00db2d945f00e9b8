// Mounts under a fixture's folder, as /proc/self/mountinfo lists them, and their lazy unmount.
// A FUSE daemon that dies without unmounting leaves its mount point unreadable ("Transport
// endpoint is not connected"), and the folder holding it can then never be removed.
#pragma once

#include <string>
#include <vector>

struct cMount {
  std::string path;
  std::string type;  // "fuse.gvfsd-fuse", "tmpfs", ...
};

// Every mount at `folder` or below it, the deepest first. Nothing outside it.
std::vector<cMount> mountsUnder(const std::string& folder);
// Detaches the mount at once (umount2 with MNT_DETACH; for a user's FUSE mount, fusermount -u -z).
// True when it is no longer listed.
bool detachMount(const std::string& path);
