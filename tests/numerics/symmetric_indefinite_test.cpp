#include "numerics/symmetric_indefinite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vh::numerics {
namespace {

std::vector<double> Multiply(const std::vector<double>& a, const std::vector<double>& x) {
    const std::size_t n = x.size();
    std::vector<double> b(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) b[i] += a[i * n + j] * x[j];
    return b;
}

// Systems no Cholesky or unpivoted LDL^T gets through: a zero first pivot, a zero trailing block under a
// bordering, and a matrix whose every diagonal entry is 0.
TEST(SymmetricIndefiniteFactor, SolvesSystemsWithZeroAndNegativePivots) {
    const std::vector<double> zeroDiagonal = {0, 1, 2, 1, 0, 3, 2, 3, 0};
    const std::vector<double> mixedSigns = {-2, 1, 0, 1, -3, 1, 0, 1, 4};
    // A 3-point kernel block bordered by 1, x and y: the drift block is zero.
    const double px[3] = {0, 1, 0}, py[3] = {0, 0, 1};
    std::vector<double> bordered(36, 0.0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double r2 = (px[i] - px[j]) * (px[i] - px[j]) + (py[i] - py[j]) * (py[i] - py[j]);
            bordered[i * 6 + j] = r2 > 0 ? r2 * std::log(r2) / 2 : 0;
        }
        const double border[3] = {1, px[i], py[i]};
        for (int k = 0; k < 3; ++k) bordered[i * 6 + 3 + k] = bordered[(3 + k) * 6 + i] = border[k];
    }
    for (const std::vector<double>& a : {zeroDiagonal, bordered, mixedSigns}) {
        const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(a.size()))));
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = 1.5 - 0.75 * i;
        std::vector<double> b = Multiply(a, x);
        SymmetricIndefiniteFactor factor;
        ASSERT_TRUE(factor.Factor(a, n)) << n;
        factor.Solve(b);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(b[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i)], 1e-12);
    }
}

TEST(SymmetricIndefiniteFactor, ASingularSystemIsRefused) {
    SymmetricIndefiniteFactor factor;
    // Two equal rows, a zero matrix, two equal rows under a zero block, and a damaged entry.
    EXPECT_FALSE(factor.Factor({1, 2, 3, 2, 4, 6, 3, 6, 9}, 3));
    EXPECT_FALSE(factor.Factor({0, 0, 0, 0}, 2));
    EXPECT_FALSE(factor.Factor({0, 0, 1, 1, 0, 0, 2, 2, 1, 2, 0, 0, 1, 2, 0, 0}, 4));
    EXPECT_FALSE(factor.Factor({std::nan(""), 0, 0, 1}, 2));
}

}  // namespace
}  // namespace vh::numerics
