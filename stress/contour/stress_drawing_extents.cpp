/*
 * Widens a world box by what the stress drawing puts beyond the plain mesh. The displaced nodes
 * are added first, whatever the toggles say, as that pass has its own conditions; then come the
 * nodes with conditions, and last the sides with pressures or members. Symbols have a fixed size
 * on the page, so their reach is turned into world units at the current page mapping, and the
 * result holds only for that mapping.
 */
#include "stress/contour/stress_drawing_extents.h"

#include <algorithm>
#include <cmath>

#include "framework/page/page_state.h"
#include "stress/contour/stress_displacement_drawing.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/symbols/stress_symbols.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

// How far a node's condition symbols reach from it, in page units.
constexpr int kConditionReach = 50;

void Widen(float box[4], double x, double y) {
    box[0] = std::min(box[0], static_cast<float>(x));
    box[1] = std::min(box[1], static_cast<float>(y));
    box[2] = std::max(box[2], static_cast<float>(x));
    box[3] = std::max(box[3], static_cast<float>(y));
}

// The node and the square `reach` page units about it.
void WidenAbout(float box[4], const ResultNode& node, int reach) {
    // The difference of two converted points cancels the page's origin, and the absolute value
    // allows for an axis that runs the other way. If 50 page units span 2 world units, a node at x
    // = 10 widens the box to 8 and 12.
    double ax = 0, ay = 0, bx = 0, by = 0;
    vh::framework::PageToWorld(0, 0, &ax, &ay, 1);
    vh::framework::PageToWorld(reach, reach, &bx, &by, 1);
    const double dx = std::abs(bx - ax), dy = std::abs(by - ay);
    Widen(box, node.x - dx, node.y - dy);
    Widen(box, node.x + dx, node.y + dy);
}

}  // namespace

void WidenByStressObjects(const ResultProblem& problem, const StressResultTables& tables,
                          StressExtentsShown shown, float box[4]) {
    WidenByStressDisplacement(problem, tables, box);
    if (shown.conditions) {
        // Entry i of both tables belongs to the same node, so the walk stops at the shorter one.
        const std::size_t count = std::min(problem.nodes.size(), tables.nodes.size());
        for (std::size_t i = 0; i < count; ++i) {
            const StressNodeConditions& c = tables.nodes[i];
            if (problem.nodes[i].number == 0 ||
                (c.xType == kNoNodeCondition && c.yType == kNoNodeCondition && !c.fixedRotation))
                continue;
            WidenAbout(box, problem.nodes[i], kConditionReach);
        }
    }
    if (!shown.conditions && !shown.structural) return;
    const int reach = GetBoundarySymbolSize() + 2 * StressSymbolUnit();
    for (const StressResultEdge& edge : tables.edges) {
        const bool pressure = shown.conditions && edge.side.pressureType != kNoPressure;
        const bool member = shown.structural && edge.side.structuralType != 0;
        if (!pressure && !member) continue;
        for (const std::int32_t n : {edge.node1, edge.node2}) {
            // Null when the side names no used node; the side's other node still counts.
            const ResultNode* node = UsedResultNode(problem.nodes, n);
            if (!node) continue;
            Widen(box, node->x, node->y);
            if (pressure) WidenAbout(box, *node, reach);
        }
    }
}

}  // namespace vh::stress
