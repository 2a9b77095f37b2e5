/*
 * Turns the region generated at the end of the mesh tables into a permanent part of the mesh, or
 * takes it out again. The tables are copied first, then the new nodes are rounded in place, and
 * one chain of sort, merge and compact steps renumbers everything. If a step fails, the copies go
 * back and the tables are cut to their size before the region and its corner slots, so no
 * half-renumbered mesh remains. The generation must have run first, because its recorded base
 * counts mark where the region starts.
 */
#include <algorithm>
#include <new>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/mesh/duplicate_nodes.h"
#include "definecore/mesh/mesh_renumbering.h"
#include "definecore/mesh/region_mesh.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/core/rounding.h"
#include "framework/product/product_traits.h"

namespace vh::definecore {

namespace {

struct SavedTables {
    std::vector<NodeRecord> nodes;
    std::vector<ElementRecord> elements;
    std::vector<EdgeRecord> edges;
};

// The clicked corners are rounded with the nodes generated on them, so that each pair lies on one
// place and merges.
void RoundRegionNodes(int firstSlot) {
    for (int n = std::max(firstSlot, 1); n <= g_nodes.Count(); ++n) {
        NodeRecord& node = g_nodes.Slot(n);
        node.x = vh::framework::RoundToSignificantFloat(node.x, 6);
        node.y = vh::framework::RoundToSignificantFloat(node.y, 6);
    }
}

// The chain stops at the first step that fails and leaves the tables partly renumbered, so a
// caller needs copies to go back to.
bool MergeAndRenumber() {
    const bool vertical = vh::definecore::ActiveDefineTraits().SortDirection() == 0;
    return SortNodes(nullptr, vertical) && DeleteDuplicateNodes(nullptr) && CompactNodes(nullptr) &&
           SortEdgeList() >= 0 && SortElements(nullptr, vertical) && CompactElements(nullptr) &&
           SortEdgeList() >= 0;
}

// With a base of 104 nodes and 4 provisional slots this gives 100 nodes, and rounding starts at
// slot 101, the first clicked corner.
RegionTableCounts BeforeCorners(int provisionalSlots) {
    RegionTableCounts counts = g_regionGenerationBase;
    counts.nodes -= provisionalSlots;
    return counts;
}

}  // namespace

int CommitRegionMesh(int provisionalSlots) {
    SavedTables saved;
    try {
        saved = SavedTables{g_nodes.Slots(), g_elements.Slots(), g_edges};
    } catch (const std::bad_alloc&) {
        CutTablesBackTo(BeforeCorners(provisionalSlots));
        return vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kNotEnoughMemoryMessage);
    }
    RoundRegionNodes(g_regionGenerationBase.nodes - provisionalSlots + 1);
    if (MergeAndRenumber()) return 1;
    // The copies still hold the generated region, so the cut below is needed as well as the swaps.
    g_nodes.Slots().swap(saved.nodes);
    g_elements.Slots().swap(saved.elements);
    g_edges.swap(saved.edges);
    CutTablesBackTo(BeforeCorners(provisionalSlots));
    return 0;
}

}  // namespace vh::definecore
