/*
 * Hands the node slot table to the framework's page fit, with units looked up from the unit weight
 * the active product supplies.
 */
#include "definecore/mesh/mesh_page_fit.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_fit.h"

namespace vh::definecore {

int FitPageToMeshNodes() {
    return vh::framework::FitPageToNodes(
        vh::framework::UnitsOfUnitWeight(ActiveDefineTraits().ScaleUnitWeight()), g_nodes.Slots());
}

}  // namespace vh::definecore
