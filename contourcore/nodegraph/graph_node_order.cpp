/*
 * Sorts the chosen node list of g_graphData into the order in which a graph runs through it, and
 * finds the node that distances start from. For a graph against time the list is rebuilt from the
 * marks; otherwise each listed node gets a sort key, the list is sorted and replaced, and the
 * marks are set again to match it. The reference node must be found before the distance keys are
 * made, and it is kept in g_graphData.referenceNode.
 */
#include "contourcore/nodegraph/graph_node_order.h"

#include <algorithm>
#include <new>
#include <vector>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/graph_node_picking.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/messages.h"
#include "framework/document/problem_table.h"

namespace vh::contourcore {

namespace {

// The square is enough, since distances are just compared here and leaving out the root does not
// change their order.
double SquaredDistance(const ResultNode& a, const ResultNode& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy;
}

void MarkedNodesInTableOrder(std::vector<std::int32_t>& list) {
    list.clear();
    for (const ResultNode& node : g_resultProblem.nodes)
        if (node.number > 0 && node.graphMark) list.push_back(node.number);
}

// The listed node furthest from `from`; of equally far ones `preferred`, else the lowest-numbered.
const ResultNode* FurthestFrom(const std::vector<std::int32_t>& list, const ResultNode& from,
                               const ResultNode* preferred) {
    // Starting from the node itself at distance 0 means the result is never null, even when no
    // listed node is in use.
    const ResultNode* furthest = &from;
    double best = 0;
    for (const std::int32_t n : list) {
        const ResultNode* node = UsedResultNode(g_resultProblem.nodes, n);
        if (!node) continue;
        const double d = SquaredDistance(*node, from);
        // Once the preferred node holds the place, an equal distance cannot displace it; only a
        // greater one can. Without a preference, nodes 9 and 4 at the same distance give 4,
        // whatever their order in the list.
        const bool wins = d > best || (d == best && furthest != preferred &&
                                       (node == preferred || node->number < furthest->number));
        if (wins) {
            best = d;
            furthest = node;
        }
    }
    return furthest;
}

}  // namespace

int GraphReferenceNode() {
    const std::vector<std::int32_t>& list = g_graphData.nodes;
    const std::int32_t first = g_graphPicking.firstNode;
    // The first pick counts only while it is in use and still in the list; otherwise the start is
    // worked out from the positions.
    if (first > 0 && UsedResultNode(g_resultProblem.nodes, first) &&
        std::find(list.begin(), list.end(), first) != list.end())
        return first;
    const ResultNode* lowest = nullptr;
    for (const std::int32_t n : list) {
        const ResultNode* node = UsedResultNode(g_resultProblem.nodes, n);
        if (node && (!lowest || node->number < lowest->number)) lowest = node;
    }
    if (!lowest) return 0;
    // The two nodes furthest apart stand for the ends of the line; the lowest-numbered node, when it is
    // one of them, is where the distances start, as for a line picked from it.
    const ResultNode* end = FurthestFrom(list, *lowest, nullptr);
    // Searching again from the first end gives the opposite one. With node 3 at x 0, node 1 at x 4
    // and node 2 at x 10, the search from node 1 finds node 2, and from there node 3. Node 1 is no
    // end, and node 3 is nearer to it (16 against 36), so node 3 is returned.
    const ResultNode* other = FurthestFrom(list, *end, lowest);
    if (other == lowest) return lowest->number;
    const double toEnd = SquaredDistance(*end, *lowest), toOther = SquaredDistance(*other, *lowest);
    const bool otherNearer = toOther < toEnd || (toOther == toEnd && other->number < end->number);
    return (otherNearer ? other : end)->number;
}

int OrderGraphNodes(vh::Window* owner, int versus) {
    std::vector<std::int32_t>& list = g_graphData.nodes;
    try {
        if (versus == kVersusTime) {
            MarkedNodesInTableOrder(list);
            // No new marking is needed, because the list has just been made from the marks.
            return 1;
        }
        // One node or none is already in order; the caller decides whether that is enough for its
        // graph.
        if (list.size() < 2) return 1;
        struct Key {
            std::int32_t number;
            bool used;
            double first;
            double second;
        };
        std::vector<Key> keys;
        keys.reserve(list.size());
        g_graphData.referenceNode = GraphReferenceNode();
        const ResultNode* reference = UsedResultNode(g_resultProblem.nodes, g_graphData.referenceNode);
        for (const std::int32_t n : list) {
            const ResultNode* node = UsedResultNode(g_resultProblem.nodes, n);
            Key key{n, node != nullptr, 0, 0};
            if (node) {
                switch (versus) {
                    case kVersusX:
                        key.first = node->x;
                        key.second = node->y;
                        break;
                    case kVersusY:
                        key.first = node->y;
                        key.second = node->x;
                        break;
                    default:
                        key.first = reference ? SquaredDistance(*node, *reference) : 0;
                        // Nodes equally far from the reference follow their numbers, which keeps
                        // the order the same from one run to the next.
                        key.second = n;
                        break;
                }
            }
            keys.push_back(key);
        }
        // Free slots sort last.
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.used != b.used) return a.used;
            if (a.first != b.first) return a.first < b.first;
            return a.second < b.second;
        });
        std::vector<std::int32_t> ordered;
        ordered.reserve(keys.size());
        // Equal coordinates are adjacent after the sort, so looking one key back is enough, even
        // if that key was itself skipped. Against x, the nodes (2,5), (2,1) and (2,8) leave only
        // (2,1).
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Against x or y, of nodes sharing the coordinate only the first stays.
            if ((versus == kVersusX || versus == kVersusY) && i > 0 && keys[i].used && keys[i - 1].used &&
                keys[i].first == keys[i - 1].first)
                continue;
            ordered.push_back(keys[i].number);
        }
        // The list is replaced only when the new one is complete, so running out of memory while
        // building it leaves the old order in place.
        list = std::move(ordered);
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(owner, vh::framework::kNotEnoughMemoryMessage);
        return 0;
    }
    // Nodes dropped for a shared coordinate must lose their marks too, or the view would show
    // nodes that the graph does not have.
    MarkSelectedGraphNodes();
    return 1;
}

}  // namespace vh::contourcore
