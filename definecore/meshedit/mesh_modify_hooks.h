#pragma once
// Puts the mesh side of Modify Objects in place: nodes, elements, flux sections and the pole among the
// kinds it selects, node chains, the undo copy before each change, moving and scaling nodes and elements,
// and the Modify Objects dialog when the mode starts.
#include "framework/modify/object_kinds.h"

namespace vh::definecore {

void InstallMeshModifyHooks();

// The kinds a mesh problem selects: the DEFINE problem's own with the flux sections, the pole, the nodes
// and the elements over them.
vh::framework::ModifyObjectKinds MeshProblemObjectKinds();

}  // namespace vh::definecore
