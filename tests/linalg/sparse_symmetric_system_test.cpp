#include "linalg/sparse_symmetric_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "linalg/skyline.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::linalg;

namespace {

using Prescribed = SparseSymmetricSystem::Prescribed;

// 2 x 1 quadrilaterals, nodes 1-3 along the bottom and 4-6 along the top; node 7 belongs to no element.
//   4---5---6
//   |   |   |
//   1---2---3
const std::vector<ElementNodeSlots> kTwoQuads = {{1, 2, 5, 4, 0, 0, 0, 0}, {2, 3, 6, 5, 0, 0, 0, 0}};

SparseSymmetricSystem TwoQuads() {
    SparseSymmetricSystem system;
    EXPECT_TRUE(system.LayOut(kTwoQuads.data()->data(), sizeof(ElementNodeSlots), 2, 7));
    // The Laplacian of each unit square, nodes counter-clockwise.
    const double k[4][4] = {{4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
    for (const ElementNodeSlots& e : kTwoQuads) {
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                if (e[a] <= e[b]) system.Values()[system.Position(e[a] - 1, e[b] - 1)] += k[a][b] / 6;
            }
        }
    }
    return system;
}

TEST(SparseSymmetricSystem, LayOutHoldsEveryPairThatSharesAnElement) {
    // A third element with a node number beyond the mesh, whose other nodes still count.
    std::vector<ElementNodeSlots> elements = kTwoQuads;
    elements.push_back({3, 6, 99, 0, 0, 0, 0, 0});
    SparseSymmetricSystem system;
    ASSERT_TRUE(system.LayOut(elements.data()->data(), sizeof(ElementNodeSlots), 3, 7));
    const bool coupled[7][7] = {
        {1, 1, 0, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 0}, {0, 1, 1, 0, 1, 1, 0}, {1, 1, 0, 1, 1, 0, 0},
        {1, 1, 1, 1, 1, 1, 0}, {0, 1, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0},
    };
    int terms = 0;
    for (int j = 0; j < 7; ++j) {
        for (int i = 0; i <= j; ++i) {
            EXPECT_EQ(system.Position(i, j) >= 0, coupled[i][j]) << i << ", " << j;
            terms += coupled[i][j];
        }
    }
    EXPECT_EQ(static_cast<int>(system.TermCount()), terms);
    EXPECT_EQ(system.Position(3, 2), -1);  // below the diagonal
}

TEST(SparseSymmetricSystem, LayOutRefusesAMalformedTriangle) {
    struct Case {
        std::string name;
        int n;
        std::vector<int32_t> start, rows;
    };
    const Case cases[] = {
        {"starts short", 2, {0, 1}, {0}},
        {"row below the diagonal", 2, {0, 1, 2}, {0, 1 + 1}},
        {"rows out of order", 2, {0, 1, 3}, {0, 1, 0}},
        {"a row given twice", 2, {0, 1, 3}, {0, 1, 1}},
        {"negative row", 2, {0, 1, 2}, {0, -1}},
        {"count beyond the rows", 2, {0, 1, 3}, {0, 1}},
    };
    for (const Case& c : cases) {
        SparseSymmetricSystem system;
        EXPECT_FALSE(system.LayOut(c.n, c.start, c.rows)) << c.name;
        EXPECT_EQ(system.EquationCount(), 0) << c.name;
    }
    SparseSymmetricSystem good;
    EXPECT_TRUE(good.LayOut(2, {0, 1, 3}, {0, 0, 1}));
}

// Heads 1 on the left side (nodes 1 and 4) and 0 on the right (nodes 3 and 6): the middle nodes take 0.5.
TEST(SparseSymmetricSystem, PrescribedValuesAreImposedInDouble) {
    RunChannelRecorder recorder;
    SparseSymmetricSystem system = TwoQuads();
    const std::vector<int32_t> codes = {1, 0, 1, 1, 0, 1, NODE_UNUSED};
    std::vector<double> x = {1, 0, 0, 1, 0, 0, 42};
    ASSERT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 1);
    EXPECT_TRUE(recorder.Messages().empty());
    const std::vector<double> expected = {1, 0.5, 0, 1, 0.5, 0, 42};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(x[i], expected[i], 1e-15) << i;
}

TEST(SparseSymmetricSystem, TheFactorIsReusedOnlyForTheSameMatrixAndCodes) {
    RunChannelRecorder recorder;
    SparseSymmetricSystem system = TwoQuads();
    std::vector<int32_t> codes = {1, 0, 0, 1, 0, 0, NODE_UNUSED};
    auto solve = [&](std::vector<double> x) {
        EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 1);
        return x;
    };
    // Unit inflow at node 3 against head 0 on the left.
    const std::vector<double> first = solve({0, 0, 1, 0, 0, 0, 0});
    EXPECT_FALSE(system.ReusedFactor());
    const std::vector<double> again = solve({0, 0, 1, 0, 0, 0, 0});
    EXPECT_TRUE(system.ReusedFactor());
    EXPECT_EQ(again, first);
    // A released factor gives its memory back; the next solution factorises anew and agrees.
    const std::size_t held = system.Bytes();
    system.ReleaseFactor();
    EXPECT_LT(system.Bytes(), held);
    EXPECT_EQ(solve({0, 0, 1, 0, 0, 0, 0}), first);
    EXPECT_FALSE(system.ReusedFactor());
    // Other loads and other prescribed values need no new factor.
    const std::vector<double> doubled = solve({5, 0, 2, 5, 0, 0, 0});
    EXPECT_TRUE(system.ReusedFactor());
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(doubled[i], 5 + 2 * first[i], 1e-12) << i;

    system.Values()[system.Position(2, 5)] *= 2;
    solve({0, 0, 1, 0, 0, 0, 0});
    EXPECT_FALSE(system.ReusedFactor());
    solve({0, 0, 1, 0, 0, 0, 0});
    EXPECT_TRUE(system.ReusedFactor());
    codes[2] = NODE_PRESCRIBED;
    solve({0, 0, 1, 0, 0, 0, 0});
    EXPECT_FALSE(system.ReusedFactor());

    // A factorisation that failed leaves nothing to reuse: the same matrix fails again.
    system.Values()[system.Position(4, 4)] = -1;
    std::vector<double> x(7, 0.0);
    EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 0);
    EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 0);
    EXPECT_EQ(recorder.Messages(), (std::vector<int>{kMsgPivotFailed, kMsgPivotFailed}));
}

// An ordering begun ahead of the assembly gives the solution an ordering begun at the solution gives; one
// begun for other codes is replaced, and one never waited for by a solution ends with its system.
TEST(SparseSymmetricSystem, AnOrderingBegunAheadServesTheSolutionOfItsCodesOnly) {
    RunChannelRecorder recorder;
    const std::vector<int32_t> codes = {1, 0, 0, 1, 0, 0, NODE_UNUSED};
    const std::vector<int32_t> otherCodes = {1, 0, 1, 1, 0, 0, NODE_UNUSED};
    const std::vector<double> loads = {0, 0, 1, 0, 0, 0, 0};
    SparseSymmetricSystem plain = TwoQuads();
    std::vector<double> expected = loads;
    ASSERT_EQ(plain.Solve(expected.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 1);

    for (const std::vector<int32_t>* begunFor : {&codes, &otherCodes}) {
        SparseSymmetricSystem system;
        system.LayOut(kTwoQuads.data()->data(), sizeof(ElementNodeSlots), 2, 7);
        system.BeginAnalysis(begunFor->data(), Prescribed::kImposed);
        // The values are assembled while the ordering goes on.
        system = TwoQuads();
        system.BeginAnalysis(begunFor->data(), Prescribed::kImposed);
        std::vector<double> x = loads;
        ASSERT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 1);
        EXPECT_EQ(x, expected);
        // Begun again for the codes of the factor, it is that factor's: the next solution reuses it.
        system.BeginAnalysis(codes.data(), Prescribed::kImposed);
        x = loads;
        ASSERT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 1);
        EXPECT_TRUE(system.ReusedFactor());
        EXPECT_EQ(x, expected);
    }
    SparseSymmetricSystem left = TwoQuads();
    left.BeginAnalysis(codes.data(), Prescribed::kImposed);
    EXPECT_TRUE(recorder.Messages().empty());
}

// The equation named is the one in the mesh's numbering, whatever order the factorisation took.
TEST(SparseSymmetricSystem, AFailedPivotNamesItsEquation) {
    struct Case {
        std::string name;
        int row, column;
        double value;
        int message;
        std::vector<int> equations;  // any of these
    };
    const Case cases[] = {
        {"first diagonal negative", 0, 0, -1, kMsgFirstPivotFailed, {0}},
        {"later diagonal zero", 4, 4, 0, kMsgPivotFailed, {4}},
        // Nodes 3 and 6 coupled more strongly than their diagonals allow: no single diagonal is wrong.
        {"indefinite pair", 2, 5, -3, kMsgPivotFailed, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunChannelRecorder recorder;
        SparseSymmetricSystem system = TwoQuads();
        system.Values()[system.Position(c.row, c.column)] = c.value;
        const std::vector<int32_t> codes = {0, 0, 0, 1, 0, 0, NODE_UNUSED};
        std::vector<double> x = {1, 2, 3, 4, 5, 6, 7};
        const std::vector<double> before = x;
        EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 0);
        EXPECT_EQ(recorder.Messages(), std::vector<int>{c.message});
        EXPECT_NE(std::find(c.equations.begin(), c.equations.end(), system.FailedEquation()),
                  c.equations.end())
            << system.FailedEquation();
        EXPECT_EQ(x, before);
    }
}

TEST(SparseSymmetricSystem, AStoppedSolutionLeavesTheValuesAndReportsNothing) {
    const std::vector<int32_t> codes = {1, 0, 0, 1, 0, 0, NODE_UNUSED};
    int polls;
    {
        RunChannelRecorder recorder;
        SparseSymmetricSystem system = TwoQuads();
        std::vector<double> x(7, 1.0);
        ASSERT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 1);
        polls = recorder.Polls();
    }
    for (int stopAt = 1; stopAt <= polls; ++stopAt) {
        RunChannelRecorder recorder;
        recorder.StopAtPoll(stopAt);
        SparseSymmetricSystem system = TwoQuads();
        std::vector<double> x(7, 1.0);
        EXPECT_EQ(system.Solve(x.data(), codes.data(), Prescribed::kImposed, recorder, kSolverMessages), 0)
            << stopAt;
        EXPECT_TRUE(recorder.Messages().empty());
        EXPECT_EQ(x, std::vector<double>(7, 1.0));
    }
}

TEST(SparseSymmetricSystemTest, EveryDiagonalPositiveLooksAtTheEquationsInUse) {
    struct Case {
        const char* name;
        double diagonal1;
        int32_t code2;
        bool positive;
    } cases[] = {
        {"all above 0", 2, NODE_UNUSED, true},
        {"a zero diagonal", 0, NODE_UNUSED, false},
        {"a diagonal not a number", std::numeric_limits<double>::quiet_NaN(), NODE_UNUSED, false},
        {"a negative diagonal in use", 2, NODE_FREE, false},
    };
    for (const Case& c : cases) {
        SparseSymmetricSystem system;
        // Equation 3 owns no diagonal: out of use it does not count.
        ASSERT_TRUE(system.LayOut(4, {0, 1, 3, 4, 4}, {0, 0, 1, 2}));
        system.Values()[system.Position(0, 0)] = 1;
        system.Values()[system.Position(1, 1)] = c.diagonal1;
        system.Values()[system.Position(2, 2)] = -1;
        const int32_t codes[] = {NODE_FREE, NODE_PRESCRIBED, c.code2, NODE_UNUSED};
        EXPECT_EQ(system.EveryDiagonalPositive(codes), c.positive) << c.name;
    }
    SparseSymmetricSystem system;
    ASSERT_TRUE(system.LayOut(2, {0, 1, 1}, {0}));
    system.Values()[0] = 1;
    const int32_t codes[] = {NODE_FREE, NODE_FREE};
    EXPECT_FALSE(system.EveryDiagonalPositive(codes)) << "a free equation without a diagonal";
}

}  // namespace
