/*
 * Pairs each view flag with the table that supplies what it draws, and falls back on the test
 * shared by the DEFINE programs when nothing of the mesh shows.
 */
#include "definecore/meshtools/mesh_visible_objects.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/app/visible_objects.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"

namespace vh::definecore {

bool AnyVisibleMeshProblemObjects() {
    // Each count serves two flags: nodes also carry the boundary conditions, elements the material
    // colours.
    const bool nodes = g_nodes.Count() > 0;
    const bool elements = g_elements.Count() > 0;
    const DefineViewFlagNumbers f = ViewFlagNumbers();
    const auto shows = [](int flag) { return ViewFlagShown(flag); };
    return (shows(f.nodes) && nodes) || (shows(f.elements) && elements) ||
           (shows(f.materialColours) && elements) || (shows(f.boundaryConditions) && nodes) ||
           (shows(f.infiniteElements) && PoleExists()) ||
           (shows(f.fluxSections) && g_fluxSections.Count() > 0) || AnyVisibleObjects();
}

}  // namespace vh::definecore
