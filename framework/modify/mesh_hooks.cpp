/*
 * Keeps the single set of mesh hooks in a function-local static, built on first use and empty
 * until installed.
 */
#include "framework/modify/mesh_hooks.h"

namespace vh::framework {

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

}  // namespace vh::framework
