/*
 * Runs the framework's nearest-side search over the problem's own side list, looking up node
 * numbers in the node table.
 */
#include "definecore/edgelist/edge_pick.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"

namespace vh::definecore {

int FindNearestEdge(double& x, double& y, int& position, EdgePickView& view) {
    return FindNearestEdgeIn(
        g_edges, [](int number) { return g_nodes.Find(number); }, x, y, position, view);
}

}  // namespace vh::definecore
