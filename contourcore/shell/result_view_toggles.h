#pragma once
// The View Preferences toggles of a CONTOUR program (the product's table of them): each flips its view
// flag, keeps its partner consistent, tells the open tool dialog and redraws.

namespace vh::contourcore {

// Flips the toggle's flag. True when the command is one of the product's toggles.
bool ApplyResultViewToggle(int commandId);

// Enabled always; checked while the flag is on. True when the command is a toggle.
bool GetResultViewToggleState(int commandId, bool& enabled, bool& checked);

// The command of the toggle that flips a flag; 0 when the product has none.
int ResultViewToggleCommand(int flag);

}  // namespace vh::contourcore
