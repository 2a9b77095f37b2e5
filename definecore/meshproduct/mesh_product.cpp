/*
 * Connects a mesh product to the shared mesh code. MissingHooks names what the product has failed
 * to supply, and Install hands its hooks to the tools that call them. Each asks the product for
 * the hooks itself, so the check does not use up anything the installation needs.
 */
#include "definecore/meshproduct/mesh_product.h"

#include <utility>

#include "definecore/app/define_app.h"
#include "definecore/information/information_tools.h"
#include "definecore/mesh/mesh_page_fit.h"
#include "definecore/mesh/region_mesh.h"
#include "definecore/mesh/single_element.h"
#include "definecore/meshattributes/element_properties.h"
#include "definecore/meshattributes/flux_sections.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshedit/mesh_modify_hooks.h"
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/meshtools/mesh_visible_objects.h"
#include "definecore/meshtools/region_corner_pick.h"
#include "framework/app/frame_commands.h"

namespace vh::definecore {

namespace {

// Install registers this as the single reset of the mesh tools; a further tool with settings of
// its own has to be added here to be reset with them.
void ResetMeshToolSettings() {
    ResetElementToolSettings();
    ResetSingleElementSettings();
    ResetRegionMeshSettings();
    ResetFluxSectionTool();
    ResetInfiniteElementSettings();
}

}  // namespace

// Returns readable names in the order of the checks; an empty list means nothing is missing.
// keyInElementValue is not checked, so a product may leave it empty without being reported.
std::vector<std::string> MissingMeshProductHooks(const MeshProductHooks& hooks) {
    std::vector<std::string> missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present) missing.emplace_back(name);
    };
    need(hooks.paintNodeRow != nullptr, "node row painter");
    need(static_cast<bool>(hooks.regionComplete), "region completion");
    need(static_cast<bool>(hooks.boundaryPick.beginPick), "boundary condition press");
    need(static_cast<bool>(hooks.boundaryPick.applyNodeCondition), "node boundary condition");
    need(static_cast<bool>(hooks.boundaryPick.applySideCondition), "side boundary condition");
    need(static_cast<bool>(hooks.boundaryPick.closeDialog), "boundary condition dialog end");
    return missing;
}

std::vector<std::string> MeshDefineProduct::Layer::MissingHooks() {
    std::vector<std::string> missing = MissingMeshProductHooks(product_.MeshHooks());
    // Traits without rules of their own, or with the neutral ones by which nothing carries a condition,
    // would leave the product's boundary conditions unseen by the mesh code.
    const auto* traits = dynamic_cast<const MeshDefineTraits*>(&product_.Traits());
    // The cast gives null when the traits are of another type, and the test for null comes first
    // so that FieldRules is not called then. The rules are compared by address, so only the shared
    // neutral object itself counts as missing. The entry goes to the front of the list.
    if (!traits || &traits->FieldRules() == &NeutralMeshFieldRules())
        missing.insert(missing.begin(), "boundary field rules");
    return missing;
}

void MeshDefineProduct::Layer::Install() {
    // A local copy, because some of its members are moved out below.
    MeshProductHooks hooks = product_.MeshHooks();
    InstallMeshModifyHooks();
    RegisterInformationTools();
    RegisterBoundaryPickTools(std::move(hooks.boundaryPick));
    SetRegionCompleteAction(std::move(hooks.regionComplete));
    SetNodeRowPainter(hooks.paintNodeRow);
    SetKeyInElementValue(std::move(hooks.keyInElementValue));
    SetMeshToolSettingsReset(ResetMeshToolSettings);
    vh::framework::SetVisibleObjectsCheck(AnyVisibleMeshProblemObjects);
}

ProblemPageFitter MeshDefineProduct::Layer::PageFitter() {
    // Hands back the function itself; the fitting happens when the caller runs it.
    return FitPageToMeshNodes;
}

}  // namespace vh::definecore
