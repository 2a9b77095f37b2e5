#pragma once
// The KeyIn commands of the slip-surface search, the pore pressures, the loads, the pressure lines and
// the tension crack: each ends the tool, opens its dialog over the view and, where its objects could be
// hidden, shows them after the dialog.
namespace vh::slope {

struct SlopeProblem;

// True when the command is one of them (it has then run).
bool RouteKeyedDefinitionCommand(SlopeProblem& problem, int commandId);
bool IsKeyedDefinitionCommand(int commandId);

}  // namespace vh::slope
