#pragma once
// Small slope problems built in code for the tests of trial surfaces, slices and their analysis: soil
// lines given by their points, soils by their strength, and the mirror image of a problem.
#include <initializer_list>
#include <vector>

#include "slope/solve/solver_problem.h"

namespace vh::slope::test {

// A polyline with the points in slots 1.., the last repeated, extended by `width` at both ends.
PolylineSlots MakeLine(std::initializer_list<Point2> points, float width);

// A problem with the given soil lines (the first is the ground), one Mohr-Coulomb soil of unit weight
// `unitWeight` per line, the given number of slices, method 1 and left-to-right movement; the effective
// unit weights are set.
SlopeSolverProblem MakeProblem(std::initializer_list<std::initializer_list<Point2>> lines, float unitWeight,
                               int slices);

// The problem reflected in x = 0: every polyline reversed, the direction of movement turned round.
SlopeSolverProblem Mirror(const SlopeSolverProblem& problem);

}  // namespace vh::slope::test
