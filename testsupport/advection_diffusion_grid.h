#pragma once
// A problem for the unsymmetric solvers' tests and benchmarks: steady advection with diffusion on the unit
// square, 4-node elements on a side x side grid of nodes numbered row by row, the concentration 1 along the
// left side and 0 along the right, the flow at 30 degrees to the x axis. The cell Peclet number |v| h / D
// sets how far the matrix is from symmetric: below 2 the Galerkin matrix is an M-matrix, above it is not,
// but elimination without row exchanges still goes through. The sides of fixed concentration are identity
// equations with their columns moved to the load, so the matrix keeps the pattern of the mesh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fe/element_equations.h"
#include "fe/equation_numbering.h"
#include "linalg/skyline.h"

namespace vh::test {

using fe::ElementEquationTable;
using fe::EquationNumbering;
using fe::FieldBit;
using fe::kFieldX;
using fe::NumberEquations;
using linalg::ElementNodeSlots;

struct AdvectionDiffusionGrid {
    int n = 0;
    // The pattern's upper triangle by column; term p is a(rows[p], j) at values[p], its mirror
    // a(j, rows[p]) at values[terms + p] (a diagonal term's mirror is itself).
    std::vector<int32_t> columnStart, rows, valuePositions, mirrorPositions;
    std::vector<double> values, load;
    std::vector<ElementNodeSlots> elements;

    int64_t Position(int i, int j) const {
        const int row = std::min(i, j), column = std::max(i, j);
        const auto begin = rows.begin() + columnStart[column], end = rows.begin() + columnStart[column + 1];
        const auto at = std::lower_bound(begin, end, row);
        if (at == end || *at != row) return -1;
        const int64_t p = at - rows.begin();
        return i <= j ? valuePositions[p] : mirrorPositions[p];
    }
    double At(int i, int j) const {
        const int64_t p = Position(i, j);
        return p < 0 ? 0.0 : values[p];
    }
};

inline AdvectionDiffusionGrid MakeAdvectionDiffusionGrid(int side, double cellPeclet) {
    AdvectionDiffusionGrid grid;
    grid.n = side * side;
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            const int32_t lowerLeft = r * side + c + 1, upperLeft = lowerLeft + side;
            grid.elements.push_back({lowerLeft, lowerLeft + 1, upperLeft + 1, upperLeft, 0, 0, 0, 0});
        }
    }
    const EquationNumbering numbering = NumberEquations(std::vector<uint8_t>(grid.n, FieldBit(kFieldX)), 1);
    const int field[] = {kFieldX};
    ElementEquationTable table;
    table.Build(grid.elements.data()->data(), sizeof(ElementNodeSlots),
                static_cast<int>(grid.elements.size()), numbering, field);
    fe::BuildEquationPattern(table, grid.n, grid.columnStart, grid.rows);
    const auto terms = static_cast<int32_t>(grid.rows.size());
    grid.values.assign(2 * static_cast<std::size_t>(terms), 0.0);
    grid.valuePositions.resize(terms);
    grid.mirrorPositions.resize(terms);
    for (int j = 0; j < grid.n; ++j) {
        for (int32_t p = grid.columnStart[j]; p < grid.columnStart[j + 1]; ++p) {
            grid.valuePositions[p] = p;
            grid.mirrorPositions[p] = grid.rows[p] == j ? p : terms + p;
        }
    }

    // The element matrix of a square of side h, 2 x 2 Gauss points: diffusion plus the flow carrying the
    // trial function, tested with the shape functions (row a tests, column b is the unknown).
    const double h = 1.0 / (side - 1), diffusion = 1.0, speed = cellPeclet * diffusion / h;
    const double vx = speed * std::cos(M_PI / 6), vy = speed * std::sin(M_PI / 6);
    const double xi[4] = {-1, 1, 1, -1}, eta[4] = {-1, -1, 1, 1}, g = 1.0 / std::sqrt(3.0);
    double k[4][4] = {};
    for (const double gx : {-g, g}) {
        for (const double gy : {-g, g}) {
            double shape[4], dx[4], dy[4];
            for (int a = 0; a < 4; ++a) {
                shape[a] = (1 + gx * xi[a]) * (1 + gy * eta[a]) / 4;
                dx[a] = xi[a] * (1 + gy * eta[a]) / 4 * 2 / h;
                dy[a] = eta[a] * (1 + gx * xi[a]) / 4 * 2 / h;
            }
            const double weight = h * h / 4;
            for (int a = 0; a < 4; ++a) {
                for (int b = 0; b < 4; ++b)
                    k[a][b] += weight * (diffusion * (dx[a] * dx[b] + dy[a] * dy[b]) +
                                         shape[a] * (vx * dx[b] + vy * dy[b]));
            }
        }
    }
    for (const ElementNodeSlots& e : grid.elements) {
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) grid.values[grid.Position(e[a] - 1, e[b] - 1)] += k[a][b];
        }
    }

    // The fixed sides.
    std::vector<double> fixed(grid.n, std::nan(""));
    for (int r = 0; r < side; ++r) {
        fixed[r * side] = 1.0;
        fixed[r * side + side - 1] = 0.0;
    }
    grid.load.assign(grid.n, 0.0);
    for (int j = 0; j < grid.n; ++j) {
        for (int32_t p = grid.columnStart[j]; p < grid.columnStart[j + 1]; ++p) {
            const int i = grid.rows[p];
            double& upper = grid.values[grid.valuePositions[p]];
            double& lower = grid.values[grid.mirrorPositions[p]];
            if (i == j) {
                if (!std::isnan(fixed[i])) upper = 1.0;
                continue;
            }
            // upper is a(i, j), lower a(j, i).
            if (!std::isnan(fixed[j]) && std::isnan(fixed[i])) grid.load[i] -= upper * fixed[j];
            if (!std::isnan(fixed[i]) && std::isnan(fixed[j])) grid.load[j] -= lower * fixed[i];
            if (!std::isnan(fixed[i]) || !std::isnan(fixed[j])) upper = lower = 0.0;
        }
    }
    for (int i = 0; i < grid.n; ++i) {
        if (!std::isnan(fixed[i])) grid.load[i] = fixed[i];
    }
    return grid;
}

}  // namespace vh::test
