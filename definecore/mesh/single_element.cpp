/*
 * Builds one element from picked corners and enters it in the element table and the edge list.
 * Mid-side nodes are found or added first, since the record must be complete before it takes a
 * slot. The edge list is extended last and decides whether the element may stay; if not, the
 * element and edge tables are swapped back from copies taken at the start, while added nodes
 * remain.
 */
#include "definecore/mesh/single_element.h"

#include <new>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/picking.h"

namespace vh::definecore {

SingleElementSettings g_singleElementSettings;

void ResetSingleElementSettings() {
    g_singleElementSettings = SingleElementSettings{};
}

namespace {

// The node at the middle of two corners: one already there, else a new one. 0 when none can be added.
int MidSideNode(int cornerA, int cornerB) {
    const NodeRecord& a = g_nodes.Slot(cornerA);
    const NodeRecord& b = g_nodes.Slot(cornerB);
    const double x = (static_cast<double>(a.x) + b.x) / 2;
    const double y = (static_cast<double>(a.y) + b.y) / 2;
    const int existing = vh::framework::FindNodeNear(g_nodes.Slots(), 0, g_nodes.Count(), x, y);
    if (existing >= 0) return existing + 1;
    const int added = vh::framework::AddNode(g_nodes, x, y, g_modified);
    return added < 0 ? 0 : added + 1;
}

}  // namespace

SingleElementResult MakeSingleElement(const int* corners, const SingleElementSettings& settings, int* made) {
    const int cornerCount = settings.CornerCount();
    std::vector<ElementRecord> savedElements;
    std::vector<EdgeRecord> savedEdges;
    try {
        savedElements = g_elements.Slots();
        savedEdges = g_edges;
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return SingleElementResult::Failed;
    }
    ElementRecord element;
    for (int k = 0; k < cornerCount; ++k) element.nodes[k] = corners[k];
    for (int k = 0; k < cornerCount; ++k) {
        if (!settings.midSide[k]) continue;
        // The modulo closes the outline: in a triangle, k = 2 joins corners[2] to corners[0] and
        // fills nodes[6].
        const int node = MidSideNode(corners[k], corners[(k + 1) % cornerCount]);
        // No element has been stored yet, so there is nothing to restore here.
        if (node == 0) return SingleElementResult::Failed;
        element.nodes[k + 4] = node;
    }
    element.material = settings.material;
    element.integrationOrder = settings.integrationOrder;
    element.thickness = settings.thickness;
    const int number = g_elements.AddInFirstFreeSlot(element);
    if (number == 0) return SingleElementResult::Failed;
    const int built = BuildEdgeList(false, false, &g_elements.Slot(number), 1);
    // A negative result is a failure and a positive one a rejected side; both need the element and
    // the edges put back.
    if (built != 0) {
        g_elements.Slots().swap(savedElements);
        g_edges.swap(savedEdges);
        return built < 0 ? SingleElementResult::Failed : SingleElementResult::Rejected;
    }
    g_modified = 1;
    *made = number;
    return SingleElementResult::Made;
}

}  // namespace vh::definecore
