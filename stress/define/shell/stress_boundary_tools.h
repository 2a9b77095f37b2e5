#pragma once
// The stress program's drawing tools of conditions: Draw Node Boundary Conditions (mode 3, dialog 3053),
// Draw Edge Boundary Conditions (mode 108, dialog 3054), Draw Structural Elements (its own side-picking
// mode, dialog 3084) and Draw Fill/Excavation Elements (its own element-gesture mode, dialog 3103). The
// picking is the shared tools'; what a pick writes is read from the tool's dialog at every press and kept
// for the next use of the tool.
#include <cstdint>

#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/meshattributes/element_gestures.h"
#include "stress/define/problem/stress_fields.h"

namespace vh::stress {

constexpr int kNodeBoundaryDialog = 3053;
constexpr int kEdgeBoundaryDialog = 3054;
constexpr int kStructuralDialog = 3084;
constexpr int kFillExcavationDialog = 3103;
constexpr int kFixedRotationOffStructuralMessage = 3045;

// What the next pick writes.
struct PendingStressConditions {
    StressNodeFields node;
    StressEdgeFields side;  // the pressure
    std::uint8_t structuralType = 0;
    float modulus = 0.0f;
    float inertia = 0.0f;
    float area = 0.0f;
    int fillKind = 0;  // 0 permanent, 1 fill, 2 excavation
    int fillStep = 1;
};
PendingStressConditions& PendingConditions();

// The marked nodes that some element uses take the pending X and Y conditions and fixed rotation; the
// marks are cleared. A fixed rotation pending for a marked node on no structural element refuses the whole
// pick with 3045. The number of nodes set.
int ApplyStressNodeCondition();
// Every side whose two nodes are marked takes the pending pressure, or in the structural mode the pending
// structural element (none also frees both end nodes' rotation); the marks are cleared. The number of
// sides set.
int ApplyStressEdgeData();
// The fill or excavation step of the element clicked, or of every element inside the rectangle, whose
// material has a model. The number of elements changed.
int ApplyFillExcavation(const vh::definecore::ElementGesture& gesture);

// The commands: end the tool when it is on; otherwise start it (its objects shown) and open its dialog.
void ChooseStressNodeBoundaryTool();
void ChooseStressEdgeBoundaryTool();
void ChooseStructuralElementTool();
void ChooseFillExcavationTool();

// The side-picking and element-gesture modes of the structural and fill/excavation tools.
void RegisterStressConditionTools();

// The presses and marked nodes of modes 3, 108 and the structural mode.
vh::definecore::BoundaryPickHooks StressBoundaryPickHooks();

}  // namespace vh::stress
