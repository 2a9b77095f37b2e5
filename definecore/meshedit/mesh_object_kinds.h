#pragma once
// What Modify Objects selects of the mesh: nodes and elements, with their rules for picking, marking and
// measuring, laid over the kinds every DEFINE problem has. A node pick moves the point onto the node; an
// element is picked last, after the pole, with its nearest node as the reference that snapping moves.
#include "framework/modify/object_kinds.h"

namespace vh::definecore {

// The kinds of `problemKinds` (the DEFINE problem's own, DefineModifyObjectKinds()) with the nodes and
// elements of the mesh beside them.
vh::framework::ModifyObjectKinds WithMeshObjectKinds(vh::framework::ModifyObjectKinds problemKinds);

}  // namespace vh::definecore
