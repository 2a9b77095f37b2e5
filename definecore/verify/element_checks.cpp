/*
 * Checks the elements and their nodes for the verify run, and corrects some of what it finds:
 * infinity flags on triangles, integration orders and the turning sense of elements. Findings go
 * to the log, whose Pump result of 0 means that the run was stopped and is passed up at once. A
 * finding alone does not end the run, so 1 means that the check ran through, not that nothing was
 * found. The checks work directly on the shared node, element and edge tables.
 */
#include <algorithm>
#include <cmath>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "framework/page/page_state.h"

namespace vh::definecore {

namespace {

constexpr int kNodeDefinedTwice[2] = {1388, 1389};
constexpr int kNodeNotAttached[2] = {1378, 1379};
constexpr int kTriangleNotInfinite[2] = {1380, 1381};
constexpr int kElementError = 1390;
constexpr int kSharesInfiniteEdge = 1391;
constexpr int kInfiniteEdgeBoundary = 1392;
constexpr int kElement = 1360;
constexpr int kZeroArea = 1361;
constexpr int kInvalidIntegrationOrder = 1772;

bool IsTriangle(const ElementRecord& e) {
    return e.nodes[3] == 0;
}

// The position of the side in the edge list, or -1.
int SidePosition(int nodeA, int nodeB) {
    int position = 0;
    // Unused node slots hold 0 and cannot form a side, so they are not looked up.
    if (nodeA == 0 || nodeB == 0) return -1;
    return FindEdgeByNodes(nodeA, nodeB, g_edges.data(), static_cast<int>(g_edges.size()), position)
               ? position
               : -1;
}

int CheckInfiniteElement(VerifyLog& log, int index) {
    ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(index)];
    if (e.number == 0 || (e.xInfinity == 0 && e.yInfinity == 0)) return 1;
    if (IsTriangle(e)) {
        // Clearing both flags makes the triangle an ordinary element, so the rest of the check
        // does not apply to it.
        e.xInfinity = e.yInfinity = 0;
        log.LogMessage(kTriangleNotInfinite[0], e.number, kTriangleNotInfinite[1]);
        return log.Pump();
    }
    // The element is oriented before its sides are looked at, because the code below takes the
    // side between nodes[0] and nodes[3] as the infinite one.
    OrientInfiniteElement(index);
    AddInfiniteElementMidsideNodes(index);
    const ElementRecord& q = g_elements.Slots()[static_cast<std::size_t>(index)];
    const int infiniteSide = SidePosition(q.nodes[0], q.nodes[3]);
    if (infiniteSide < 0) return 1;
    const EdgeRecord& shared = g_edges[static_cast<std::size_t>(infiniteSide)];
    if (shared.element2 != 0 && shared.element1 == q.number) {
        log.LogMessage(kElementError, shared.element1, kSharesInfiniteEdge, shared.element2);
        log.CountError();
        return log.Pump();
    }
    // All four sides are tested, the infinite one first. The first side found with a condition
    // ends the check, so an element gets at most one such message.
    static constexpr int kSides[4][2] = {{0, 3}, {0, 1}, {1, 2}, {2, 3}};
    for (const auto& side : kSides) {
        const int position = SidePosition(q.nodes[side[0]], q.nodes[side[1]]);
        if (position < 0 ||
            !ActiveMeshFieldRules().SideHasCondition(g_edges[static_cast<std::size_t>(position)]))
            continue;
        log.LogMessage(kElementError, g_edges[static_cast<std::size_t>(position)].element1,
                       kInfiniteEdgeBoundary);
        log.CountError();
        return log.Pump();
    }
    return 1;
}

// 1 when the order was valid or has been corrected, 0 when the run was stopped.
int CheckIntegrationOrder(VerifyLog& log, ElementRecord& e) {
    // Triangles may have order 1 or 3, quadrilaterals 4 or 9. Anything else is replaced by 3 or 4,
    // so a quadrilateral with order 3 becomes 4.
    const bool valid = IsTriangle(e) ? e.integrationOrder == 1 || e.integrationOrder == 3
                                     : e.integrationOrder == 4 || e.integrationOrder == 9;
    if (valid) return 1;
    e.integrationOrder = IsTriangle(e) ? 3 : 4;
    log.LogError(e.number, kElement, kInvalidIntegrationOrder);
    return log.Pump();
}

// Positive counter-clockwise.
double SignedArea(const NodeRecord& p1, const NodeRecord& p2, const NodeRecord& p3) {
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    // Corners (0,0), (1,0), (0,1) give (1 * 1 + -1 * 0) / 2 = 0.5; with the last two exchanged the
    // result is -0.5.
    return ((x2 - x1) * (y3 - y2) + (x3 - x2) * (y1 - y2)) / 2;
}

// Reverses the order while the first corner stays in place. The mid-side nodes must move with the
// corners: in a triangle, slot 4 lies between corners 1 and 2 and slot 6 between 3 and 1, so
// exchanging corners 2 and 3 exchanges these two, while slot 5 keeps its side.
void TurnCounterClockwise(ElementRecord& e) {
    if (IsTriangle(e)) {
        std::swap(e.nodes[1], e.nodes[2]);
        std::swap(e.nodes[4], e.nodes[6]);
    } else {
        std::swap(e.nodes[1], e.nodes[3]);
        std::swap(e.nodes[4], e.nodes[7]);
        std::swap(e.nodes[5], e.nodes[6]);
    }
}

// The triangles of corners 1, 2, 3 and (for a quadrilateral) 2, 3, 4, each on the order the one
// before left.
int CheckArea(VerifyLog& log, ElementRecord& e) {
    const int corners = IsTriangle(e) ? 3 : 4;
    for (int k = 0; k < corners; ++k) {
        // An element with a corner that is not in the node table is passed over without a message.
        // This must come before the Slot calls below, which expect existing nodes.
        if (!g_nodes.Find(e.nodes[k])) return 1;
    }
    // The limit is the area of a right triangle whose legs are the two pick tolerances: 0.2 and
    // 0.1 give 0.01.
    const double smallest = static_cast<double>(vh::framework::g_pickTolerance[0]) *
                            static_cast<double>(vh::framework::g_pickTolerance[1]) / 2;
    for (int first = 0; first + 3 <= corners; ++first) {
        const double area = SignedArea(g_nodes.Slot(e.nodes[first]), g_nodes.Slot(e.nodes[first + 1]),
                                       g_nodes.Slot(e.nodes[first + 2]));
        // The size is tested before the sign, so a degenerate element is reported and not turned.
        if (std::fabs(area) < smallest) {
            log.LogError(e.number, kElement, kZeroArea);
            log.CountError();
            return log.Pump();
        }
        // A clockwise square (0,0), (0,1), (1,1), (1,0) gives -0.5 and is turned, after which its
        // second triangle gives 0.5.
        if (area < 0) TurnCounterClockwise(e);
    }
    return 1;
}

}  // namespace

int VerifyNodesAttached(VerifyLog& log) {
    // The marks are scratch data on the nodes themselves and have to be reset, or those of an
    // earlier use would hide unattached nodes.
    for (NodeRecord& node : g_nodes.Slots()) node.mark = 0;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        for (int k = 0; k < kElementNodeSlots; ++k) {
            const int node = e.nodes[k];
            if (node == 0) continue;
            // Only the slots before k are searched, so a node is found at its second appearance:
            // with 5, 8, 5 the repeat shows at k = 2.
            if (std::find(e.nodes, e.nodes + k, node) != e.nodes + k) {
                log.LogMessage(kNodeDefinedTwice[0], node, kNodeDefinedTwice[1], e.number);
                log.CountError();
                if (!log.Pump()) return 0;
                break;
            }
            // Numbers outside the table are skipped here, since Slot is indexed without a further
            // check.
            if (g_nodes.IsValidNumber(node)) g_nodes.Slot(node).mark = 1;
        }
    }
    for (const NodeRecord& node : g_nodes.Slots()) {
        if (node.number == 0 || node.mark != 0) continue;
        log.LogMessage(kNodeNotAttached[0], node.number, kNodeNotAttached[1]);
        log.CountWarning();
        if (!log.Pump()) return 0;
    }
    return 1;
}

int VerifyInfiniteElements(VerifyLog& log) {
    int result = 1;
    for (int index = 0; result && index < g_elements.Count(); ++index)
        result = CheckInfiniteElement(log, index);
    // Also after a stop: the pole exists exactly while infinite elements do.
    UpdateInfiniteElementPole();
    return result;
}

int VerifyElementAreas(VerifyLog& log) {
    for (ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        // The order check comes first, so an element rejected for its area has already had its
        // integration order corrected.
        if (!CheckIntegrationOrder(log, e) || !CheckArea(log, e)) return 0;
    }
    return 1;
}

}  // namespace vh::definecore
