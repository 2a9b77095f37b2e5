#pragma once
// The seepage DEFINE program's Tools/Verify/Sort command.

namespace vh::seepage {

// True when the command was Verify/Sort (and the dialog has been run).
bool RouteVerifyCommand(int commandId);

}  // namespace vh::seepage
