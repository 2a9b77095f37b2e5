#pragma once
// Draw Boundary Conditions (node mode 3, side mode 108 for qm outside a plan view) and Draw Initial
// Conditions (mode 35) of the transport program: the dialogs, their presses and the nodes and sides they
// set.
#include "definecore/attributetools/boundary_pick_tool.h"

namespace vh::transport {
constexpr int kDrawBoundaryDialog = 3054;
}  // namespace vh::transport

namespace vh::transport {

// The marked nodes take the tool's type, action, function and exit review; their initial condition stays.
int ApplyTransportNodeBoundaryCondition();
// The marked sides take the tool's qm; their nodes show it, without a review.
int ApplyTransportEdgeBoundaryCondition();

void ChooseTransportBoundaryTool();
void ChooseTransportInitialConditionTool();

// The presses and marked nodes of modes 3, 108 and 35.
vh::definecore::BoundaryPickHooks TransportConditionPickHooks();

}  // namespace vh::transport
