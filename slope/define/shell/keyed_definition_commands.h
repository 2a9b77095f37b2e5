#pragma once
// The KeyIn commands of the slip-surface search, the pore pressures, the loads, the pressure lines and
// the tension crack: each ends the tool, opens its dialog over the view and, where its objects could be
// hidden, shows them after the dialog.
namespace vh::slope {

struct SlopeProblem;
struct SlopeDrawingState;

// True when the command is one of them (it has then run). The drawing state gives the anchor dialog the
// option the anchor tools last used.
bool RouteKeyedDefinitionCommand(SlopeProblem& problem, const SlopeDrawingState& drawing, int commandId);
bool IsKeyedDefinitionCommand(int commandId);

}  // namespace vh::slope
