/*
 * Chooses, from the problem's options alone, the polyline that trial surfaces are cut against; the
 * references and pointers returned point into the problem, which must outlive them.
 */
#include "slope/solve/trial_surface.h"

namespace vh::slope {

int GroundLineIndex(const SlopeSolverProblem& problem) {
    // A lone soil line stays the ground line even when the flag is set, so the index is in range
    // for one line.
    return problem.noStrengthTopLayer && problem.soilLines.size() > 1 ? 1 : 0;
}

const PolylineSlots& GroundLine(const SlopeSolverProblem& problem) {
    return problem.soilLines[static_cast<std::size_t>(GroundLineIndex(problem))];
}

const Point2* IntersectionGround(const SlopeSolverProblem& problem) {
    if (problem.tensionOption == 2) return problem.tensionLine.data();
    return GroundLine(problem).data();
}

}  // namespace vh::slope
