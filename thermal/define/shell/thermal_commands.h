#pragma once
// The thermal DEFINE program's command router: every menu and tool-bar command opens its dialog, starts
// its tool or runs at once.

#include <string>

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::thermal {

// Command ids the thermal program's own code refers to.
constexpr int kCmdAnalysisControl = 152;
constexpr int kCmdConvergence = 153;
constexpr int kCmdTimeIncrements = 154;
constexpr int kCmdDrawBoundaryConditions = 175;
constexpr int kCmdDrawInitialConditions = 40003;
constexpr int kCmdViewInitialConditions = 278;

// True when the command is the thermal program's (it has then run).
bool RouteThermalCommand(int commandId);
// The enabled and checked state of a menu item or button; false for a command the router does not know.
bool GetThermalCommandState(int commandId, bool& enabled, bool& checked);

// The mesh reader of File / Import / Data File.
int ReadThermalImportedFile(vh::framework::FileReader& file, std::string& line, int type);

}  // namespace vh::thermal
