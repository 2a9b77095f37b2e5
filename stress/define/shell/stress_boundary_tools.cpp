#include "stress/define/shell/stress_boundary_tools.h"

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"

using namespace vh::definecore;

namespace vh::stress {

namespace {

bool IsMarked(std::int32_t number) {
    const NodeRecord* node = g_nodes.Find(number);
    return node && node->mark != 0;
}

int BeginPick(double x, double y) {
    if (vh::framework::g_currentMode == kModeBoundaryEdges) return PickBoundaryEdgeOrStartRectangle(x, y);
    return PickBoundaryNodeOrStartRectangle(x, y);
}

}  // namespace

PendingStressConditions& PendingConditions() {
    static PendingStressConditions pending;
    return pending;
}

int ApplyStressNodeCondition() {
    const StressNodeFields& pending = PendingConditions().node;
    int count = 0;
    for (NodeRecord& node : g_nodes.Slots()) {
        if (node.number == 0 || node.mark == 0) continue;
        StressNodeFields& f = Stress(node);
        f.xType = pending.xType;
        f.xAction = pending.xAction;
        f.xFunction = pending.xFunction;
        f.yType = pending.yType;
        f.yAction = pending.yAction;
        f.yFunction = pending.yFunction;
        f.fixedRotation = pending.fixedRotation;
        ++count;
    }
    ClearNodeMarks();
    if (count) g_modified = 1;
    return count;
}

int ApplyStressSideCondition() {
    const StressEdgeFields& pending = PendingConditions().side;
    int count = 0;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0 || !MaterialIsActive(e.material)) continue;
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        for (int k = 0; k < corners; ++k) {
            const std::int32_t a = e.nodes[k], b = e.nodes[(k + 1) % corners];
            int position = 0;
            if (!IsMarked(a) || !IsMarked(b) ||
                !FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position))
                continue;
            StressEdgeFields& f = Stress(g_edges[static_cast<std::size_t>(position)]);
            f.pressureType = pending.pressureType;
            f.action1 = pending.action1;
            f.action2 = pending.action2;
            f.function1 = pending.function1;
            f.function2 = pending.function2;
            ++count;
        }
    }
    ClearNodeMarks();
    if (count) g_modified = 1;
    return count;
}

BoundaryPickHooks StressBoundaryPickHooks() {
    BoundaryPickHooks hooks;
    hooks.beginPick = BeginPick;
    hooks.applyNodeCondition = [] { ApplyStressNodeCondition(); };
    hooks.applySideCondition = [] { ApplyStressSideCondition(); };
    hooks.closeDialog = [] {};
    return hooks;
}

}  // namespace vh::stress
