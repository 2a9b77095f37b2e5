#pragma once
// Draw Boundary Conditions (dialog 3054; node mode 3, side mode 108) and Draw Initial Conditions (dialog
// 11407, mode 35) of the thermal program.
#include "definecore/attributetools/boundary_pick_tool.h"
#include "platform/ui/dialog.h"

namespace vh::thermal {

constexpr int kDrawBoundaryDialog = 3054;

// The marked nodes take the pending boundary condition (T, Q, or q in a plan view); a corner's
// neighbouring sides lose their q. The number of nodes set.
int ApplyThermalNodeBoundaryCondition();
// The sides whose two corners are marked take the pending q; the marks are cleared.
int ApplyThermalEdgeBoundaryCondition();

// The controls follow the type and function chosen, and the tool's mode follows the type.
void UpdateThermalBoundaryFields(vh::Window* dialog);

void ChooseThermalBoundaryTool();
void ChooseThermalInitialConditionTool();

// The presses and marked nodes of modes 3, 108 and 35.
vh::definecore::BoundaryPickHooks ThermalConditionPickHooks();

}  // namespace vh::thermal
