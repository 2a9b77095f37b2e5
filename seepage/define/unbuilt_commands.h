#pragma once

namespace vh::seepage {

// Commands of the menus and bars whose work is not in the program yet. They are shown disabled and never
// routed; an entry goes when its feature arrives.

bool IsUnbuiltCommand(int commandId);

}  // namespace vh::seepage
