/*
 * Resets the problem's tables and resolves point numbers to coordinates. Positions are 1-based so
 * that 0 can mean not found, and the lookup turns that into (0, 0), the mark of an empty polyline
 * slot.
 */
#include "slope/solve/solver_problem.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vh::slope {

void ResetSolverProblem(SlopeSolverProblem& problem) {
    std::string path = std::move(problem.dataFilePath);
    problem = SlopeSolverProblem{};
    problem.dataFilePath = std::move(path);
}

int FindPointPosition(const SlopeSolverProblem& problem, int number) {
    // The first match wins when a number occurs twice. The small addition lets a stored 6.999995
    // still count as 7.
    for (std::size_t i = 0; i < problem.points.size(); ++i) {
        // In double, so that no stored number can overflow the integer it is compared as.
        if (static_cast<long long>(static_cast<double>(problem.points[i].number) + 0.00001) == number)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int PointNumberInSlot(float stored) {
    return static_cast<int>(std::clamp<double>(stored, INT_MIN, INT_MAX));
}

Point2 PointCoordinates(const SlopeSolverProblem& problem, int number) {
    const int at = number == 0 ? 0 : FindPointPosition(problem, number);
    if (at == 0) return {};
    return {problem.points[at - 1].x, problem.points[at - 1].y};
}

}  // namespace vh::slope
