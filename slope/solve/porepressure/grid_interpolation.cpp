#include "slope/solve/porepressure/grid_interpolation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/symmetric_indefinite.h"

namespace vh::slope {

namespace {

constexpr int kGridCannotBeInterpolated = 1890;

// Added to every kernel value; the kernel's value at r = 0.
constexpr double kKernelConstant = 0.1839397;

double Kernel(const GridInterpolation& grid, double xp, double yp, double xq, double yq) {
    const double dx = (xp - xq) / grid.xRange;
    const double dy = (yp - yq) / grid.yRange;
    const double r2 = dx * dx + dy * dy;
    return r2 > 1e-10 ? r2 * std::log(r2) / 2 + kKernelConstant : kKernelConstant;
}

}  // namespace

int SetUpGridInterpolation(SlopeSolverProblem& problem, SlopeMessageSink& messages) {
    GridInterpolation& grid = problem.gridInterpolation;
    grid = GridInterpolation{};
    const std::vector<GridValuePoint>& points = problem.gridValues;
    if (points.empty()) return 1;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const GridValuePoint& p : points) {
        minX = std::min<double>(minX, p.x), maxX = std::max<double>(maxX, p.x);
        minY = std::min<double>(minY, p.y), maxY = std::max<double>(maxY, p.y);
    }
    if (maxX - minX == 0 && maxY - minY == 0) return 1;
    grid.xRange = maxX - minX != 0 ? maxX - minX : 1;
    grid.yRange = maxY - minY != 0 ? maxY - minY : 1;
    grid.points = points;

    // The kernel block of the points bordered by the drift terms 1, x and y, whose own block is zero: a
    // symmetric system that is not positive definite.
    const std::size_t n = points.size();
    const std::size_t order = n + 3;
    std::vector<double> matrix(order * order, 0.0);
    std::vector<double> solution(order, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            matrix[i * order + j] = matrix[j * order + i] =
                Kernel(grid, points[i].x, points[i].y, points[j].x, points[j].y);
        }
        const double drift[3] = {1.0, points[i].x / grid.xRange, points[i].y / grid.yRange};
        for (std::size_t k = 0; k < 3; ++k)
            matrix[(n + k) * order + i] = matrix[i * order + n + k] = drift[k];
        solution[i] = points[i].value;
    }
    vh::numerics::SymmetricIndefiniteFactor factor;
    if (!factor.Factor(matrix, static_cast<int>(order))) {
        // No weights at all rather than weights of a system that was not solved: the nearest points give
        // the values instead, and the user is told why.
        grid = GridInterpolation{};
        messages.ShowMessage(kGridCannotBeInterpolated);
        return 1;
    }
    factor.Solve(solution);
    grid.solution = std::move(solution);
    grid.ready = true;
    return 1;
}

float GridInterpolatedValueAt(const GridInterpolation& grid, float x, float y) {
    const std::size_t n = grid.points.size();
    if (!grid.ready || grid.solution.size() != n + 3) return 0;
    double value =
        grid.solution[n] + grid.solution[n + 1] * x / grid.xRange + grid.solution[n + 2] * y / grid.yRange;
    for (std::size_t j = 0; j < n; ++j)
        value += grid.solution[j] * Kernel(grid, x, y, grid.points[j].x, grid.points[j].y);
    return static_cast<float>(value);
}

}  // namespace vh::slope
