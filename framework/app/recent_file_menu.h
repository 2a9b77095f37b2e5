#pragma once
// The File menu's recent-file items (commands 57616 to 57621): one per entry of the recent data-file list,
// numbered from 1; without entries the first stands greyed as a placeholder.
#include <string>

#include "platform/ui/commands.h"

namespace vh::framework {

constexpr int kCmdRecentFileFirst = 57616;
constexpr int kCmdRecentFileLast = 57621;

// How a list shows a path: without the current folder when it lies inside it, cut in the middle when it
// is too long to read (the file name always stays).
std::string RecentFileDisplayName(const std::string& path, const std::string& currentFolder);
// The same against the process's current folder.
std::string RecentFileDisplayName(const std::string& path);

// The state of a recent-file item; false for any other command.
bool RecentFileMenuState(int commandId, vh::CommandState& state);

}  // namespace vh::framework
