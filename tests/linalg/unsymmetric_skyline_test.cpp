#include "linalg/unsymmetric_skyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "linalg/skyline.h"
#include "tests/linalg/dense_reference.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::linalg;
using vh::linalg::testing::DenseSolve;
using vh::linalg::testing::RelativeError;

namespace {

constexpr UnsymmetricSolverMessages kMessages{569, 550};

// An unsymmetric system in profile storage, with a dense copy to check it against.
struct ProfileSystem {
    int n = 0;
    std::vector<int32_t> diag, codes;
    std::vector<double> values;
    std::vector<float> load;

    int64_t Upper(int i, int j) const { return SkylineTermAddress(diag.data(), i, j); }
    int64_t Lower(int i, int j) const { return UnsymmetricLowerRows(diag.data(), n).Address(i, j); }
    double At(int i, int j) const {
        const int64_t p = i <= j ? Upper(i, j) : Lower(i, j);
        return p < 0 ? 0.0 : values[p];
    }
};

// A strip of 4-node elements `width` nodes wide and the given number of nodes long, numbered across the
// strip; element terms random on both sides of the diagonal, the diagonal dominant by rows and columns.
ProfileSystem MakeStrip(int width, int length, unsigned seed) {
    std::vector<ElementNodeSlots> elements;
    for (int r = 0; r + 1 < length; ++r) {
        for (int c = 0; c + 1 < width; ++c) {
            const int32_t a = r * width + c + 1;
            elements.push_back({a, a + 1, a + width + 1, a + width, 0, 0, 0, 0});
        }
    }
    ProfileSystem s;
    s.n = width * length;
    s.diag.resize(s.n);
    ComputeSkylineAddresses(elements.data(), static_cast<int>(elements.size()), s.n, s.diag.data());
    s.values.assign(UnsymmetricProfileSize(s.diag.data(), s.n), 0.0);
    s.codes.assign(s.n, NODE_FREE);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const ElementNodeSlots& e : elements) {
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                const int i = e[a] - 1, j = e[b] - 1;
                if (i != j) s.values[i < j ? s.Upper(i, j) : s.Lower(i, j)] += value(random);
            }
        }
    }
    for (int j = 0; j < s.n; ++j) {
        double sum = 0.5;
        for (int k = 0; k < s.n; ++k) {
            if (k != j) sum += std::fabs(s.At(j, k)) + std::fabs(s.At(k, j));
        }
        s.values[s.Upper(j, j)] = j % 4 == 1 ? -sum : sum;
        s.load.push_back(static_cast<float>(value(random) * 10));
    }
    return s;
}

// The dense system of the equations whose code is not 9, prescribed values taken out: x of the
// prescribed equations is their load, the others solve their rows less the prescribed columns.
std::vector<double> Reference(const ProfileSystem& s) {
    std::vector<int> unknowns;
    for (int i = 0; i < s.n; ++i) {
        if (s.codes[i] == NODE_FREE) unknowns.push_back(i);
    }
    const std::size_t m = unknowns.size();
    std::vector<double> a(m * m), b(m);
    for (std::size_t r = 0; r < m; ++r) {
        b[r] = s.load[unknowns[r]];
        for (int j = 0; j < s.n; ++j) {
            if (s.codes[j] == NODE_PRESCRIBED) b[r] -= s.At(unknowns[r], j) * s.load[j];
        }
        for (std::size_t c = 0; c < m; ++c) a[r * m + c] = s.At(unknowns[r], unknowns[c]);
    }
    const std::vector<double> solved = DenseSolve(a, b);
    std::vector<double> x(s.load.begin(), s.load.end());
    for (std::size_t r = 0; r < m; ++r) x[unknowns[r]] = solved[r];
    return x;
}

TEST(UnsymmetricProfile, LowerTermsFollowTheUpperProfileRowByRow) {
    // Column 1 reaches row 0, column 2 rows 0 and 1: 6 upper terms, 3 lower.
    const int32_t full[] = {0, 2, 5};
    EXPECT_EQ(UnsymmetricProfileSize(full, 3), 9);
    const UnsymmetricLowerRows fullRows(full, 3);
    EXPECT_EQ(fullRows.ProfileSize(), 9);
    EXPECT_EQ(fullRows.Address(1, 0), 6);
    EXPECT_EQ(fullRows.Address(2, 0), 7);
    EXPECT_EQ(fullRows.Address(2, 1), 8);
    // Column 1 holds only its diagonal, column 2 reaches row 1.
    const int32_t gap[] = {0, 1, 3};
    EXPECT_EQ(UnsymmetricProfileSize(gap, 3), 5);
    const UnsymmetricLowerRows gapRows(gap, 3);
    EXPECT_EQ(gapRows.Address(1, 0), -1);
    EXPECT_EQ(gapRows.Address(2, 0), -1);
    EXPECT_EQ(gapRows.Address(2, 1), 4);
    // Equation 2 of 5 lies in no element and owns no storage, though columns 3 and 4 reach past it. Taken
    // as owning a row of no terms, it would set row 3 back by one, over the last term of row 1, and the
    // matrix would run past its end.
    const int32_t hole[] = {0, 2, 2, 5, 8};
    const UnsymmetricLowerRows holeRows(hole, 5);
    EXPECT_EQ(UnsymmetricProfileSize(hole, 5), 14);
    EXPECT_EQ(holeRows.ProfileSize(), 14);
    const int64_t expected[5][5] = {
        {-1, -1, -1, -1, -1}, {9, -1, -1, -1, -1},  {-1, -1, -1, -1, -1},
        {-1, 10, 11, -1, -1}, {-1, -1, 12, 13, -1},
    };
    for (int r = 1; r < 5; ++r) {
        for (int c = 0; c < r; ++c) EXPECT_EQ(holeRows.Address(r, c), expected[r][c]) << r << ", " << c;
    }
    // No couplings: the lower part is empty.
    const int32_t diagonalOnly[] = {0, 1, 2, 3};
    EXPECT_EQ(UnsymmetricProfileSize(diagonalOnly, 4), 4);
    EXPECT_EQ(UnsymmetricProfileSize(diagonalOnly, 0), 0);
}

TEST(UnsymmetricProfile, SolvesRandomDominantSystemsAsDenseEliminationDoes) {
    struct Case {
        std::string name;
        int width, length;
        bool someUnused;
    };
    const Case cases[] = {
        {"two elements", 3, 2, false},
        {"a long strip", 4, 60, false},
        {"a wide strip, equations out of use", 25, 12, true},
    };
    for (const Case& c : cases) {
        ProfileSystem s = MakeStrip(c.width, c.length, 7);
        if (c.someUnused) {
            for (int i = 3; i < s.n; i += 7) s.codes[i] = NODE_UNUSED;
        }
        const std::vector<double> reference = Reference(s);
        std::vector<float> single(s.values.begin(), s.values.end());
        for (const bool inDouble : {true, false}) {
            SCOPED_TRACE(c.name + (inDouble ? " (double)" : " (single)"));
            std::vector<float> x = s.load;
            RunChannelRecorder monitor;
            const int solved = inDouble
                                   ? SolveSkylineUnsymmetricBanded(s.values.data(), x.data(), s.codes.data(),
                                                                   s.diag.data(), s.n, monitor, kMessages)
                                   : SolveProfileUnsymmetric(single.data(), x.data(), s.codes.data(),
                                                             s.diag.data(), s.n, monitor, kMessages);
            ASSERT_EQ(solved, 1);
            EXPECT_TRUE(monitor.Messages().empty());
            // The solution comes back in single precision; a single matrix is rounded as well.
            const std::vector<double> result(x.begin(), x.end());
            EXPECT_LE(RelativeError(result, reference), inDouble ? 1e-6 : 1e-5);
            for (int i = 0; i < s.n; ++i) {
                if (s.codes[i] == NODE_UNUSED) {
                    EXPECT_EQ(x[i], s.load[i]) << i;
                }
            }
        }
    }
}

TEST(UnsymmetricProfile, PrescribedEquationsGetTheirValueExactlyAndCoupleNoMore) {
    ProfileSystem s = MakeStrip(5, 8, 11);
    for (const int i : {0, 6, 7, 22, 39}) s.codes[i] = NODE_PRESCRIBED;
    for (const int i : {12, 30}) s.codes[i] = NODE_UNUSED;
    const std::vector<double> reference = Reference(s);
    const ProfileSystem original = s;
    const std::vector<float> singleBefore(s.values.begin(), s.values.end());

    std::vector<float> x = s.load;
    RunChannelRecorder monitor;
    ASSERT_EQ(ApplyPrescribedValuesUnsymmetric(s.values.data(), x.data(), s.codes.data(), s.diag.data(), s.n,
                                               monitor, kMessages),
              1);
    for (int i = 0; i < s.n; ++i) {
        for (int j = 0; j < s.n; ++j) {
            const bool inUse = original.codes[i] != NODE_UNUSED && original.codes[j] != NODE_UNUSED;
            const bool prescribed =
                original.codes[i] == NODE_PRESCRIBED || original.codes[j] == NODE_PRESCRIBED;
            const double expected = !inUse || !prescribed ? original.At(i, j) : (i == j ? 1.0 : 0.0);
            EXPECT_EQ(s.At(i, j), expected) << i << ", " << j;
        }
    }
    // The single-precision matrix takes the same steps.
    std::vector<float> single = singleBefore, singleLoad = original.load;
    ASSERT_EQ(ApplyPrescribedValuesProfile(single.data(), singleLoad.data(), s.codes.data(), s.diag.data(),
                                           s.n, monitor, kMessages),
              1);
    for (std::size_t p = 0; p < single.size(); ++p)
        EXPECT_EQ(single[p], static_cast<float>(s.values[p])) << p;
    for (int i = 0; i < s.n; ++i) EXPECT_NEAR(singleLoad[i], x[i], 1e-5 * (1 + std::fabs(x[i]))) << i;

    ASSERT_EQ(SolveSkylineUnsymmetricBanded(s.values.data(), x.data(), s.codes.data(), s.diag.data(), s.n,
                                            monitor, kMessages),
              1);
    const std::vector<double> result(x.begin(), x.end());
    EXPECT_LE(RelativeError(result, reference), 1e-6);
    for (int i = 0; i < s.n; ++i) {
        if (s.codes[i] != NODE_FREE) {
            EXPECT_EQ(x[i], original.load[i]) << i;
        }
    }
    EXPECT_TRUE(monitor.Messages().empty());
}

// [[1, 1, 0], [1, 1, 0], [0, 0, 1]] and variations, each with every coupling in the profile.
ProfileSystem SmallSystem(std::vector<double> dense, std::vector<int32_t> diag) {
    ProfileSystem s;
    s.n = static_cast<int>(diag.size());
    s.diag = std::move(diag);
    s.codes.assign(s.n, NODE_FREE);
    s.values.assign(UnsymmetricProfileSize(s.diag.data(), s.n), 0.0);
    for (int i = 0; i < s.n; ++i) {
        for (int j = 0; j < s.n; ++j) {
            const int64_t p = i <= j ? s.Upper(i, j) : s.Lower(i, j);
            if (p >= 0) s.values[p] = dense[i * s.n + j];
        }
        s.load.push_back(static_cast<float>(i + 1));
    }
    return s;
}

TEST(UnsymmetricProfile, RefusesAnUnusablePivotAndLeavesTheLoad) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        ProfileSystem system;
    };
    ProfileSystem withoutStorage = SmallSystem({2, 1, 0, 1, 2, 0, 0, 0, 3}, {0, 2, 2});
    Case cases[] = {
        // Equation 2 has no coupling to equation 0 and a zero diagonal.
        {"zero diagonal of an uncoupled row", SmallSystem({2, 1, 0, 1, 2, 1, 0, 1, 0}, {0, 2, 4})},
        {"a pivot that reduces to zero", SmallSystem({1, 1, 0, 1, 1, 0, 0, 0, 1}, {0, 2, 3})},
        {"a diagonal that is not a number", SmallSystem({2, 1, 0, 1, nan, 0, 0, 0, 1}, {0, 2, 3})},
        {"a diagonal at the threshold", SmallSystem({2, 1, 0, 1, 1e-20, 0, 0, 0, 1}, {0, 2, 3})},
        // Equation 2 lies in no element: its column has no storage.
        {"a free equation without storage", withoutStorage},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileSystem& s = c.system;
        std::vector<float> x = s.load;
        RunChannelRecorder monitor;
        EXPECT_EQ(SolveSkylineUnsymmetricBanded(s.values.data(), x.data(), s.codes.data(), s.diag.data(), s.n,
                                                monitor, kMessages),
                  0);
        EXPECT_EQ(monitor.Messages(), std::vector<int>{569});
        EXPECT_EQ(x, s.load);
    }
    // Out of use, the equation without storage is no obstacle.
    withoutStorage.codes[2] = NODE_UNUSED;
    std::vector<float> x = withoutStorage.load;
    RunChannelRecorder monitor;
    EXPECT_EQ(
        SolveSkylineUnsymmetricBanded(withoutStorage.values.data(), x.data(), withoutStorage.codes.data(),
                                      withoutStorage.diag.data(), 3, monitor, kMessages),
        1);
    EXPECT_EQ(x, (std::vector<float>{0, 1, 3}));
}

TEST(UnsymmetricProfile, SmallSystemsAndAStop) {
    RunChannelRecorder monitor;
    EXPECT_EQ(SolveSkylineUnsymmetricBanded(nullptr, nullptr, nullptr, nullptr, 0, monitor, kMessages), 1);

    // A single equation is divided by its diagonal without the threshold; by zero it has no solution.
    const int32_t one[] = {0};
    const int32_t free[] = {NODE_FREE};
    const double tiny[] = {1e-25}, zero[] = {0.0};
    float x = 2.0f;
    EXPECT_EQ(SolveSkylineUnsymmetricBanded(tiny, &x, free, one, 1, monitor, kMessages), 1);
    EXPECT_FLOAT_EQ(x, 2e25f);
    x = 2.0f;
    EXPECT_EQ(SolveSkylineUnsymmetricBanded(zero, &x, free, one, 1, monitor, kMessages), 0);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(monitor.Messages(), std::vector<int>{569});

    ProfileSystem s = MakeStrip(3, 5, 2);
    std::vector<float> load = s.load;
    RunChannelRecorder stopped;
    stopped.StopAtPoll(2);
    EXPECT_EQ(SolveSkylineUnsymmetricBanded(s.values.data(), load.data(), s.codes.data(), s.diag.data(), s.n,
                                            stopped, kMessages),
              0);
    EXPECT_TRUE(stopped.Messages().empty());
    EXPECT_EQ(load, s.load);
}

// Steady advection with diffusion along a line of 2-node elements, the ends held at 0 and 1. Row k of the
// Galerkin equations is (-1 - P/2) u(k-1) + 2 u(k) + (-1 + P/2) u(k+1) = 0 for the cell Peclet number P,
// whose solution is u(k) = (r^k - 1) / (r^N - 1) with r = (1 + P/2) / (1 - P/2): smooth below P = 2,
// alternating in sign above it.
TEST(UnsymmetricProfile, AnAdvectionDiffusionLineHasItsClosedFormSolution) {
    constexpr int kElements = 20;
    for (const double peclet : {0.5, 5.0}) {
        SCOPED_TRACE(peclet);
        // Nodes along the line are 1 .. 11 and 13 .. 22; node 12 lies in no element.
        std::vector<int32_t> lineNode;
        for (int node = 1; node <= kElements + 2; ++node) {
            if (node != 12) lineNode.push_back(node);
        }
        std::vector<ElementNodeSlots> elements;
        for (int k = 0; k < kElements; ++k)
            elements.push_back({lineNode[k], lineNode[k + 1], 0, 0, 0, 0, 0, 0});
        ProfileSystem s;
        s.n = kElements + 2;
        s.diag.resize(s.n);
        ComputeSkylineAddresses(elements.data(), kElements, s.n, s.diag.data());
        s.values.assign(UnsymmetricProfileSize(s.diag.data(), s.n), 0.0);
        // Diffusion D / h = 1 and advection v / 2 = P / 2 per element.
        const double k[2][2] = {{1 - peclet / 2, -1 + peclet / 2}, {-1 - peclet / 2, 1 + peclet / 2}};
        for (const ElementNodeSlots& e : elements) {
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    const int i = e[a] - 1, j = e[b] - 1;
                    s.values[i <= j ? s.Upper(i, j) : s.Lower(i, j)] += k[a][b];
                }
            }
        }
        s.codes.assign(s.n, NODE_FREE);
        s.load.assign(s.n, 0.0f);
        s.codes[11] = NODE_UNUSED;
        s.load[11] = 7.0f;
        s.codes[0] = s.codes[s.n - 1] = NODE_PRESCRIBED;
        s.load[s.n - 1] = 1.0f;

        RunChannelRecorder monitor;
        ASSERT_EQ(ApplyPrescribedValuesUnsymmetric(s.values.data(), s.load.data(), s.codes.data(),
                                                   s.diag.data(), s.n, monitor, kMessages),
                  1);
        ASSERT_EQ(SolveSkylineUnsymmetricBanded(s.values.data(), s.load.data(), s.codes.data(), s.diag.data(),
                                                s.n, monitor, kMessages),
                  1);
        const double r = (1 + peclet / 2) / (1 - peclet / 2);
        for (int k = 0; k <= kElements; ++k) {
            const double exact = (std::pow(r, k) - 1) / (std::pow(r, kElements) - 1);
            EXPECT_NEAR(s.load[lineNode[k] - 1], exact, 1e-6) << "node " << lineNode[k];
        }
        EXPECT_EQ(s.load[11], 7.0f);
    }
}

}  // namespace
