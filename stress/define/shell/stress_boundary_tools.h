#pragma once
// Draw Node Boundary Conditions (mode 3) and Draw Edge Boundary Conditions (mode 108): what a pick writes
// into the marked nodes or the sides between marked corners.
#include "definecore/attributetools/boundary_pick_tool.h"
#include "stress/define/problem/stress_fields.h"

namespace vh::stress {

// What the next pick writes: the node tool's X and Y conditions and fixed rotation, the edge tool's
// pressure. The tool dialogs fill them from their fields at every press.
struct PendingStressConditions {
    StressNodeFields node;
    StressEdgeFields side;
};
PendingStressConditions& PendingConditions();

// The marked nodes take the pending X and Y conditions and fixed rotation; the marks are cleared. The
// number of nodes set.
int ApplyStressNodeCondition();
// The sides of active elements whose two corners are marked take the pending pressure (their structural
// element stays); the marks are cleared. The number of sides set.
int ApplyStressSideCondition();

// The presses and marked nodes of modes 3 and 108.
vh::definecore::BoundaryPickHooks StressBoundaryPickHooks();

}  // namespace vh::stress
