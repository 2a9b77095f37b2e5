#pragma once

namespace vh::contourcore {

// Commands of the CONTOUR menus and bars whose work is not in the programs yet. They are shown disabled
// and never routed; an entry goes when its feature arrives.
bool IsUnbuiltResultCommand(int commandId);

}  // namespace vh::contourcore
