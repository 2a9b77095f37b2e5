/*
 * Solves symmetric skyline systems in single and double precision and holds the results to
 * independent solutions. Random grids are assembled once and copied for each run, because the
 * solvers work in place; the copies first have their prescribed values moved to the right-hand
 * side and are then solved. Small systems are compared with dense elimination, larger ones with
 * the column-by-column reference. Systems written out by hand then cover unusable pivots, the
 * pivot tolerance, stops by the run flag and prescribed equations with or without storage, with a
 * recorder collecting the messages and counting the polls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "linalg/skyline.h"
#include "tests/linalg/run_channel_recorder.h"
#include "tests/linalg/skyline_reference.h"

using namespace vh::linalg;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Outside the range of the random loads (-1 to 1) and prescribed values (-10 to 10), and exact in
// binary, so it can be compared for equality.
constexpr float kUntouched = 123.5f;

// ---------------------------------------------------------------------------------------------------------
// Random systems: a grid of 4-node elements whose nodes are numbered at random, with prescribed nodes,
// nodes of no element and nodes that only an inactive element holds, solved against dense elimination.

struct RandomSystem {
    // The profile and the assembly disagree on purpose: an inactive element gives its nodes
    // columns in the profile but adds nothing to the values. The dense matrix stays empty for
    // larger systems, which therefore cannot go to DenseSolution.
    int n = 0;
    std::vector<ElementNodeSlots> elements;  // all elements: they decide the profile
    std::vector<bool> active;                // per element: assembled or not
    std::vector<int32_t> diag, codes;
    std::vector<double> values;  // skyline, assembled
    std::vector<double> dense;   // n x n, assembled (small systems only)
    std::vector<float> rhs;      // loads, prescribed values, kUntouched for code 9
};

// Nodes numbered at random, or row by row (a narrow band) when `shuffled` is false.
RandomSystem MakeRandomSystem(unsigned seed, int nx = 6, int ny = 4, bool shuffled = true) {
    // One generator serves the numbering, the element matrices, the loads and the prescribed
    // values in turn, so a draw added or moved changes what follows it for the same seed.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const int gridNodes = (nx + 1) * (ny + 1);
    RandomSystem sys;
    sys.n = gridNodes + 4;  // 2 nodes of no element, 2 held only by an inactive element
    // Maps a place to its node number, counted from 1. The grid points come first, row by row, and
    // the last four places are the extra nodes, which a shuffle scatters among the others. Array
    // indices are the node number minus 1.
    std::vector<int32_t> number(sys.n);
    std::iota(number.begin(), number.end(), 1);
    if (shuffled) std::shuffle(number.begin(), number.end(), random);
    auto gridNode = [&](int i, int j) { return number[j * (nx + 1) + i]; };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            sys.elements.push_back(
                {gridNode(i + 1, j + 1), gridNode(i, j + 1), gridNode(i, j), gridNode(i + 1, j), 0, 0, 0, 0});
            sys.active.push_back(true);
        }
    }
    const int32_t isolated[2] = {number[gridNodes], number[gridNodes + 1]};
    const int32_t inactiveOnly[2] = {number[gridNodes + 2], number[gridNodes + 3]};
    // Tied to two grid nodes, the pair gets real columns reaching up to them, or rows inside the
    // grid nodes' columns, depending on how the numbers fall. Unlike the isolated nodes, these
    // therefore have storage that a solver could wrongly use.
    sys.elements.push_back({inactiveOnly[0], inactiveOnly[1], gridNode(0, 0), gridNode(1, 0), 0, 0, 0, 0});
    sys.active.push_back(false);

    sys.diag.resize(sys.n);
    const int64_t size = ComputeSkylineAddresses(sys.elements.data(), static_cast<int>(sys.elements.size()),
                                                 sys.n, sys.diag.data());
    sys.values.assign(size, 0.0);
    // The dense copy grows with the square of n: the 90 x 80 grid has 7375 equations and would
    // need over 400 MB.
    const bool dense = sys.n <= 200;
    if (dense) sys.dense.assign(size_t(sys.n) * sys.n, 0.0);
    for (size_t e = 0; e < sys.elements.size(); ++e) {
        if (!sys.active[e]) continue;
        // A random symmetric positive definite element matrix: R^T R + I.
        double r[4][4], k[4][4];
        for (auto& row : r) {
            for (double& v : row) v = uniform(random);
        }
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                k[a][b] = a == b ? 1.0 : 0.0;
                for (int m = 0; m < 4; ++m) k[a][b] += r[m][a] * r[m][b];
            }
        }
        const ElementNodeSlots& slots = sys.elements[e];
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                const int row = slots[a] - 1, column = slots[b] - 1;
                if (dense) sys.dense[size_t(row) * sys.n + column] += k[a][b];
                // The skyline holds the upper triangle. The loops visit an off-diagonal pair in
                // both orders and one of them passes this test, so it is added once. The address
                // is valid because the same element shaped the profile.
                if (row <= column) sys.values[SkylineTermAddress(sys.diag.data(), row, column)] += k[a][b];
            }
        }
    }
    // Junk where code-9 rows cross active columns: these terms must take no part.
    for (int column = 0; column < sys.n; ++column) {
        for (int32_t unused : inactiveOnly) {
            // Above the diagonal only: the unused node's own diagonal stays zero. Terms outside
            // the profile come back as -1 and are skipped. The junk, 1e30, still fits a float, so
            // the single-precision copy carries it as a finite number too.
            const int64_t address =
                unused - 1 < column ? SkylineTermAddress(sys.diag.data(), unused - 1, column) : -1;
            if (address >= 0) sys.values[address] = 1e30;
        }
    }

    sys.codes.assign(sys.n, NODE_FREE);
    sys.rhs.resize(sys.n);
    for (int i = 0; i < sys.n; ++i) sys.rhs[i] = static_cast<float>(uniform(random));
    for (int32_t node : isolated) sys.codes[node - 1] = NODE_UNUSED;
    for (int32_t node : inactiveOnly) sys.codes[node - 1] = NODE_UNUSED;
    // Two neighbouring prescribed nodes and one more elsewhere.
    for (int32_t node : {gridNode(2, 2), gridNode(3, 2), gridNode(nx, ny)}) {
        sys.codes[node - 1] = NODE_PRESCRIBED;
        sys.rhs[node - 1] = static_cast<float>(10 * uniform(random));
    }
    // Done last, since the loads above were drawn for each equation, the unused ones included.
    for (int i = 0; i < sys.n; ++i) {
        if (sys.codes[i] == NODE_UNUSED) sys.rhs[i] = kUntouched;
    }
    return sys;
}

// Dense Gaussian elimination with partial pivoting over the free equations, prescribed values moved to
// the right-hand side; code-9 entries keep their right-hand side.
std::vector<double> DenseSolution(const RandomSystem& sys) {
    // Maps the rows of the reduced system back to equations of the whole one. Prescribed and
    // unused equations get no row, so the zero diagonals of unused nodes never become pivots.
    std::vector<int> free;
    for (int i = 0; i < sys.n; ++i) {
        if (sys.codes[i] == NODE_FREE) free.push_back(i);
    }
    const int m = static_cast<int>(free.size());
    // Each row carries its right-hand side as column m, so the row swaps and eliminations below
    // move the load along with the coefficients.
    std::vector<double> a(size_t(m) * (m + 1));
    for (int r = 0; r < m; ++r) {
        double b = sys.rhs[free[r]];
        for (int i = 0; i < sys.n; ++i) {
            // With a prescribed value v in column i, the term a v is known and is subtracted from
            // the load of the free row.
            if (sys.codes[i] == NODE_PRESCRIBED) b -= sys.dense[size_t(free[r]) * sys.n + i] * sys.rhs[i];
        }
        for (int c = 0; c < m; ++c) a[size_t(r) * (m + 1) + c] = sys.dense[size_t(free[r]) * sys.n + free[c]];
        a[size_t(r) * (m + 1) + m] = b;
    }
    for (int p = 0; p < m; ++p) {
        int best = p;
        for (int r = p + 1; r < m; ++r) {
            if (std::abs(a[size_t(r) * (m + 1) + p]) > std::abs(a[size_t(best) * (m + 1) + p])) best = r;
        }
        for (int c = 0; c <= m; ++c) std::swap(a[size_t(p) * (m + 1) + c], a[size_t(best) * (m + 1) + c]);
        for (int r = p + 1; r < m; ++r) {
            const double f = a[size_t(r) * (m + 1) + p] / a[size_t(p) * (m + 1) + p];
            for (int c = p; c <= m; ++c) a[size_t(r) * (m + 1) + c] -= f * a[size_t(p) * (m + 1) + c];
        }
    }
    // Starting from the right-hand side leaves prescribed and unused entries as given; the back
    // substitution overwrites the free ones, last row first, so the x values it reads are already
    // solved.
    std::vector<double> x(sys.rhs.begin(), sys.rhs.end());
    for (int r = m - 1; r >= 0; --r) {
        double s = a[size_t(r) * (m + 1) + m];
        for (int c = r + 1; c < m; ++c) s -= a[size_t(r) * (m + 1) + c] * x[free[c]];
        x[free[r]] = s / a[size_t(r) * (m + 1) + r];
    }
    return x;
}

TEST(SkylineSolver, RandomSystemsMatchDenseEliminationInSingleAndDouble) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunChannelRecorder recorder;
        const RandomSystem sys = MakeRandomSystem(seed);
        const std::vector<double> expected = DenseSolution(sys);
        // The largest entry of the expected vector, the untouched 123.5 included, so the
        // tolerances below are never tighter than about 1.2e-4 in double and 0.12 in single.
        double scale = 0;
        for (double v : expected) scale = std::max(scale, std::abs(v));

        std::vector<double> valuesDouble = sys.values;
        std::vector<float> rhsDouble = sys.rhs;
        // Has to come before the solve: it moves the known values into the free equations' loads
        // and uncouples the prescribed equations.
        ASSERT_EQ(ApplyPrescribedValuesDouble(valuesDouble.data(), rhsDouble.data(), sys.codes.data(),
                                              sys.diag.data(), sys.n, recorder, kSolverMessages),
                  1);
        ASSERT_EQ(SolveSkylineSymmetricDouble(valuesDouble.data(), rhsDouble.data(), sys.codes.data(),
                                              sys.diag.data(), sys.n, recorder, kSolverMessages),
                  1);

        std::vector<float> valuesSingle(sys.values.begin(), sys.values.end());
        std::vector<float> rhsSingle = sys.rhs;
        ApplyPrescribedValues(valuesSingle.data(), rhsSingle.data(), sys.codes.data(), sys.diag.data(),
                              sys.n);
        ASSERT_EQ(SolveSkylineSymmetric(valuesSingle.data(), rhsSingle.data(), sys.codes.data(),
                                        sys.diag.data(), sys.n, recorder, kSolverMessages),
                  1);
        EXPECT_TRUE(recorder.Messages().empty());

        for (int i = 0; i < sys.n; ++i) {
            SCOPED_TRACE("equation " + std::to_string(i) + " code " + std::to_string(sys.codes[i]));
            if (sys.codes[i] == NODE_FREE) {
                EXPECT_NEAR(rhsDouble[i], expected[i], 1e-6 * scale);  // float storage of the result
                EXPECT_NEAR(rhsSingle[i], expected[i], 1e-3 * scale);
            } else {
                // Prescribed values come back as given; code-9 entries are left alone.
                EXPECT_EQ(rhsDouble[i], sys.rhs[i]);
                EXPECT_EQ(rhsSingle[i], sys.rhs[i]);
            }
        }
        // Columns of code-9 equations keep their storage untouched.
        for (int j = 0; j < sys.n; ++j) {
            // These columns may hold junk from the other unused node; it must still be there
            // afterwards, in either precision. The isolated nodes have no storage, so their
            // addresses are negative and skipped.
            if (sys.codes[j] != NODE_UNUSED) continue;
            for (int i = 0; i <= j; ++i) {
                const int64_t address = SkylineTermAddress(sys.diag.data(), i, j);
                if (address < 0) continue;
                EXPECT_EQ(valuesDouble[address], sys.values[address]);
                EXPECT_EQ(valuesSingle[address], static_cast<float>(sys.values[address]));
            }
        }
    }
}

// The solution through the sparse factorisation against the column-by-column factorisation of the profile
// it replaced, on grids large enough for fronts of many columns: the double form agrees to the rounding of
// the float results, the single form at least as well as the single-precision profile solution did.
TEST(SkylineSolver, SparsePathMatchesTheProfileFactorisation) {
    struct Grid {
        unsigned seed;
        int nx, ny;
        bool shuffled;
    };
    // The grids give 39, 655 and 7375 equations. The last is numbered row by row, which keeps the
    // grid columns at most 93 terms high; only the two columns of the inactive element's extra
    // nodes reach up to node 1. A random numbering would make the profile many times larger.
    for (const Grid grid : {Grid{11, 6, 4, true}, Grid{12, 30, 20, true}, Grid{13, 90, 80, false}}) {
        SCOPED_TRACE("grid " + std::to_string(grid.nx) + " x " + std::to_string(grid.ny));
        RunChannelRecorder recorder;
        const RandomSystem sys = MakeRandomSystem(grid.seed, grid.nx, grid.ny, grid.shuffled);
        struct Run {
            std::vector<double> values;
            std::vector<float> single, rhs;
        };
        // Gives a fresh copy of the system with its prescribed values applied in one precision;
        // the array of the other precision is left as assembled and not used.
        auto prepare = [&](bool single) {
            Run run{sys.values, std::vector<float>(sys.values.begin(), sys.values.end()), sys.rhs};
            if (single) {
                ApplyPrescribedValues(run.single.data(), run.rhs.data(), sys.codes.data(), sys.diag.data(),
                                      sys.n);
            } else {
                EXPECT_EQ(ApplyPrescribedValuesDouble(run.values.data(), run.rhs.data(), sys.codes.data(),
                                                      sys.diag.data(), sys.n, recorder, kSolverMessages),
                          1);
            }
            return run;
        };
        // Four runs of the same system, sparse and reference in each precision. The double
        // reference result is what the other three are measured against.
        Run sparseDouble = prepare(false), referenceDouble = prepare(false);
        Run sparseSingle = prepare(true), referenceSingle = prepare(true);
        const int32_t* codes = sys.codes.data();
        const int32_t* diag = sys.diag.data();
        ASSERT_EQ(SolveSkylineSymmetricDouble(sparseDouble.values.data(), sparseDouble.rhs.data(), codes,
                                              diag, sys.n, recorder, kSolverMessages),
                  1);
        ASSERT_EQ(
            ReferenceSolveSkylineSymmetricDouble(referenceDouble.values.data(), referenceDouble.rhs.data(),
                                                 codes, diag, sys.n, recorder),
            1);
        ASSERT_EQ(SolveSkylineSymmetric(sparseSingle.single.data(), sparseSingle.rhs.data(), codes, diag,
                                        sys.n, recorder, kSolverMessages),
                  1);
        ASSERT_EQ(ReferenceSolveSkylineSymmetric(referenceSingle.single.data(), referenceSingle.rhs.data(),
                                                 codes, diag, sys.n, recorder),
                  1);
        EXPECT_TRUE(recorder.Messages().empty());
        double scale = 0, singleError = 0, referenceSingleError = 0;
        for (float v : referenceDouble.rhs) scale = std::max(scale, double{std::abs(v)});
        for (int i = 0; i < sys.n; ++i) {
            SCOPED_TRACE("equation " + std::to_string(i));
            EXPECT_NEAR(sparseDouble.rhs[i], referenceDouble.rhs[i], 2e-6 * scale);
            // Prescribed and unused entries must come back bit for bit, not just within the
            // tolerance.
            if (sys.codes[i] != NODE_FREE) {
                EXPECT_EQ(sparseSingle.rhs[i], sys.rhs[i]);
            }
            singleError =
                std::max(singleError, double{std::abs(sparseSingle.rhs[i] - referenceDouble.rhs[i])});
            referenceSingleError = std::max(
                referenceSingleError, double{std::abs(referenceSingle.rhs[i] - referenceDouble.rhs[i])});
        }
        // The floor keeps a lucky reference from failing the test: with a scale of 123.5, an error
        // of 1e-4 passes even if the reference's own was 1e-5, since 2e-6 * 123.5 is about 2.5e-4.
        EXPECT_LE(singleError, std::max(referenceSingleError, 2e-6 * scale));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Small systems written out by hand: full columns, term(i, j) of a 2 x 2 at 0, 1, 2; of a 3 x 3 at 0..5.

struct SmallSystem {
    // Values follow the columns from the top down: (0,0), then (0,1), (1,1), then (0,2), (1,2),
    // (2,2). Doubles hold them for both precisions and are converted for the run.
    std::vector<int32_t> diag;
    std::vector<double> values;
    std::vector<float> rhs;
    std::vector<int32_t> codes;
};

// The right-hand side is kept after failures as well, since the double form must then return it
// unchanged.
struct Outcome {
    int result;
    std::vector<int> messages;
    std::vector<float> rhs;
    int polls;
};

template <class T>
Outcome Solve(const SmallSystem& s, int stopAtPoll = -1, bool reference = false) {
    // Works on copies, so one system can be run repeatedly. Prescribed values are not applied
    // here, so a system with code 1 needs that done first. A negative stopAtPoll leaves the run
    // flag set throughout.
    RunChannelRecorder recorder;
    recorder.StopAtPoll(stopAtPoll);
    std::vector<T> values(s.values.begin(), s.values.end());
    std::vector<float> rhs = s.rhs;
    const int n = static_cast<int>(s.diag.size());
    int result;
    if constexpr (sizeof(T) == sizeof(double)) {
        result = reference ? ReferenceSolveSkylineSymmetricDouble(values.data(), rhs.data(), s.codes.data(),
                                                                  s.diag.data(), n, recorder)
                           : SolveSkylineSymmetricDouble(values.data(), rhs.data(), s.codes.data(),
                                                         s.diag.data(), n, recorder, kSolverMessages);
    } else {
        result = reference ? ReferenceSolveSkylineSymmetric(values.data(), rhs.data(), s.codes.data(),
                                                            s.diag.data(), n, recorder)
                           : SolveSkylineSymmetric(values.data(), rhs.data(), s.codes.data(), s.diag.data(),
                                                   n, recorder, kSolverMessages);
    }
    return {result, recorder.Messages(), rhs, recorder.Polls()};
}

// Full columns of heights 1, 2 and 1, 2, 3: the diagonals end at addresses 0, 2 and 0, 2, 5.
const std::vector<int32_t> kFull2 = {0, 2};
const std::vector<int32_t> kFull3 = {0, 2, 5};

// Each case gives the message the profile factorisation gave, in both precisions.
TEST(SkylineSolver, UnusablePivotsAreReportedInBothPrecisions) {
    struct Case {
        std::string name;
        SmallSystem system;
        int message;
    };
    // The reduced pivots of the 2 x 2 cases follow from d1 = a11 - a01 * a01 / a00: for {1, 1, 1}
    // it is 1 - 1 = 0, for {1, 2, 1} it is 1 - 4 = -3. With {2, 1, 2} the pivots are 2 and 1.5, so
    // there the load alone spoils the result. In the last case diag {0, 0, 2} leaves column 1
    // empty.
    const Case cases[] = {
        {"zero first diagonal", {kFull2, {0, 1, 2}, {1, 1}, {0, 0}}, kMsgFirstPivotFailed},
        {"NaN first diagonal", {kFull2, {kNaN, 1, 2}, {1, 1}, {0, 0}}, kMsgFirstPivotFailed},
        {"negative first diagonal", {kFull2, {-2, 1, 2}, {1, 1}, {0, 0}}, kMsgFirstPivotFailed},
        {"zero later diagonal as assembled",
         {kFull3, {2, 1, 2, 0, 1, 0}, {1, 1, 1}, {0, 0, 0}},
         kMsgPivotFailed},
        {"NaN later diagonal", {kFull3, {2, 1, 2, 0, 1, kNaN}, {1, 1, 1}, {0, 0, 0}}, kMsgPivotFailed},
        // The reduced pivots: singular and indefinite matrices whose assembled diagonals look fine.
        {"reduced pivot zero", {kFull2, {1, 1, 1}, {1, 2}, {0, 0}}, kMsgPivotFailed},
        {"reduced pivot negative", {kFull2, {1, 2, 1}, {1, 2}, {0, 0}}, kMsgPivotFailed},
        {"reduced pivot not a number",
         {kFull2, {1, std::numeric_limits<float>::infinity(), 1}, {1, 2}, {0, 0}},
         kMsgPivotFailed},
        {"load not a number", {kFull2, {2, 1, 2}, {1, kNaN}, {0, 0}}, kMsgPivotFailed},
        // A free equation of no element has no diagonal of its own; the address it would use is column
        // 0's diagonal.
        {"free equation without storage", {{0, 0, 2}, {2, 1, 2}, {1, 1, 1}, {0, 0, 0}}, kMsgPivotFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Solver and reference in both precisions, with exactly one message expected from each
        // run.
        for (const Outcome& outcome : {Solve<float>(c.system), Solve<double>(c.system),
                                       Solve<float>(c.system, -1, true), Solve<double>(c.system, -1, true)}) {
            EXPECT_EQ(outcome.result, 0);
            EXPECT_EQ(outcome.messages, std::vector<int>{c.message});
        }
        // The double form leaves the right-hand side as it came.
        const std::vector<float> after = Solve<double>(c.system).rhs;
        for (size_t i = 0; i < after.size(); ++i) {
            // A NaN never equals itself, so the case with a NaN load needs the second test.
            EXPECT_TRUE(after[i] == c.system.rhs[i] || (std::isnan(after[i]) && std::isnan(c.system.rhs[i])));
        }
    }
}

TEST(SkylineSolver, PivotToleranceBoundaryInDouble) {
    // The zero off-diagonal keeps the reduction from altering the second pivot. The check is made
    // in double because 1e-20 rounded to a float is a slightly different number and would not sit
    // on the boundary.
    const SmallSystem firstAtTolerance{kFull2, {1e-20, 0, 1}, {1e-20f, 3}, {0, 0}};
    const Outcome first = Solve<double>(firstAtTolerance);
    EXPECT_EQ(first.result, 1);
    EXPECT_TRUE(first.messages.empty());
    EXPECT_FLOAT_EQ(first.rhs[0], 1e-20f / 1e-20f);
    EXPECT_FLOAT_EQ(first.rhs[1], 3);

    // The same value as a later diagonal is refused: the first equation may equal the tolerance,
    // later ones must exceed it.
    const SmallSystem laterAtTolerance{kFull2, {1, 0, 1e-20}, {1, 1}, {0, 0}};
    const Outcome later = Solve<double>(laterAtTolerance);
    EXPECT_EQ(later.result, 0);
    EXPECT_EQ(later.messages, std::vector<int>{kMsgPivotFailed});
}

TEST(SkylineSolver, StopDuringAnyPhaseReturnsZeroWithoutMessage) {
    // Polled in the factorisation, before the substitutions and during the back substitution.
    const SmallSystem system{kFull3, {4, 1, 4, 0, 1, 4}, {1, 2, 3}, {0, 0, 0}};
    // The uninterrupted double run tells how many polls there are to stop at, and the loop then
    // uses that count for both precisions.
    const Outcome whole = Solve<double>(system);
    EXPECT_EQ(whole.result, 1);
    EXPECT_GE(whole.polls, 3);
    for (int stopAt = 1; stopAt <= whole.polls; ++stopAt) {
        SCOPED_TRACE("stop at poll " + std::to_string(stopAt));
        const Outcome single = Solve<float>(system, stopAt);
        EXPECT_EQ(single.result, 0);
        EXPECT_TRUE(single.messages.empty());
        const Outcome dbl = Solve<double>(system, stopAt);
        EXPECT_EQ(dbl.result, 0);
        EXPECT_TRUE(dbl.messages.empty());
        // The double form must hand back the loads as they came, even when the stop falls in the
        // last poll, with most of the work done.
        EXPECT_EQ(dbl.rhs, system.rhs);
    }
}

TEST(SkylineSolver, EveryEquationPrescribedReturnsTheValues) {
    SmallSystem s{kFull3, {4, 1, 4, 2, 1, 4}, {1.5f, -2, 7}, {1, 1, 1}};
    std::vector<double> values = s.values;
    RunChannelRecorder recorder;
    ASSERT_EQ(ApplyPrescribedValuesDouble(values.data(), s.rhs.data(), s.codes.data(), s.diag.data(), 3,
                                          recorder, kSolverMessages),
              1);
    // With no free equation left, the matrix becomes the identity, diagonals 1 and the rest 0, so
    // the solve returns the prescribed values exactly.
    EXPECT_EQ(values, (std::vector<double>{1, 0, 1, 0, 0, 1}));
    ASSERT_EQ(SolveSkylineSymmetricDouble(values.data(), s.rhs.data(), s.codes.data(), s.diag.data(), 3,
                                          recorder, kSolverMessages),
              1);
    EXPECT_EQ(s.rhs, (std::vector<float>{1.5f, -2, 7}));
}

TEST(SkylineSolver, PrescribedEquationWithoutStorageTouchesNoOtherStorage) {
    // Node 1 and node 3 belong to no element (their columns are empty) but carry code 1, as a review may
    // leave them; nodes 2 and 4 form the system [[4, 1], [1, 3]].
    const std::vector<int32_t> diag = {-1, 0, 0, 3};
    const std::vector<int32_t> codes = {NODE_PRESCRIBED, NODE_FREE, NODE_PRESCRIBED, NODE_FREE};
    for (bool useDouble : {false, true}) {
        SCOPED_TRACE(useDouble ? "double" : "single");
        RunChannelRecorder recorder;
        // A guard term before the profile: a write to "column 0's diagonal" would land there.
        std::vector<double> storage = {-99, 4, 1, 0, 3};
        std::vector<float> rhs = {5, 1, 6, 2};
        int result;
        if (useDouble) {
            double* values = storage.data() + 1;
            ASSERT_EQ(ApplyPrescribedValuesDouble(values, rhs.data(), codes.data(), diag.data(), 4, recorder,
                                                  kSolverMessages),
                      1);
            result = SolveSkylineSymmetricDouble(values, rhs.data(), codes.data(), diag.data(), 4, recorder,
                                                 kSolverMessages);
        } else {
            std::vector<float> single(storage.begin(), storage.end());
            ApplyPrescribedValues(single.data() + 1, rhs.data(), codes.data(), diag.data(), 4);
            // Looked at before the solve, which may overwrite the profile: neither the guard nor
            // node 2's diagonal was taken for the diagonal of an empty column.
            EXPECT_EQ(single[0], -99.0f);
            EXPECT_EQ(single[1], 4.0f);
            result = SolveSkylineSymmetric(single.data() + 1, rhs.data(), codes.data(), diag.data(), 4,
                                           recorder, kSolverMessages);
            // Copied back so that the guard check below serves both precisions.
            storage.assign(single.begin(), single.end());
        }
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(recorder.Messages().empty());
        EXPECT_EQ(storage[0], -99.0);
        EXPECT_EQ(rhs[0], 5.0f);
        EXPECT_EQ(rhs[2], 6.0f);
        EXPECT_NEAR(rhs[1], 1.0 / 11.0, 1e-6);  // [[4, 1], [1, 3]] x = [1, 2]
        EXPECT_NEAR(rhs[3], 7.0 / 11.0, 1e-6);
    }
}

TEST(SkylineSolver, PrescribedValuesOnAnEmptySkylineStoreNothing) {
    // An empty vector's data() is null: a prescribed equation must not reach its "diagonal" through it.
    const std::vector<int32_t> diag = {0};
    const std::vector<int32_t> codes = {NODE_PRESCRIBED};
    std::vector<float> rhs = {2};
    RunChannelRecorder recorder;
    ApplyPrescribedValues(static_cast<float*>(nullptr), rhs.data(), codes.data(), diag.data(), 1);
    EXPECT_EQ(ApplyPrescribedValuesDouble(nullptr, rhs.data(), codes.data(), diag.data(), 1, recorder,
                                          kSolverMessages),
              1);
    EXPECT_EQ(rhs, std::vector<float>{2});
}

TEST(SkylineSolver, PrescribedValuesMoveToTheFreeRightHandSides) {
    // [[4, 1, 0], [1, 4, 2], [0, 2, 5]] with the middle value prescribed as 3.
    SmallSystem s{kFull3, {4, 1, 4, 0, 2, 5}, {1, 3, 2}, {NODE_FREE, NODE_PRESCRIBED, NODE_FREE}};
    std::vector<float> values(s.values.begin(), s.values.end());
    ApplyPrescribedValues(values.data(), s.rhs.data(), s.codes.data(), s.diag.data(), 3);
    // Both couplings are now zero and the prescribed diagonal is 1, which leaves three separate
    // equations: -2 / 4 = -0.5, 3 / 1 = 3 and -4 / 5 = -0.8.
    EXPECT_EQ(values, (std::vector<float>{4, 0, 1, 0, 0, 5}));
    EXPECT_EQ(s.rhs, (std::vector<float>{1 - 1 * 3, 3, 2 - 2 * 3}));
    RunChannelRecorder recorder;
    ASSERT_EQ(SolveSkylineSymmetric(values.data(), s.rhs.data(), s.codes.data(), s.diag.data(), 3, recorder,
                                    kSolverMessages),
              1);
    EXPECT_FLOAT_EQ(s.rhs[0], -0.5f);
    EXPECT_FLOAT_EQ(s.rhs[1], 3.0f);
    EXPECT_FLOAT_EQ(s.rhs[2], -0.8f);
}

}  // namespace
