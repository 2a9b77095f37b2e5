#pragma once
// The stress DEFINE program's command router: every menu and tool-bar command opens its dialog, starts
// its tool or runs at once.
#include <string>

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::stress {

// Command ids the stress program's own code refers to.
constexpr int kCmdAnalysisControl = 152;
constexpr int kCmdConvergence = 153;
constexpr int kCmdTimeIncrements = 154;
constexpr int kCmdBodyLoad = 162;
constexpr int kCmdDefaultModeButton = 283;
constexpr int kCmdPreferencesButton = 282;
constexpr int kStepCombo = 3016;

// True when the command is the stress program's (it has then run).
bool RouteStressCommand(int commandId);
// The enabled and checked state of a menu item or button; false for a command the router does not know.
bool GetStressCommandState(int commandId, bool& enabled, bool& checked);

// The View Preferences bar's step combo follows the problem's load steps and the shown step: after every
// command and at the end of start-up.
void SynchroniseStepCombo();

// File / Import / Data File: the older text file of type 4, the meshes of the other types.
int ReadStressImportedFile(vh::framework::FileReader& file, std::string& line, int type);

}  // namespace vh::stress
