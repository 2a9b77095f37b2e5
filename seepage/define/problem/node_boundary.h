#pragma once
// Writing the Draw Boundary Conditions tool's settings into the marked nodes of a seepage problem, by the
// scalar-field rule with the seepage unit-flux kinds (definecore/scalarfield/node_condition_tool.h).

namespace vh::seepage {

// Applies vh::definecore::g_lastBoundarySettings to every marked node of an element in use (value, type,
// functions, review, concentration). Outside plan view a marked mid-side node between two unmarked
// corners of a flux side keeps its flux kind. The marks stay. Non-zero when a node was set; then it marks
// the problem modified and repaints when above 0.
int ApplyNodeBoundaryCondition();

}  // namespace vh::seepage
