#pragma once
// The list of element sides of a scalar-field problem: built from the elements, kept sorted by node pair,
// carrying the unit-flux boundaries of the sides.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/unit_flux_sides.h"

namespace vh::definecore {

// Builds or extends MeshOf(problem.tables).edges from the used elements of `elements` (count of them), or of
// the element table when `elements` is null. With `rebuild` the list is emptied first. With `handOver`
// (ignored when the fluxes lie on nodes) a new side whose two end nodes both have the unit-flux type takes
// their flux: its mid-side node's value and functions, or without one the mean of the corners' values and
// the functions of the corner it starts from; afterwards every unit-flux node keeps only its type. With
// `append` new sides go to the end without a search for an existing one, and the list is sorted
// afterwards. -1 after "Cannot access memory handle.", 1 when a side was met that already had two
// elements, else 0.
int BuildScalarEdgeList(ProblemState& problem, const UnitFluxSides& rules, bool rebuild, bool handOver,
                        bool append, const ElementRecord* elements = nullptr, int count = 0);

}  // namespace vh::definecore
