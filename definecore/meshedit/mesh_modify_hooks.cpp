/*
 * Assembles the selection hooks of a mesh problem in layers and hands them to the framework
 * together with the mesh operations for node chains, undo, moving, scaling and the dialog.
 */
#include "definecore/meshedit/mesh_modify_hooks.h"

#include <utility>

#include "definecore/app/modify_kinds.h"
#include "definecore/meshedit/flux_pole_kinds.h"
#include "definecore/meshedit/mesh_object_kinds.h"
#include "definecore/meshedit/mesh_transform.h"
#include "definecore/meshedit/modify_objects_dialog.h"
#include "definecore/meshedit/node_chain.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/object_kinds.h"

namespace vh::definecore {

vh::framework::ModifyObjectKinds MeshProblemObjectKinds() {
    // The order of wrapping matters: the mesh layer is outermost, so it sees each call first and
    // can try elements after everything inside it, the pole included, has missed.
    return WithMeshObjectKinds(WithFluxSectionAndPoleKinds(DefineModifyObjectKinds()));
}

void InstallMeshModifyHooks() {
    using vh::framework::PointMap;
    vh::framework::MeshModifyHooks hooks;
    hooks.extendNodeChain = [](int node, double x, double y, unsigned keys) {
        ExtendNodeChainSelection(node, x, y, keys);
    };
    hooks.takeUndoSnapshot = [] { TakeUndoSnapshot(); };
    hooks.moveMesh = MoveSelectedMesh;
    // Unpacks the framework's map into the separate numbers the scaling takes.
    hooks.scaleMesh = [](const PointMap& m) { ScaleSelectedMesh(m.kx, m.ky, m.fx, m.fy, m.ex, m.ey); };
    hooks.openDialog = OpenModifyObjectsDialog;
    vh::framework::SetMeshModifyHooks(std::move(hooks));
    vh::framework::SetModifyObjectKinds(MeshProblemObjectKinds());
}

}  // namespace vh::definecore
