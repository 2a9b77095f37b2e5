#pragma once
// The CONTOUR view's command router: every menu, accelerator and tool-bar command that the view serves
// opens its dialog, starts or ends a mode, flips a view flag or runs its file operation here.
namespace vh::contourcore {

// True when the command is the view's.
bool RouteResultCommand(int commandId);

// File / New: a new empty problem with the built-in settings, after the save question when the drawing
// of a named problem changed. False when the user cancelled.
bool NewResultProblem();

}  // namespace vh::contourcore
