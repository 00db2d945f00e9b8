// The tool draws from Data/ in its working folder; run where there is none, it says where the data is
// instead of drawing blank frames.
#pragma once

#include <string>

// The installed show's data folder beside this tool (PREFIX/share/games/designdemo when the tool is
// PREFIX/games/designdemo-capture), if it holds Data/; empty otherwise.
std::string installedDataFolder();
// The one line (without "capture: ") for a working folder without Data/: the folder, and -C with the
// installed data folder when there is one, or with build/ of the source folder.
std::string noDataFolderMessage(const std::string& folder, const std::string& installed);
