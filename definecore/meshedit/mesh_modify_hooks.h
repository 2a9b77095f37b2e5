#pragma once
// Puts the mesh side of Modify Objects in place: nodes and elements among the kinds it selects, node
// chains, the undo copy before each change, moving and scaling nodes and elements, and the Modify Objects
// dialog when the mode starts.

namespace vh::definecore {

void InstallMeshModifyHooks();

}  // namespace vh::definecore
