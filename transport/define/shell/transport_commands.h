#pragma once
// The transport DEFINE program's command router: every menu and tool-bar command opens its dialog, starts
// its tool or runs at once.
#include <string>

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::transport {

constexpr int kCmdConvergence = 153;
constexpr int kCmdTimeIncrements = 154;
constexpr int kCmdDrawBoundaryConditions = 175;
constexpr int kCmdDrawInitialConditions = 40003;

// True when the command is the transport program's (it has then run).
bool RouteTransportCommand(int commandId);
// The enabled and checked state of a menu item or button; false for a command the router does not know.
bool GetTransportCommandState(int commandId, bool& enabled, bool& checked);

// The reader of File / Import / Data File: a new transport problem on the mesh of a seepage data file.
int ReadTransportImportedFile(vh::framework::FileReader& file, std::string& line, int type);

}  // namespace vh::transport
