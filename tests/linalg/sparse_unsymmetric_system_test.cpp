/*
 * Checks an unsymmetric sparse solver against dense elimination and on small matrices worked out
 * by hand. The larger tests lay out the upper triangle of a grid pattern, fill both triangles with
 * repeatable random values that are also kept densely, and compare the solution with that of the
 * dense copy. The small ones set single terms to reach refused layouts, failing pivots, missing
 * diagonals and the two pivot thresholds. A system must be laid out before its values are set
 * through Position, and solved after that. Solve overwrites its right-hand side in place, so the
 * tests keep a copy of the load where they check that a failed or stopped solution left it alone.
 */
#include "linalg/sparse_unsymmetric_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "linalg/skyline.h"
#include "tests/linalg/dense_reference.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::linalg;
using vh::linalg::testing::DenseSolve;
using vh::linalg::testing::RelativeError;

namespace {

using Prescribed = SparseUnsymmetricSystem::Prescribed;

// The stress product's ids: zero diagonal, out of memory.
constexpr UnsymmetricSolverMessages kMessages{2275, 2215, 2274};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The pattern of a side x side grid of nodes with `unknowns` equations each, numbered node by node, every
// cell of four nodes coupling all their equations: the pattern of a mesh of 4-node elements with two or
// three unknowns per node.
struct MeshPattern {
    // Number of equations, which is also the number of columns.
    int n = 0;
    // Column j owns rows[columnStart[j]] up to but not including rows[columnStart[j + 1]], so
    // columnStart has n + 1 entries. Within a column the rows ascend and none exceeds j.
    std::vector<int32_t> columnStart, rows;
};

// Collects the rows of each column in a set, since cells that share an edge produce the same pairs
// again. With side 3 and 2 unknowns there are 18 equations, and nodes 0, 1, 3 and 4 form the first
// cell. A side below 2 has no cells, so its columns stay empty, even without diagonals.
MeshPattern GridPattern(int side, int unknowns) {
    MeshPattern m;
    m.n = side * side * unknowns;
    std::vector<std::set<int32_t>> columns(m.n);
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            const int nodes[4] = {r * side + c, r * side + c + 1, (r + 1) * side + c, (r + 1) * side + c + 1};
            for (int a : nodes) {
                for (int b : nodes) {
                    for (int f = 0; f < unknowns; ++f) {
                        for (int g = 0; g < unknowns; ++g) {
                            const int i = a * unknowns + f, j = b * unknowns + g;
                            // The loops visit each node pair in both orders, so dropping i > j
                            // loses no coupling: the mirrored visit stores it in the upper
                            // triangle.
                            if (i <= j) columns[j].insert(i);
                        }
                    }
                }
            }
        }
    }
    // The leading 0 is the start of column 0; each pass below then appends the end of its column,
    // which is the start of the next.
    m.columnStart.push_back(0);
    for (const auto& column : columns) {
        // A set iterates in ascending order without duplicates, which is the order LayOut insists
        // on.
        m.rows.insert(m.rows.end(), column.begin(), column.end());
        m.columnStart.push_back(static_cast<int32_t>(m.rows.size()));
    }
    return m;
}

// Random values on the pattern, both triangles, each diagonal the sum of its row's and column's magnitudes
// and more: a matrix elimination without row exchanges takes. Returns it dense as well.
std::vector<double> FillDominant(SparseUnsymmetricSystem& system, const MeshPattern& m, unsigned seed) {
    // A fixed seed gives the same matrix on every run, and another seed gives other values on the
    // same pattern.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> term(-1.0, 1.0);
    // Row-major: term (i, j) is at i * n + j. Pairs outside the pattern stay 0.
    std::vector<double> dense(static_cast<std::size_t>(m.n) * m.n, 0.0);
    for (int j = 0; j < m.n; ++j) {
        for (int32_t p = m.columnStart[j]; p < m.columnStart[j + 1]; ++p) {
            const int i = m.rows[p];
            // The diagonal has to wait until all the other terms of its row and column are known.
            if (i == j) continue;
            // Two separate draws for the mirrored terms make the values unsymmetric although the
            // pattern is symmetric.
            dense[i * m.n + j] = term(random);
            dense[j * m.n + i] = term(random);
        }
    }
    for (int i = 0; i < m.n; ++i) {
        // Starting from 1 keeps the diagonal strictly above the sum of the magnitudes, and above 0
        // for an equation without neighbours. The diagonal is still 0 while the sum runs, so it
        // does not count itself.
        double sum = 1.0;
        for (int j = 0; j < m.n; ++j) sum += std::fabs(dense[i * m.n + j]) + std::fabs(dense[j * m.n + i]);
        dense[i * m.n + i] = sum;
    }
    for (int i = 0; i < m.n; ++i) {
        for (int j = 0; j < m.n; ++j) {
            const int64_t at = system.Position(i, j);
            // Assigned, not added, so filling a system a second time replaces the earlier values
            // of the pattern.
            if (at >= 0) system.Values()[at] = dense[i * m.n + j];
        }
    }
    return dense;
}

// The reference: the free equations' dense system with the prescribed values' columns on the right.
std::vector<double> ReferenceSolution(const std::vector<double>& dense, const std::vector<int32_t>& codes,
                                      const std::vector<double>& x) {
    const int n = static_cast<int>(codes.size());
    // Maps the index of a reduced equation to its number in the full system. With codes free,
    // prescribed, free it holds 0 and 2.
    std::vector<int> free;
    for (int j = 0; j < n; ++j) {
        if (codes[j] == NODE_FREE) free.push_back(j);
    }
    const std::size_t m = free.size();
    std::vector<double> a(m * m), b(m);
    for (std::size_t r = 0; r < m; ++r) {
        b[r] = x[free[r]];
        for (int j = 0; j < n; ++j) {
            // A known value times its column goes to the right-hand side. Columns of unused
            // equations are neither moved nor solved for.
            if (codes[j] == NODE_PRESCRIBED) b[r] -= dense[free[r] * n + j] * x[j];
        }
        for (std::size_t c = 0; c < m; ++c) a[r * m + c] = dense[free[r] * n + free[c]];
    }
    const std::vector<double> solved = DenseSolve(a, b);
    // Starting from x keeps the entries that are not free as they were given.
    std::vector<double> result = x;
    for (std::size_t r = 0; r < m; ++r) result[free[r]] = solved[r];
    return result;
}

// Returns the pattern it laid out, because FillDominant has to walk the same columns. The check is
// an EXPECT since a gtest ASSERT cannot be used in a function that returns a value.
MeshPattern Lay(SparseUnsymmetricSystem& system, int side, int unknowns) {
    MeshPattern m = GridPattern(side, unknowns);
    EXPECT_TRUE(system.LayOut(m.n, m.columnStart, m.rows));
    return m;
}

TEST(SparseUnsymmetricSystem, PositionsAddressBothTrianglesOfThePattern) {
    SparseUnsymmetricSystem system;
    const MeshPattern m = Lay(system, 3, 2);
    std::set<int64_t> seen;
    for (int i = 0; i < m.n; ++i) {
        for (int j = 0; j < m.n; ++j) {
            const int64_t at = system.Position(i, j);
            // A pair is stored in both triangles or in neither, though LayOut is given only the
            // upper one.
            EXPECT_EQ(at >= 0, system.Position(j, i) >= 0);
            if (at < 0) continue;
            EXPECT_LT(static_cast<std::size_t>(at), system.ValueCount());
            EXPECT_TRUE(seen.insert(at).second) << i << ", " << j << " share a position";
        }
    }
    // Nodes 0 and 8 share no cell.
    EXPECT_EQ(system.Position(0, 16), -1);
    // Equation 16 is the first unknown of node 8, as 8 * 2 + 0 = 16.
    EXPECT_EQ(system.Position(16, 0), -1);
    // Indices outside the matrix get the same -1 as pairs outside the pattern; m.n is the first
    // one past the end.
    EXPECT_EQ(system.Position(-1, 0), -1);
    EXPECT_EQ(system.Position(0, m.n), -1);
}

// Each case breaks one rule. In the first, column 0 holds row 1; in the third, the last start is 4
// with only 3 rows given; in the fourth, column 1 would run from 2 back to 1.
TEST(SparseUnsymmetricSystem, RefusesAPatternThatIsNotAnUpperTriangle) {
    struct Case {
        const char* name;
        int n;
        std::vector<int32_t> start, rows;
    } cases[] = {
        {"row below the diagonal", 2, {0, 1, 2}, {1, 1}},
        {"rows not ascending", 2, {0, 1, 3}, {0, 1, 0}},
        {"starts past the rows", 2, {0, 1, 4}, {0, 0, 1}},
        {"starts descending", 2, {0, 2, 1}, {0}},
        {"negative row", 1, {0, 1}, {-1}},
    };
    for (const Case& c : cases) {
        SparseUnsymmetricSystem system;
        EXPECT_FALSE(system.LayOut(c.n, c.start, c.rows)) << c.name;
        // A refused layout must leave an empty system, not one that is partly laid out.
        EXPECT_EQ(system.EquationCount(), 0) << c.name;
    }
}

TEST(SparseUnsymmetricSystem, SolvesMeshPatternsAsDenseEliminationDoes) {
    for (const int unknowns : {2, 3}) {
        SparseUnsymmetricSystem system;
        const MeshPattern m = Lay(system, 5, unknowns);
        const std::vector<double> dense = FillDominant(system, m, 7u + unknowns);
        std::vector<int32_t> codes(m.n, NODE_FREE);
        std::vector<double> x(m.n);
        // x carries both meanings: the load of a free equation and the known value of a prescribed
        // one.
        for (int j = 0; j < m.n; ++j) x[j] = std::sin(0.3 * j + 1.0);
        // The first node held, an equation of another node prescribed, and one out of use.
        for (int f = 0; f < unknowns; ++f) codes[f] = NODE_PRESCRIBED;
        // This falls within the centre node 12 of the 5 x 5 grid: equation 25 of 50 with two
        // unknowns, 37 of 75 with three. The other unknowns of that node stay free, so prescribing
        // works by equation and not by node.
        codes[m.n / 2] = NODE_PRESCRIBED;
        codes[m.n - 1] = NODE_UNUSED;
        std::vector<int32_t> referenceCodes = codes;
        referenceCodes[m.n - 1] = NODE_PRESCRIBED;  // its column takes no part: its value is moved as 0
        std::vector<double> referenceLoad = x;
        referenceLoad[m.n - 1] = 0.0;
        std::vector<double> reference = ReferenceSolution(dense, referenceCodes, referenceLoad);
        // The reference carried 0 here, while Solve has to hand back the entry it was given.
        reference[m.n - 1] = x[m.n - 1];

        RunChannelRecorder monitor;
        std::vector<double> solved = x;
        ASSERT_EQ(
            system.Solve(solved.data(), codes.data(), Prescribed::kImposed, monitor, kMessages, kLoadPivots),
            1)
            << unknowns;
        EXPECT_TRUE(monitor.Messages().empty());
        EXPECT_LE(RelativeError(solved, reference), 1e-10) << unknowns << " unknowns per node";
        for (int j = 0; j < m.n; ++j) {
            if (codes[j] != NODE_FREE) {
                // Exact comparison, because these entries must not be written at all, not even
                // with a rounded equal.
                EXPECT_EQ(solved[j], x[j]) << "equation " << j << " changed";
            }
        }
        // The prescribed rows and columns are not touched in the matrix either: a second solution of the same
        // system reuses the factor and gives the same bytes.
        std::vector<double> again = x;
        ASSERT_EQ(
            system.Solve(again.data(), codes.data(), Prescribed::kImposed, monitor, kMessages, kLoadPivots),
            1);
        EXPECT_TRUE(system.ReusedFactor());
        EXPECT_EQ(again, solved);
    }
}

TEST(SparseUnsymmetricSystem, KeepsItsLayoutAndOrderingWhileTheValuesChange) {
    SparseUnsymmetricSystem system;
    const MeshPattern m = Lay(system, 4, 2);
    const std::vector<int32_t> codes(m.n, NODE_FREE);
    RunChannelRecorder monitor;
    for (unsigned step = 0; step < 3; ++step) {
        // Clears the values only: the pattern laid out before the loop serves all three steps.
        system.Zero();
        // The ordering goes on while the matrix is filled; from the second step on there is none to make.
        system.BeginAnalysis(codes.data(), Prescribed::kImposed);
        // Another seed in each step gives another matrix under the same codes, so reusing the
        // factor of the step before would give a wrong solution.
        const std::vector<double> dense = FillDominant(system, m, 40u + step);
        std::vector<double> x(m.n, 1.0);
        ASSERT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, monitor, kMessages, kLoadPivots),
                  1);
        EXPECT_FALSE(system.ReusedFactor()) << "step " << step << " used the factor of other values";
        EXPECT_LE(RelativeError(x, DenseSolve(dense, std::vector<double>(m.n, 1.0))), 1e-10)
            << "step " << step;
    }
}

// With kAsEquations the prescribed row takes part in the solution like any other, so the reference
// is the full dense system with nothing moved to the right-hand side.
TEST(SparseUnsymmetricSystem, CodesAsEquationsSolveThePrescribedRowsTheCallerImposed) {
    SparseUnsymmetricSystem system;
    const MeshPattern m = Lay(system, 3, 2);
    std::vector<double> dense = FillDominant(system, m, 3u);
    std::vector<int32_t> codes(m.n, NODE_FREE);
    codes[4] = NODE_PRESCRIBED;
    // The caller made row 4 an identity, as a profile solver's prescribed step does.
    for (int j = 0; j < m.n; ++j) {
        // Only row 4 is replaced. Column 4 keeps its terms, so the other equations still feel
        // x[4].
        const int64_t at = system.Position(4, j);
        if (at >= 0) system.Values()[at] = j == 4 ? 1.0 : 0.0;
        dense[4 * m.n + j] = j == 4 ? 1.0 : 0.0;
    }
    std::vector<double> x(m.n, 2.0);
    RunChannelRecorder monitor;
    ASSERT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kAsEquations, monitor, kMessages, kLoadPivots),
              1);
    EXPECT_LE(RelativeError(x, DenseSolve(dense, std::vector<double>(m.n, 2.0))), 1e-10);
    // Row 4 now reads 1 * x[4] = 2.
    EXPECT_NEAR(x[4], 2.0, 1e-14);
}

TEST(SparseUnsymmetricSystem, DividesALoneEquationByItsDiagonal) {
    SparseUnsymmetricSystem system;
    ASSERT_TRUE(system.LayOut(1, {0, 1}, {0}));
    system.Values()[system.Position(0, 0)] =
        1e-30;  // below either threshold: a lone equation is not held to it
    // 3e-30 / 1e-30 = 3, the value expected below.
    std::vector<double> x = {3e-30};
    const int32_t code = NODE_FREE;
    RunChannelRecorder monitor;
    ASSERT_EQ(system.Solve(x.data(), &code, Prescribed::kImposed, monitor, kMessages, kLoadPivots), 1);
    EXPECT_DOUBLE_EQ(x[0], 3.0);
}

// Three equations, all coupled: a(i, j) above the diagonal, below it the lower terms.
struct Failure {
    const char* name;
    std::vector<double> upper;  // a00 a01 a11 a02 a12 a22 (the pattern's order)
    std::vector<double> lower;  // a10 a20 a21
    // Last entry of the right-hand side; the other two are 1.
    double load2;
    PivotRule rule;
    // The equation FailedEquation must give; a negative number means it is not checked.
    int failedEquation;
    std::string text;  // named after the message, or empty
};

// Whatever the cause, a diagonal that fails as assembled, a pivot that vanishes on reduction or a
// load that is not finite, Solve returns 0 and sends the zero diagonal message exactly once.
TEST(SparseUnsymmetricSystem, NamesTheEquationThatCannotBeAPivot) {
    // Together with the lower terms this is the matrix with rows 4 1 1, 2 4 1 and 2 2 4, which has
    // no bad pivot. The case that uses it unchanged can therefore fail only through its load.
    const std::vector<double> good = {4, 1, 4, 1, 1, 4};
    const std::vector<double> lower = {2, 2, 2};
    const Failure cases[] = {
        {"first diagonal zero as assembled", {0, 1, 4, 1, 1, 4}, lower, 1, kLoadPivots, 0, ""},
        {"first diagonal zero, consolidation",
         {0, 1, 4, 1, 1, 4},
         lower,
         1,
         kConsolidationPivots,
         0,
         "at equation no. 0, value= 0.000000 ."},
        {"later diagonal zero, consolidation", {4, 1, 0, 1, 1, 4}, lower, 1, kConsolidationPivots, 1, ""},
        {"diagonal not a number", {4, 1, kNaN, 1, 1, 4}, lower, 1, kLoadPivots, 1, ""},
        // a11 - a10 a01 / a00 = 0.5 - 2 / 4 = 0 after reduction.
        {"pivot zero as reduced", {4, 1, 0.5, 1, 1, 4}, lower, 1, kLoadPivots, 1, ""},
        {"pivot zero as reduced, consolidation",
         {4, 1, 0.5, 1, 1, 4},
         lower,
         1,
         kConsolidationPivots,
         1,
         "at equation no. 1, value= 0.000000 ."},
        {"diagonal 1e-21 as assembled", {4, 1, 1e-21, 1, 1, 4}, lower, 1, kLoadPivots, 1, ""},
        {"load not finite", good, lower, std::numeric_limits<double>::infinity(), kLoadPivots, -2, ""},
    };
    for (const Failure& c : cases) {
        SparseUnsymmetricSystem system;
        ASSERT_TRUE(system.LayOut(3, {0, 1, 3, 6}, {0, 0, 1, 0, 1, 2}));
        // Row and column of each entry of c.upper, column by column like the pattern.
        const int upper[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}};
        for (int t = 0; t < 6; ++t) system.Values()[system.Position(upper[t][0], upper[t][1])] = c.upper[t];
        system.Values()[system.Position(1, 0)] = c.lower[0];
        system.Values()[system.Position(2, 0)] = c.lower[1];
        system.Values()[system.Position(2, 1)] = c.lower[2];
        const std::vector<int32_t> codes(3, NODE_FREE);
        const std::vector<double> load = {1, 1, c.load2};
        std::vector<double> x = load;
        RunChannelRecorder monitor;
        EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, monitor, kMessages, c.rule), 0)
            << c.name;
        ASSERT_EQ(monitor.Messages(), std::vector<int>{kMessages.zeroDiagonal}) << c.name;
        EXPECT_EQ(monitor.Texts()[0], c.text) << c.name;
        if (c.failedEquation >= 0) {
            EXPECT_EQ(system.FailedEquation(), c.failedEquation) << c.name;
        }
        EXPECT_EQ(x, load) << c.name << ": the right-hand side changed";
    }
}

TEST(SparseUnsymmetricSystem, ConsolidationTakesPivotsTheLoadRuleRefuses) {
    // Reduced, a11 - a10 a01 / a00 = 1e-18 + 1e-22 - 1e-18 = 1e-22: under the load threshold (1e-20), over
    // the consolidation one (1e-28).
    SparseUnsymmetricSystem system;
    ASSERT_TRUE(system.LayOut(2, {0, 1, 3}, {0, 0, 1}));
    system.Values()[system.Position(0, 0)] = 1;
    system.Values()[system.Position(0, 1)] = 1e-9;
    system.Values()[system.Position(1, 0)] = 1e-9;
    system.Values()[system.Position(1, 1)] = 1e-18 + 1e-22;
    const std::vector<int32_t> codes(2, NODE_FREE);
    // The second load is exactly a10 * 1, so nothing is left for x[1] after reduction.
    const std::vector<double> load = {1, 1e-9};  // the solution (1, 0)
    std::vector<double> x = load;
    RunChannelRecorder refused;
    EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, refused, kMessages, kLoadPivots), 0);
    EXPECT_EQ(refused.Messages(), std::vector<int>{kMessages.zeroDiagonal});
    EXPECT_EQ(x, load);
    RunChannelRecorder taken;
    // The same x goes in again, which works only because the refused solution left it equal to the
    // load.
    ASSERT_EQ(
        system.Solve(x.data(), codes.data(), Prescribed::kImposed, taken, kMessages, kConsolidationPivots),
        1);
    EXPECT_TRUE(taken.Messages().empty());
    EXPECT_NEAR(x[0], 1.0, 1e-12);
    // Dividing by a pivot of 1e-22 magnifies any rounding left in the load, hence the wider
    // tolerance than for x[0].
    EXPECT_NEAR(x[1], 0.0, 1e-6);
}

TEST(SparseUnsymmetricSystem, FreeEquationWithoutADiagonalFails) {
    SparseUnsymmetricSystem system;
    // Column 1 starts and ends at 1, so it is empty and equation 1 has no diagonal to divide by.
    ASSERT_TRUE(system.LayOut(2, {0, 1, 1}, {0}));
    system.Values()[0] = 1;
    std::vector<int32_t> codes = {NODE_FREE, NODE_FREE};
    std::vector<double> x = {1, 1};
    RunChannelRecorder monitor;
    EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, monitor, kMessages, kLoadPivots), 0);
    EXPECT_EQ(system.FailedEquation(), 1);
    // Out of use, it is passed over.
    codes[1] = NODE_UNUSED;
    EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, monitor, kMessages, kLoadPivots), 1);
    // The entry of an unused equation comes back as it went in.
    EXPECT_EQ(x[1], 1.0);
}

// Stops the solution at later and later polls. A stop returns 0 as a failure does, and the absence
// of a message tells the two apart. One system goes through all the stops, so each has to leave it
// fit for the next attempt.
TEST(SparseUnsymmetricSystem, StopLeavesTheRightHandSideAsItWas) {
    SparseUnsymmetricSystem system;
    const MeshPattern m = Lay(system, 6, 3);
    FillDominant(system, m, 11u);
    const std::vector<int32_t> codes(m.n, NODE_FREE);
    const std::vector<double> load(m.n, 1.0);
    bool stoppedLate = false;
    // Doubling reaches polls 1, 2, 4 and on to 64 in at most seven solutions.
    for (int poll = 1; poll <= 64; poll *= 2) {
        RunChannelRecorder monitor;
        monitor.StopAtPoll(poll);
        std::vector<double> x = load;
        const int solved =
            system.Solve(x.data(), codes.data(), Prescribed::kImposed, monitor, kMessages, kLoadPivots);
        // The solution finished before the poll at which it was to stop, so later polls would not
        // stop it either.
        if (solved == 1) break;
        EXPECT_TRUE(monitor.Messages().empty()) << "stopped at poll " << poll;
        EXPECT_EQ(x, load) << "stopped at poll " << poll;
        // Polls only grow, so this ends true once a stop at poll 4 or later has taken effect.
        // Without it the test could pass on stops at the first two polls alone.
        stoppedLate = poll > 2;
    }
    EXPECT_TRUE(stoppedLate) << "no stop reached the factorisation";
}

TEST(SparseUnsymmetricSystem, EveryDiagonalPositive) {
    SparseUnsymmetricSystem system;
    // Column 0 holds row 0, column 1 rows 0 and 1, and column 2 only its diagonal.
    ASSERT_TRUE(system.LayOut(3, {0, 1, 3, 4}, {0, 0, 1, 2}));
    std::vector<int32_t> codes = {NODE_FREE, NODE_PRESCRIBED, NODE_UNUSED};
    system.Values()[system.Position(0, 0)] = 1;
    system.Values()[system.Position(1, 1)] = 2;
    system.Values()[system.Position(2, 2)] = -1;  // out of use: not looked at
    EXPECT_TRUE(system.EveryDiagonalPositive(codes.data()));
    // Equation 1 is prescribed but in use, so its diagonal counts. A NaN compares false with
    // everything, so a check that only looked for values at or below 0 would let it pass.
    system.Values()[system.Position(1, 1)] = kNaN;
    EXPECT_FALSE(system.EveryDiagonalPositive(codes.data()));
    system.Values()[system.Position(1, 1)] = 0;
    EXPECT_FALSE(system.EveryDiagonalPositive(codes.data()));
    // Restored so that the -1 of equation 2, brought into use by the next line, is the only cause
    // left for a refusal.
    system.Values()[system.Position(1, 1)] = 2;
    codes[2] = NODE_FREE;
    EXPECT_FALSE(system.EveryDiagonalPositive(codes.data()));
}

}  // namespace
