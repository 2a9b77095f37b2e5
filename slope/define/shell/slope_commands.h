#pragma once
// The slope DEFINE program's command router and command states: the File commands through the shared
// open and save chain, the settings dialogs, the view toggles, the sketch and picture tools, the
// companion programs.

namespace vh::slope {

struct SlopeProblem;
struct SlopeDrawingState;

// True when the command is the program's (it has then run, or was refused without a word); `drawing` is
// what the drawing modes remember between clicks and dialogs.
bool RouteSlopeCommand(SlopeProblem& problem, SlopeDrawingState& drawing, int commandId);
// True with the state set when the program rules on the command.
bool GetSlopeCommandState(const SlopeProblem& problem, int commandId, bool& enabled, bool& checked);

// The view toggles (269 to 278, 281 to 286): flips the flag with its side rules. False for another command.
bool ToggleSlopeView(int commandId);

}  // namespace vh::slope
