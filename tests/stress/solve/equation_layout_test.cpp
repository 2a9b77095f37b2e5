// The integration points and the equation layout of a stress run.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equations.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

namespace {

// Two quadrilaterals sharing a side, 1-2-5-4 and 2-3-6-5, of the given integration orders.
void TwoQuads(StressProblem& p, int firstOrder = 4, int secondOrder = 9) {
    // The nodes get no coordinates: the layout tests use only which nodes each element joins. Type
    // 1 gives two equations per node, so these six nodes make 12.
    p.analysisType = 1;
    p.nodes.resize(6);
    p.elements.resize(2);
    const int nodes[2][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}};
    for (int e = 0; e < 2; ++e) {
        for (int k = 0; k < 4; ++k) p.elements[e].nodes[k] = nodes[e][k];
        p.elements[e].material = 1;
    }
    p.elements[0].integrationOrder = firstOrder;
    p.elements[1].integrationOrder = secondOrder;
}

// The upper-triangle pairs of the pattern.
std::set<std::pair<int, int>> PatternPairs(const StressEquationLayout& layout) {
    std::set<std::pair<int, int>> pairs;
    // The last entry of columnStart closes the last column, hence the + 1 in the condition, which
    // also skips an empty layout. The set drops the order of rows within a column, so the
    // comparison does not depend on it.
    for (std::size_t column = 0; column + 1 < layout.columnStart.size(); ++column) {
        for (int k = layout.columnStart[column]; k < layout.columnStart[column + 1]; ++k) {
            pairs.insert({layout.rows[static_cast<std::size_t>(k)], static_cast<int>(column)});
        }
    }
    return pairs;
}

TEST(StressEquationLayoutTest, TwoQuadsGiveTheProfileAndThePairsTheyCouple) {
    StressTestRun run;
    TwoQuads(run.problem);
    ASSERT_EQ(NumberStressEquations(run.job), 12);
    StressEquationLayout layout;
    ASSERT_EQ(BuildStressEquationLayout(run.job, layout), 1);
    EXPECT_EQ(layout.firstGaussPoint, (std::vector<int>{0, 4}));
    // The second element starts after the 4 points of the first, and its own 9 bring the total to
    // 13.
    EXPECT_EQ(layout.gaussPointCount, 13);

    std::vector<int32_t> addresses(12);
    EXPECT_EQ(vh::fe::ComputeEquationSkylineAddresses(layout.elementEquations, 12, addresses.data()), 70);
    // Each address is that of a column's diagonal, with the column stored from its first coupled
    // row down. Column 4 (node 3, x) starts at row 2, so it holds 3 entries and its address is 9 +
    // 3 = 12. The last address, 69, is one less than the 70 entries in all.
    EXPECT_EQ(addresses, (std::vector<int32_t>{0, 2, 5, 9, 12, 16, 23, 31, 40, 50, 59, 69}));

    std::set<std::pair<int, int>> coupled;
    const int elementNodes[2][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}};
    for (const auto& nodes : elementNodes) {
        for (int a : nodes) {
            for (int b : nodes) {
                for (int i = 0; i < 2; ++i) {
                    for (int j = 0; j < 2; ++j) {
                        const int row = 2 * (a - 1) + i, column = 2 * (b - 1) + j;
                        // Both orders of a and b occur, so keeping row <= column leaves the upper
                        // triangle. The pattern is smaller than the profile: nodes 3 and 4 share
                        // no element, so (4, 6) lies within the profile but not here.
                        if (row <= column) coupled.insert({row, column});
                    }
                }
            }
        }
    }
    EXPECT_EQ(PatternPairs(layout), coupled);
}

TEST(StressEquationLayoutTest, AMemberCouplesTheRotationsOfItsNodes) {
    StressTestRun run;
    TwoQuads(run.problem);
    StressSolverBeam beam;
    beam.node1 = 1;
    beam.node2 = 2;
    beam.element1 = 1;
    beam.kind = kBendingMember;
    run.problem.beams.push_back(beam);
    // Without these flags the nodes would have no rotation equations. Each adds one, so 12 becomes
    // 14.
    run.problem.nodes[0].rotationUnknown = run.problem.nodes[1].rotationUnknown = 1;
    ASSERT_EQ(NumberStressEquations(run.job), 14);
    StressEquationLayout layout;
    ASSERT_EQ(BuildStressEquationLayout(run.job, layout), 1);
    const std::set<std::pair<int, int>> pairs = PatternPairs(layout);
    // Node 1's rotation is equation 2, node 2's 5; node 3 (x 6) shares no element side with them.
    EXPECT_TRUE(pairs.count({2, 5}));
    EXPECT_TRUE(pairs.count({2, 2}));
    // Equation 6 is the x of node 3, which the member from node 1 to node 2 does not reach.
    EXPECT_FALSE(pairs.count({2, 6}));
}

TEST(StressEquationLayoutTest, AProblemWithoutElementsKeepsOneIntegrationPoint) {
    StressProblem p;
    StressEquationLayout layout;
    IndexGaussPoints(p, layout);
    // The count has a floor of one, though no element owns that point.
    EXPECT_EQ(layout.gaussPointCount, 1);
    EXPECT_TRUE(layout.firstGaussPoint.empty());
}

}  // namespace

}  // namespace vh::stress::test
