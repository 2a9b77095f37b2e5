/*
 * Scans the node table to mark nodes and the element table to test for corners. Each selection
 * visits every node in use and overwrites its mark, so a new selection replaces the last one. A
 * number of 0 means a free slot, which is skipped.
 */
#include "definecore/attributetools/boundary_selection.h"

#include <algorithm>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/page/segment_band.h"

namespace vh::definecore {

int SelectNodesAlongSegment(float x1, float y1, float x2, float y2) {
    int count = 0;
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0) continue;
        const bool on = vh::framework::LiesAlongSegment(n.x, n.y, x1, y1, x2, y2);
        n.mark = on ? 1 : 0;
        if (on) ++count;
    }
    return count;
}

int SelectNodesInRectangle(float x1, float y1, float x2, float y2) {
    // The corners may come in either order: (5, 2) and (1, 8) give x from 1 to 5 and y from 2 to
    // 8.
    const float xMin = std::min(x1, x2), xMax = std::max(x1, x2);
    const float yMin = std::min(y1, y2), yMax = std::max(y1, y2);
    int count = 0;
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0) continue;
        const bool inside = n.x >= xMin && n.x <= xMax && n.y >= yMin && n.y <= yMax;
        n.mark = inside ? 1 : 0;
        if (inside) ++count;
    }
    return count;
}

void ClearNodeMarks() {
    for (NodeRecord& n : g_nodes.Slots()) n.mark = 0;
}

int IsCornerNodeOfAnyElement(int nodeIndex) {
    if (nodeIndex < 0 || nodeIndex >= g_nodes.Count()) return 0;
    // Elements hold node numbers, which start at 1, so slot 0 is looked up as node 1.
    const std::int32_t number = nodeIndex + 1;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        if (std::find(e.nodes, e.nodes + 4, number) != e.nodes + 4) return 1;
    }
    return 0;
}

}  // namespace vh::definecore
