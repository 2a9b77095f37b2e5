#pragma once
// The Draw Nodes mouse mode of the DEFINE programs.

namespace vh::definecore {

// Draw Nodes: a node at the snapped pointer (snapping moves the cursor onto the grid point).
void RegisterDrawNodesTool(int mode, int promptId);

}  // namespace vh::definecore
