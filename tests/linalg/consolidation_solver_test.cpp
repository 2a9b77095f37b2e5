/*
 * Checks the symmetric and unsymmetric consolidation solvers on small full-profile systems:
 * against dense elimination, at the edge of their pivot threshold, and in the messages sent when a
 * pivot fails. A dense row-major matrix goes through FullProfile into skyline storage,
 * SolveConsolidation picks the solver by the profile's symmetric flag and solves on a copy of the
 * load, and a fresh RunChannelRecorder collects the messages. A consolidation solver returns 1
 * when it has solved; a refusal returns 0 and must leave the load untouched. The last test calls
 * EveryDiagonalPositive directly on hand-made diagonal addresses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "linalg/skyline.h"
#include "linalg/unsymmetric_skyline.h"
#include "tests/linalg/dense_reference.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::linalg;
using vh::linalg::testing::DenseSolve;
using vh::linalg::testing::RelativeError;

namespace {

// The stress product's ids: zero diagonal, out of memory, zero diagonal of the first equation.
constexpr UnsymmetricSolverMessages kConsolidationMessages{2275, 2215, 2274};

// A full profile of n equations (every column reaches row 0), symmetric or not, from a dense row-major
// matrix; the load is 1, 2, 3, ...
struct ConsolidationProfile {
    int n = 0;
    bool symmetric = false;
    // Both have one entry per equation: diag[j] is the address in values of equation j's diagonal,
    // and codes[j] tells whether the equation is in use.
    std::vector<int32_t> diag, codes;
    std::vector<double> values;
    std::vector<float> load;
};

ConsolidationProfile FullProfile(const std::vector<double>& dense, bool symmetric) {
    ConsolidationProfile p;
    // Rounded to the nearest integer, so that a root a hair under a whole number does not lose an
    // equation: 9 terms give n = 3.
    p.n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(dense.size()))));
    p.symmetric = symmetric;
    // Column j stores j + 1 terms from row 0 down to its diagonal, so the diagonal closes a run of
    // 1 + 2 + ... + (j + 1) terms: addresses 0, 2, 5, 9 for j = 0 to 3.
    for (int j = 0; j < p.n; ++j) p.diag.push_back((j + 1) * (j + 2) / 2 - 1);
    p.codes.assign(p.n, NODE_FREE);
    const UnsymmetricLowerRows lower(p.diag.data(), p.n);
    p.values.assign(symmetric ? SkylineProfileSize(p.diag.data(), p.n) : lower.ProfileSize(), 0.0);
    for (int i = 0; i < p.n; ++i) {
        for (int j = 0; j < p.n; ++j) {
            // A symmetric profile drops the terms below the diagonal. A symmetric case must
            // therefore pass a matrix that mirrors itself, or the dense reference would solve
            // other equations than the solver.
            if (i <= j) p.values[SkylineTermAddress(p.diag.data(), i, j)] = dense[i * p.n + j];
            if (i > j && !symmetric) p.values[lower.Address(i, j)] = dense[i * p.n + j];
        }
        p.load.push_back(static_cast<float>(i + 1));
    }
    return p;
}

int SolveConsolidation(const ConsolidationProfile& p, std::vector<float>& x, RunChannelRecorder& monitor) {
    // The solver writes its answer over x. Working on a copy keeps p.load as the right-hand side
    // for the reference and for the check that a refusal changed nothing.
    x = p.load;
    return p.symmetric
               ? SolveSkylineSymmetricConsolidation(p.values.data(), x.data(), p.codes.data(), p.diag.data(),
                                                    p.n, monitor, kConsolidationMessages)
               : SolveSkylineUnsymmetricConsolidation(p.values.data(), x.data(), p.codes.data(),
                                                      p.diag.data(), p.n, monitor, kConsolidationMessages);
}

// The coupled equations of a consolidation step: displacements with a positive stiffness, pore pressures
// with a negative storage, coupled both ways; symmetric as the finite elements give them, or with the
// flow rows scaled as an unsymmetric form keeps them. Neither is positive definite, and the pressure
// terms are many orders of magnitude below the stiffness.
std::vector<double> CoupledSystem(int displacements, int pressures, bool symmetric, unsigned seed) {
    const int n = displacements + pressures;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> a(n * n, 0.0);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const bool flow = i >= displacements && j >= displacements;
            // Three magnitudes by block: up to 1e6 between displacements, up to 1 for the
            // coupling, and up to 1e-9 between pressures.
            const double scale = flow ? 1e-9 : (i < displacements && j < displacements ? 1e6 : 1.0);
            a[i * n + j] = a[j * n + i] = value(random) * scale;
            // Each term below the diagonal gets its own factor between 1 and 2. The factor is a
            // further draw, so the same seed gives the two forms different numbers and not just a
            // scaled copy.
            if (!symmetric) a[j * n + i] *= 1.5 + value(random) * 0.5;
        }
    }
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = 0; j < n; ++j) {
            if (j != i) sum += std::fabs(a[i * n + j]) + std::fabs(a[j * n + i]);
        }
        // The magnitude exceeds the sum of the other terms in both the row and the column, so the
        // matrix is not singular and elimination needs no row exchanges. The sign alone makes it
        // indefinite. With one displacement and one symmetric coupling c to one pressure, the
        // diagonals are 2|c| + 1e6 and -(2|c| + 1e-8).
        a[i * n + i] = i < displacements ? sum + 1e6 : -(sum + 1e-8);
    }
    return a;
}

TEST(ConsolidationSolvers, SolveIndefiniteCoupledSystemsAsDenseEliminationDoes) {
    for (const bool symmetric : {true, false}) {
        for (const auto& [displacements, pressures] : {std::pair{1, 1}, std::pair{6, 3}, std::pair{24, 12}}) {
            SCOPED_TRACE((symmetric ? "symmetric " : "unsymmetric ") + std::to_string(displacements) + " + " +
                         std::to_string(pressures));
            const std::vector<double> dense = CoupledSystem(displacements, pressures, symmetric, 3);
            const ConsolidationProfile p = FullProfile(dense, symmetric);
            std::vector<float> x;
            RunChannelRecorder monitor;
            ASSERT_EQ(SolveConsolidation(p, x, monitor), 1);
            EXPECT_TRUE(monitor.Messages().empty());
            const std::vector<double> reference =
                DenseSolve(dense, std::vector<double>(p.load.begin(), p.load.end()));
            // The answer comes back in single precision.
            EXPECT_LT(RelativeError(std::vector<double>(x.begin(), x.end()), reference), 1e-6);
        }
    }
}

// Pivots are held to 1e-28, far below the other solvers' 1e-20: a diagonal of 1e-25 is a pivot here.
TEST(ConsolidationSolvers, TakePivotsDownToTheirOwnThreshold) {
    for (const bool symmetric : {true, false}) {
        SCOPED_TRACE(symmetric ? "symmetric" : "unsymmetric");
        // Both signs are tried because the threshold is on the magnitude. The load of equation 1
        // is 2, so the answer is 2e25 or -2e25, which still fits in single precision.
        for (const double small : {1e-25, -1e-25}) {
            const ConsolidationProfile p = FullProfile({2, 0, 0, 0, small, 0, 0, 0, 4}, symmetric);
            std::vector<float> x;
            RunChannelRecorder monitor;
            ASSERT_EQ(SolveConsolidation(p, x, monitor), 1);
            EXPECT_FLOAT_EQ(x[1], static_cast<float>(2 / small));
        }
        // A diagonal of exactly 1e-28 is refused: a pivot must lie above the threshold, not on it.
        const ConsolidationProfile atThreshold = FullProfile({2, 0, 0, 0, 1e-28, 0, 0, 0, 4}, symmetric);
        std::vector<float> x;
        RunChannelRecorder monitor;
        EXPECT_EQ(SolveConsolidation(atThreshold, x, monitor), 0);
        EXPECT_EQ(x, atThreshold.load);
    }
    // The same 1e-25 that was solved above must be refused by the banded solver, which pins the
    // difference between the two thresholds.
    const ConsolidationProfile banded = FullProfile({2, 0, 0, 0, 1e-25, 0, 0, 0, 4}, false);
    std::vector<float> x = banded.load;
    RunChannelRecorder monitor;
    EXPECT_EQ(SolveSkylineUnsymmetricBanded(banded.values.data(), x.data(), banded.codes.data(),
                                            banded.diag.data(), 3, monitor, kConsolidationMessages),
              0);
}

// How a failing pivot is told: the equation counted from 0 and its value after the message, except where
// the first equation has its own message or a row is found while an earlier pivot is worked.
TEST(ConsolidationSolvers, NameTheEquationAndValueOfAPivotThatFails) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        bool symmetric;
        std::vector<double> dense;
        std::vector<int32_t> codes;
        int message;
        std::set<std::string> texts;  // any of these
    };
    const std::vector<int32_t> free3(3, NODE_FREE);
    // The pivots reduced to zero look sound as assembled: 1 - 1 * 1 / 1 = 0 in the symmetric case
    // and 2 - 1 * 4 / 2 = 0 in the unsymmetric one. Either equation may be named there, so two
    // texts are accepted. With the first equation out of use, a zero in the next one gets the
    // general message 2275, not 2274.
    const Case cases[] = {
        {"symmetric: the first equation's diagonal", true, {0, 1, 0, 1, 2, 0, 0, 0, 3}, free3, 2274, {""}},
        {"symmetric: a later diagonal as assembled",
         true,
         {2, 1, 0, 1, 2, 0, 0, 0, -0.5e-28},
         free3,
         2275,
         {"at equation no. 2, value= -0.000000 ."}},
        {"symmetric: the first equation out of use",
         true,
         {3, 1, 0, 1, 0, 0, 0, 0, 3},
         {NODE_UNUSED, NODE_FREE, NODE_FREE},
         2275,
         {"at equation no. 1, value= 0.000000 ."}},
        {"symmetric: a pivot reduced to zero",
         true,
         {1, 1, 0, 1, 1, 0, 0, 0, 3},
         free3,
         2275,
         {"at equation no. 0, value= 0.000000 .", "at equation no. 1, value= 0.000000 ."}},
        {"symmetric: a lone equation",
         true,
         {5, 0, 0, 0, 1e-30, 0, 0, 0, 5},
         {NODE_UNUSED, NODE_FREE, NODE_UNUSED},
         2275,
         {"at equation no. 1, value= 0.000000 ."}},
        {"unsymmetric: the first equation's diagonal",
         false,
         {0, 1, 0, 1, 2, 0, 0, 0, 3},
         free3,
         2275,
         {"at equation no. 0, value= 0.000000 ."}},
        {"unsymmetric: a later diagonal as assembled",
         false,
         {2, 1, 0, 1, 2, 0, 0, 0, nan},
         free3,
         2275,
         {""}},
        {"unsymmetric: a pivot reduced to zero",
         false,
         {2, 4, 0, 1, 2, 0, 0, 0, 3},
         free3,
         2275,
         {"at equation no. 0, value= 0.000000 .", "at equation no. 1, value= 0.000000 ."}},
        {"unsymmetric: a lone equation is divided whatever it is",
         false,
         {5, 0, 0, 0, 1e-30, 0, 0, 0, 5},
         {NODE_UNUSED, NODE_FREE, NODE_UNUSED},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsolidationProfile p = FullProfile(c.dense, c.symmetric);
        p.codes = c.codes;
        std::vector<float> x;
        RunChannelRecorder monitor;
        const int result = SolveConsolidation(p, x, monitor);
        // Message 0 marks the case that must be solved: the lone unsymmetric equation is divided
        // by 1e-30 without a threshold check.
        if (c.message == 0) {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(monitor.Messages().empty());
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(x, p.load);
        // Stops the test unless exactly one message came, before the first text is read below.
        ASSERT_EQ(monitor.Messages(), std::vector<int>{c.message});
        EXPECT_TRUE(c.texts.count(monitor.Texts()[0]) == 1) << monitor.Texts()[0];
    }
}

TEST(EveryDiagonalPositive, HoldsOnlyWhenEveryEquationInUseHasAPositiveDiagonal) {
    // Comparisons with NaN are false, so this case fails a check that only looks for diagonals at
    // or below zero.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        std::vector<double> diagonals;
        std::vector<int32_t> diag;
        std::vector<int32_t> codes;
        bool positive;
    };
    // Diagonal addresses 0, 2, 5: the terms between them are couplings, which do not count.
    const std::vector<int32_t> three{0, 2, 5};
    const std::vector<int32_t> free3(3, NODE_FREE);
    const Case cases[] = {
        {"all positive", {1, 2, 3}, three, free3, true},
        {"a zero", {1, 0, 3}, three, free3, false},
        {"a negative", {1, 2, -3}, three, free3, false},
        {"not a number", {nan, 2, 3}, three, free3, false},
        {"a zero out of use", {1, 0, 3}, three, {NODE_FREE, NODE_UNUSED, NODE_PRESCRIBED}, true},
        // Equation 1 lies in no element: its column has no storage and no diagonal of its own.
        {"an equation without storage", {1, 1, 3}, {0, 0, 2}, free3, false},
        {"no equations", {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The couplings are filled with -7, so a function that looked at them would wrongly report
        // the all-positive case. The size is chosen apart for no equations, as back() may not be
        // called on an empty vector.
        std::vector<double> values(c.diag.empty() ? 0 : c.diag.back() + 1, -7.0);
        // In the case without storage, equations 0 and 1 share address 0 and both write 1 there.
        // The value found is positive, so the expected false can only come from comparing the
        // addresses.
        for (std::size_t j = 0; j < c.diag.size(); ++j) values[c.diag[j]] = c.diagonals[j];
        EXPECT_EQ(EveryDiagonalPositive(values.data(), c.codes.data(), c.diag.data(),
                                        static_cast<int>(c.codes.size())),
                  c.positive);
    }
}

}  // namespace
