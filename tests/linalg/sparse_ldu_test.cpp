#include "linalg/sparse_ldu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "linalg/dense_product_kernel.h"
#include "linalg/dense_update_kernel.h"
#include "linalg/lu_column_kernel.h"
#include "tests/linalg/dense_reference.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::linalg;
using vh::linalg::testing::DenseSolve;
using vh::linalg::testing::RelativeError;

namespace {

const RunChannel kUnstopped{};

TEST(DenseProductKernel, EveryKernelSubtractsTheProductFromTheBlockOnly) {
    struct Case {
        int rows, columns, width;
    };
    // Sizes below, at and across the tile edges, and a panel as wide as the factorisation makes them.
    const Case cases[] = {{1, 1, 1},   {3, 5, 2},    {8, 4, 4},    {9, 7, 3},
                          {16, 13, 5}, {33, 40, 48}, {101, 57, 17}};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const DenseKernel kernel : {DenseKernel::kPortable, DenseKernel::kAvx2Fma}) {
        if (!DenseKernelAvailable(kernel)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kernel)) + ": " + std::to_string(c.rows) + " x " +
                         std::to_string(c.columns) + " by " + std::to_string(c.width));
            // The block and its operands sit inside larger arrays, whose other terms must stay.
            const int ldc = c.rows + 3, lda = c.rows + 2, ldb = c.width + 1;
            std::vector<double> block(static_cast<std::size_t>(ldc) * (c.columns + 1));
            std::vector<double> a(static_cast<std::size_t>(lda) * c.width),
                b(static_cast<std::size_t>(ldb) * c.columns);
            for (double& x : block) x = value(random);
            for (double& x : a) x = value(random);
            for (double& x : b) x = value(random);
            std::vector<double> expected = block;
            for (int j = 0; j < c.columns; ++j) {
                for (int i = 0; i < c.rows; ++i) {
                    double sum = 0;
                    for (int k = 0; k < c.width; ++k) sum += a[i + k * lda] * b[k + j * ldb];
                    expected[i + j * ldc] -= sum;
                }
            }
            std::vector<double> work;
            SubtractProduct(kernel, block.data(), ldc, a.data(), lda, b.data(), ldb, c.rows, c.columns,
                            c.width, work);
            for (std::size_t at = 0; at < block.size(); ++at)
                ASSERT_NEAR(block[at], expected[at], 1e-13) << at;
        }
    }
}

// The factor must not depend on the processor, nor on how many columns one pass subtracts: every column
// kernel gives, bit for bit, the column less each earlier column's product rounded on its own, in column
// order, with a multiplier of zero subtracting nothing. Ranges of columns of every length across the
// passes, rows ending at the range or the front, and multipliers that the columns before them turn to zero.
TEST(LuColumnKernel, EveryKernelGivesTheColumnLessEachRoundedProductInTurn) {
    struct Case {
        int kBegin, kEnd, rowEnd;
        std::vector<int> zeroAt;  // multipliers made zero by the time they are used
    };
    const int frontSize = 23, j = 19;
    const Case cases[] = {
        {0, 1, frontSize, {}}, {0, 4, frontSize, {}},  {0, 5, 5, {}},          {2, 13, frontSize, {}},
        {3, 19, 19, {}},       {0, 19, frontSize, {}}, {1, 9, frontSize, {2}}, {0, 16, frontSize, {0, 7}},
        {4, 12, 12, {11}}};
    std::mt19937 random(17);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const ColumnKernel kernel : {ColumnKernel::kPortable, ColumnKernel::kAvx2}) {
        if (!ColumnKernelAvailable(kernel)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kernel)) + ": columns " + std::to_string(c.kBegin) +
                         ".." + std::to_string(c.kEnd) + " rows to " + std::to_string(c.rowEnd));
            const int ld = frontSize + 2;
            std::vector<double> front(static_cast<std::size_t>(ld) * (frontSize + 1));
            for (double& x : front) x = value(random) * 1e2;
            double* target = front.data() + std::size_t{1} * j * ld;
            // A zero multiplier: its own term and the earlier columns' terms in its row are zero.
            for (const int k : c.zeroAt) {
                target[k] = 0.0;
                for (int earlier = c.kBegin; earlier < k; ++earlier)
                    front[k + std::size_t{1} * earlier * ld] = 0.0;
            }
            // A zero multiplier's column is not read: an infinity in it would make its products NaN.
            for (const int k : c.zeroAt) {
                for (int i = k + 1; i < c.rowEnd; ++i)
                    front[i + std::size_t{1} * k * ld] = std::numeric_limits<double>::infinity();
            }
            std::vector<double> expected = front;
            double* column = expected.data() + std::size_t{1} * j * ld;
            for (int k = c.kBegin; k < c.kEnd; ++k) {
                const double u = column[k];
                if (u == 0.0) continue;
                for (int i = k + 1; i < c.rowEnd; ++i) {
                    const double product = expected[i + std::size_t{1} * k * ld] * u;
                    column[i] -= product;
                }
            }
            SubtractEarlierColumns(kernel, front.data(), ld, j, c.kBegin, c.kEnd, c.rowEnd);
            for (std::size_t at = 0; at < front.size(); ++at)
                ASSERT_EQ(std::memcmp(&front[at], &expected[at], sizeof(double)), 0) << at;
        }
    }
}

// A random symmetric pattern, its values unsymmetric and diagonally dominant by rows and by columns.
struct RandomSystem {
    int n = 0;
    std::vector<int32_t> start, rows, upperAt, lowerAt;
    std::vector<double> values, dense, load;
};

RandomSystem MakeRandomSystem(int n, int couplingsPerEquation, int reach, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::uniform_int_distribution<int> offset(1, std::max(reach, 1));
    std::set<std::pair<int, int>> pairs;  // (column, row), row < column
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < couplingsPerEquation; ++c) {
            const int j = i + offset(random);
            if (j < n) pairs.insert({j, i});
        }
    }
    RandomSystem s;
    s.n = n;
    s.start.assign(n + 1, 0);
    s.dense.assign(static_cast<std::size_t>(n) * n, 0.0);
    for (int j = 0; j < n; ++j) {
        for (auto it = pairs.lower_bound({j, -1}); it != pairs.end() && it->first == j; ++it)
            s.rows.push_back(it->second);
        s.rows.push_back(j);
        s.start[j + 1] = static_cast<int32_t>(s.rows.size());
    }
    const auto terms = static_cast<int32_t>(s.rows.size());
    s.values.assign(2 * static_cast<std::size_t>(terms), 0.0);
    std::vector<double> rowSum(n, 0.0), columnSum(n, 0.0);
    for (int j = 0; j < n; ++j) {
        for (int32_t p = s.start[j]; p < s.start[j + 1]; ++p) {
            const int i = s.rows[p];
            s.upperAt.push_back(p);
            s.lowerAt.push_back(i == j ? p : terms + p);
            if (i == j) continue;
            const double above = value(random), below = value(random);
            s.values[p] = above;
            s.values[terms + p] = below;
            s.dense[static_cast<std::size_t>(i) * n + j] = above;
            s.dense[static_cast<std::size_t>(j) * n + i] = below;
            rowSum[i] += std::fabs(above);
            rowSum[j] += std::fabs(below);
            columnSum[j] += std::fabs(above);
            columnSum[i] += std::fabs(below);
        }
    }
    for (int j = 0; j < n; ++j) {
        // Dominant, of either sign.
        const double diagonal = (std::max(rowSum[j], columnSum[j]) + 0.5) * (j % 3 == 1 ? -1.0 : 1.0);
        s.values[s.start[j + 1] - 1] = diagonal;
        s.dense[static_cast<std::size_t>(j) * n + j] = diagonal;
        s.load.push_back(value(random) * 10);
    }
    return s;
}

TEST(SparseLdu, SolvesRandomDominantSystemsAsDenseEliminationDoes) {
    struct Case {
        std::string name;
        int n, couplings, reach;
    };
    const Case cases[] = {
        {"one equation", 1, 0, 1},
        {"two uncoupled equations", 2, 0, 1},
        {"a chain", 40, 1, 1},
        {"a sparse mesh-like pattern", 300, 3, 12},
        {"a wide band", 200, 8, 60},
        // One supernode of many panels: every column coupled to every later one.
        {"dense", 150, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RandomSystem s = MakeRandomSystem(c.n, c.couplings, c.reach, 17);
        SparseLdu ldu;
        ASSERT_EQ(ldu.Analyse(s.n, s.start.data(), s.rows.data(), s.upperAt.data(), s.lowerAt.data()),
                  SparseLdu::Status::kDone);
        ASSERT_EQ(ldu.Factorise(s.values.data(), 1e-20, kUnstopped), SparseLdu::Status::kDone);
        std::vector<double> x = s.load;
        ASSERT_EQ(ldu.Solve(x.data(), kUnstopped), SparseLdu::Status::kDone);
        EXPECT_LE(RelativeError(x, DenseSolve(s.dense, s.load)), 1e-10);

        // The factor serves a second load, and a transposed matrix is a different system.
        std::vector<double> twice = s.load;
        for (double& v : twice) v *= 2;
        ASSERT_EQ(ldu.Solve(twice.data(), kUnstopped), SparseLdu::Status::kDone);
        for (int i = 0; i < s.n; ++i) EXPECT_NEAR(twice[i], 2 * x[i], 1e-12 * (1 + std::fabs(x[i])));
    }
}

TEST(SparseLdu, TakesTheUpperAndLowerTermsFromWhereTheyAreGiven) {
    // The same system with its triangles' arrays swapped is its transpose.
    const RandomSystem s = MakeRandomSystem(60, 3, 6, 3);
    SparseLdu ldu;
    ASSERT_EQ(ldu.Analyse(s.n, s.start.data(), s.rows.data(), s.lowerAt.data(), s.upperAt.data()),
              SparseLdu::Status::kDone);
    ASSERT_EQ(ldu.Factorise(s.values.data(), 1e-20, kUnstopped), SparseLdu::Status::kDone);
    std::vector<double> transposed(s.dense.size());
    for (int i = 0; i < s.n; ++i) {
        for (int j = 0; j < s.n; ++j) transposed[i * s.n + j] = s.dense[j * s.n + i];
    }
    std::vector<double> x = s.load;
    ASSERT_EQ(ldu.Solve(x.data(), kUnstopped), SparseLdu::Status::kDone);
    EXPECT_LE(RelativeError(x, DenseSolve(transposed, s.load)), 1e-10);
}

TEST(SparseLdu, RefusesAPivotThatReducesToZeroAndStopsWhenAsked) {
    // [[1, 1], [1, 1]]: the second pivot, whichever equation it is, reduces to 0.
    const std::vector<int32_t> start = {0, 1, 3}, rows = {0, 0, 1}, upperAt = {0, 1, 2}, lowerAt = {0, 3, 2};
    const std::vector<double> singular = {1, 1, 1, 1};
    SparseLdu ldu;
    ASSERT_EQ(ldu.Analyse(2, start.data(), rows.data(), upperAt.data(), lowerAt.data()),
              SparseLdu::Status::kDone);
    EXPECT_EQ(ldu.Factorise(singular.data(), 1e-20, kUnstopped), SparseLdu::Status::kPivotFailed);
    EXPECT_NE(ldu.FailedEquation(), -1);
    EXPECT_FALSE(ldu.Factorised());
    // A pivot just at the tolerance fails, one above it passes, whatever its sign.
    const std::vector<double> small = {-2e-20, 0, 1, 0};
    EXPECT_EQ(ldu.Factorise(small.data(), 2e-20, kUnstopped), SparseLdu::Status::kPivotFailed);
    EXPECT_EQ(ldu.Factorise(small.data(), 1e-20, kUnstopped), SparseLdu::Status::kDone);

    RunChannelRecorder stopped;
    stopped.StopAtPoll(1);
    EXPECT_EQ(ldu.Factorise(small.data(), 1e-20, stopped), SparseLdu::Status::kStopped);
    EXPECT_EQ(ldu.FailedEquation(), -1);
    EXPECT_TRUE(stopped.Messages().empty());
}

TEST(SparseLdu, AnEmptySystemIsSolved) {
    SparseLdu ldu;
    const int32_t start = 0;
    ASSERT_EQ(ldu.Analyse(0, &start, nullptr, nullptr, nullptr), SparseLdu::Status::kDone);
    EXPECT_EQ(ldu.Factorise(nullptr, 1e-20, kUnstopped), SparseLdu::Status::kDone);
    EXPECT_EQ(ldu.Solve(nullptr, kUnstopped), SparseLdu::Status::kDone);
}

}  // namespace
