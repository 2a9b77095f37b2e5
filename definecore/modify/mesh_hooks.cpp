/*
 * Holds one shared set of hooks, created on first use; each set call replaces it whole.
 */
#include "definecore/modify/mesh_hooks.h"

namespace vh::definecore {

namespace {
MeshModifyHooks& Hooks() {
    static MeshModifyHooks hooks;
    return hooks;
}
}  // namespace

void SetMeshModifyHooks(MeshModifyHooks hooks) {
    Hooks() = std::move(hooks);
}

const MeshModifyHooks& GetMeshModifyHooks() {
    return Hooks();
}

}  // namespace vh::definecore
