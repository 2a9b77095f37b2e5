#pragma once
// The commands every program's frame answers itself (bars, Default Mode, the zoom and selection tools,
// exit, help) with their menu and button states, and the routing of a command through the product's
// view router first.
#include <functional>
#include <string>

#include "platform/ui/commands.h"

namespace vh::framework {

// Command ids the frame rules on or answers itself.
constexpr int kCmdNewProblemButton = 264;
constexpr int kCmdContour = 251;
constexpr int kCmdCopySelection = 253;
constexpr int kCmdPrintSelection = 255;
constexpr int kCmdSolve = 258;
constexpr int kCmdDefaultMode = 280;
constexpr int kCmdRedraw = 144;
constexpr int kCmdOpenFromCommandLine = 3020;
constexpr int kCmdToolbars = 40010;
constexpr int kCmdHelpTopics = 40011;
constexpr int kCmdUsingHelp = 40012;
constexpr int kCmdAppAbout = 57664;
constexpr int kCmdAppExit = 57665;
constexpr int kCmdHelp = 57670;
constexpr int kCmdContextHelp = 57669;

// Bar and status-bar ids.
constexpr int kBarMode = 600;
constexpr int kBarGrid = 601;
constexpr int kBarZoom = 602;
constexpr int kBarStandard = 603;
constexpr int kBarViewPreferences = 3043;
constexpr int kStatusBar = 59393;

// Whether the drawing shows anything that Zoom Objects and Print Selection can act on: the program's
// check (a DEFINE program looks at its problem's tables); without one, nothing is shown.
void SetVisibleObjectsCheck(bool (*check)());
bool AnyObjectsShown();

// The frame's own rules: true with the state set when the command is one of them.
bool GetSharedCommandState(int commandId, bool& enabled, bool& checked);
// The state handler of the frame: the product's rules first, then the frame's.
void FrameCommandState(int commandId, vh::CommandState& state);

// A command chosen on the frame: the product's router first, then the frame's own commands.
void RouteFrameCommand(int commandId);

// The command of a tool mode: ends the current mode; when that was the tool's own mode nothing more
// happens (false). Otherwise the mode starts with its cursor (0: the cross) and the flags that show its
// objects switched on in the program's view flags (true).
bool ChooseToolMode(int mode, const int* shownFlags = nullptr, int flagCount = 0);
// Zoom In, Copy and Print Selection: entered on top of the current tool; chosen again, a right click
// ends them and the interrupted tool returns.
void ChooseTransientMode(int mode);

// F1 in the frame: nothing while a tool drags; the highlighted menu item's topic, else the active tool's,
// else the contents.
void OnCommandHelp();
// The menu item the user has highlighted (WM_MENUSELECT); 0 when none is (the menu closed).
void SetHighlightedMenuItem(int command);

// Opens the data file that stands in g_dataFilePath (command 3020, posted at start-up for the path of
// the command line). A path that names no file is reported and forgotten.
void OpenDataFileFromCommandLine();
// Whether the data file of the command line was gone, a folder or refused by the open chain: the program
// then ends with exit code 1, as after any failure of its own.
bool CommandLineOpenFailed();
// The open chain that reads an existing file (1 read, 0 refused). Until one is installed an existing
// file is not opened and the problem stays untitled.
void SetOpenDataFileHandler(std::function<int(const std::string& path)> handler);

}  // namespace vh::framework
