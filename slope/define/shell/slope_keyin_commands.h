#pragma once
// The KeyIn commands of the slope program that open the analysis settings, soil, function, point and line
// dialogs.
namespace vh::slope {

struct SlopeProblem;

// True when the command is one of them (it has then run).
bool RouteSlopeKeyInCommand(SlopeProblem& problem, int commandId);
// True with `enabled` set for those commands and File / Import.
bool KeyInCommandState(int commandId, bool& enabled);

}  // namespace vh::slope
