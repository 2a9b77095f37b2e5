#pragma once
// The thermal problem's list of element sides: built from the elements, kept sorted by node pair, carrying
// the unit-flux (q) boundaries of the sides.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"

namespace vh::thermal {

// Builds or extends MeshOf(problem.tables).edges from the used elements of `elements` (count of them), or of
// the element table when `elements` is null. With `rebuild` the list is emptied first. With `handOver`
// (outside the plan view) a new side whose two end nodes both have boundary type q takes their q: its
// mid-side node's value and functions, or without one the mean of the corners' values and the functions
// of the corner it starts from; afterwards every node of type q keeps only its type. With `append` new
// sides go to the end without a search for an existing one, and the list is sorted afterwards.
// -1 after "Cannot access memory handle.", 1 when a side was met that already had two elements, else 0.
int BuildThermalEdgeList(vh::definecore::ProblemState& problem, bool rebuild, bool handOver, bool append,
                         const vh::definecore::ElementRecord* elements = nullptr, int count = 0);

}  // namespace vh::thermal
