#pragma once

namespace vh::seepage {

// File/Print of the seepage DEFINE program.

// File/Print (menu, tool bar and Ctrl+P): true when the command was one of them.
bool RoutePrintCommand(int commandId);

}  // namespace vh::seepage
