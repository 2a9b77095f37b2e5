#pragma once
// The enabled and checked states of a CONTOUR program's menu items and buttons, from what the problem
// holds and which mouse mode runs.
namespace vh::contourcore {

// True when the command is one the CONTOUR view rules on, with the state set.
bool GetResultCommandState(int commandId, bool& enabled, bool& checked);

}  // namespace vh::contourcore
