#pragma once
// A DEFINE program's mouse modes as a table: each mode's prompt and cursor, the command that chooses it
// and the view flags its tool needs on. The product gives the table and says which modes get a plain
// tool here (the others are registered by the shared tools that do their work).
#include <span>

namespace vh::definecore {

// The cursor of a mode that keeps the one the command that started it left.
constexpr int kCursorAsLeft = -1;

struct ModeEntry {
    int mode;
    int command;  // 0: chosen by a dialog or a tool, not by a command
    int prompt;
    int cursor;
    int shown[2];  // view flags the tool switches on (0: none)
};

// Registers the modes with the view: draw nodes, sketch axes, the region's corners and Modify Objects with
// their tools; every other mode for which `plainTool` says so only shows its prompt and cursor.
void RegisterModeTable(std::span<const ModeEntry> modes, bool (*plainTool)(int mode));

// The mode a command chooses, 0 for a command that chooses none.
int ModeOfCommand(std::span<const ModeEntry> modes, int commandId);

// Chooses the command's mode (or ends it when it is already the current one). False when the command
// chooses no mode.
bool ChooseModeCommand(std::span<const ModeEntry> modes, int commandId);

}  // namespace vh::definecore
