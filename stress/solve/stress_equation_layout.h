#pragma once
// Where a run's values live: each element's first integration point in the per-point tables, and the
// equations each element and member couples, from which the sparse layout of the global matrix is built
// once per run. Every element counts, active or not, so that fill and excavation never change the layout:
// an inactive element adds nothing, and the equations only inactive elements use get no equation.
#include <cstdint>
#include <span>
#include <vector>

#include "fe/element_equations.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

struct StressEquationLayout {
    std::vector<int> firstGaussPoint;  // per element
    int gaussPointCount = 0;
    vh::fe::ElementEquationTable elementEquations;  // x, y (and pore pressure) of the eight node slots
    vh::fe::ElementEquationTable memberEquations;   // x, y and rotation of a member's three nodes
    std::vector<int32_t> columnStart, rows;         // the upper triangle's pattern, by column
};

// Numbers the integration points element by element; a problem without elements keeps one point, so every
// per-point table has an entry.
void IndexGaussPoints(const StressProblem& problem, StressEquationLayout& layout);

// The element and member equation tables and the sparse pattern over the run's numbering (numbered
// first). 1, or 0 after message 2215.
int BuildStressEquationLayout(const StressJob& job, StressEquationLayout& layout);

// Element e's x and y values of its node slots (2 * slot + 0/1) taken from a vector over the equations;
// absent slots and equations without a number give 0.
void GatherElementDisplacements(const StressProblem& problem, const StressEquationLayout& layout, int e,
                                std::span<const double> values, double u[16]);

}  // namespace vh::stress
