#pragma once
// Writing the Draw Boundary Conditions tool's settings into the marked nodes of a scalar-field problem.
// Outside a plan view unit fluxes lie on element sides, so giving a corner node a condition takes the
// flux off the sides that meet there, and neighbours left at the end of no flux side lose their flux kind.
#include <functional>

namespace vh::definecore {

struct NodeConditionRules {
    std::function<bool(int kind)> isUnitFluxKind;
    bool unitFluxesOnNodes = false;
    // Whether the settings' review byte is part of the boundary condition (a product without a review
    // leaves the byte as it is).
    bool takesReview = true;
    // Whether the settings' second value is part of the boundary condition; a product that keeps its
    // initial value there (the thermal and transport ones) leaves it as it is.
    bool takesSecondValue = true;
};

// Applies g_lastBoundarySettings to every marked node of an element in use. Outside a plan view a marked
// mid-side node between two unmarked corners of a flux side keeps its flux kind. The marks stay. The
// number of nodes set; when above 0 the problem is marked modified and repainted.
int ApplyNodeBoundaryCondition(const NodeConditionRules& rules);

}  // namespace vh::definecore
