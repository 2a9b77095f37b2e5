#pragma once

namespace vh::seepage {

// The seepage DEFINE program's mouse modes: each mode's prompt and cursor, and the command that
// chooses it with the kinds of object the tool needs to see.

// Registers the modes with the view (the tools that exist do their work; the others only show their
// prompt).
void RegisterSeepageModes();

// The mode a tool command chooses, 0 for a command that chooses none.
int SeepageModeOfCommand(int commandId);

// Chooses the command's mode (or ends it when it is already the current one). False when the command
// chooses no mode.
bool ChooseSeepageModeCommand(int commandId);

}  // namespace vh::seepage
