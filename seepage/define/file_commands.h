#pragma once
// The File menu of the seepage DEFINE program: New, Open, the recent files, Import/Data File, Save, Save
// As, Save Default Settings, and Tools/SOLVE, which starts the solver on the saved problem.

namespace vh::seepage {

// True when the command is one of them (and was carried out).
bool RouteFileCommand(int commandId);

// Gives the open chain and the function import the seepage readers of imported files.
void InstallFileCommands();

}  // namespace vh::seepage
