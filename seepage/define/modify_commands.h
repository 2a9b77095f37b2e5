#pragma once
// Modify/Objects in the seepage DEFINE program.

namespace vh::seepage {

// Command 210 starts Modify Objects (its dialog beside the drawing) or, while it is active, ends it.
// False for any other command.
bool RouteModifyCommand(int commandId);

}  // namespace vh::seepage
