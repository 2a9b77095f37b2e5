// One linear step of a whole mesh against the closed forms of a confined column under its own weight, and
// the release of excavation.
#include <gtest/gtest.h>

#include <cmath>

#include "fe/interpolation.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

constexpr float kGamma = 20, kE = 1e4f, kNu = 0.3f;
// Has to agree with the ten elements of unit height that the tests below build.
constexpr double kHeight = 10;

// The y of each integration point of element e.
std::vector<double> PointHeights(const StressProblem& problem, int e) {
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    // Room for the larger of the two rules used here; a four-point element fills only the first
    // four entries.
    vh::fe::DoubleIntegrationPoint rule[9];
    vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
    std::vector<double> heights;
    for (int g = 0; g < element.integrationOrder; ++g) {
        double n[8];
        vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
        double y = 0;
        // Four-node elements leave the midside slots at 0, and those are passed over.
        for (int slot = 0; slot < 8; ++slot) {
            if (element.nodes[slot] > 0)
                y += n[slot] * problem.nodes[static_cast<std::size_t>(element.nodes[slot] - 1)].y;
        }
        heights.push_back(y);
    }
    return heights;
}

// The sign is turned so that downward movement counts as positive. If no node matches, 0 is
// returned, which the comparison with the closed form would reject.
double TopSettlement(const MeshRun& run) {
    // The top left corner: its y equation.
    for (std::size_t n = 0; n < run.problem.nodes.size(); ++n) {
        // Elements are one unit high, so the top lies at y equal to their number. Whole numbers of
        // this size are exact in float, so comparing with == is reliable.
        if (run.problem.nodes[n].y == static_cast<float>(run.problem.ElementCount()) &&
            run.problem.nodes[n].x == 0)
            return -run.run
                        .totalDisplacement[static_cast<std::size_t>(run.run.numbering.nodes[n].equation[1])];
    }
    return 0;
}

}  // namespace

TEST(StressLinearColumnTest, ConfinedColumnUnderItsWeightMatchesTheClosedForm) {
    // The stiffness of a column that cannot spread sideways: 1e4 * 0.7 / (1.3 * 0.4) = 13461.5.
    // The settlement under its own weight is then 20 * 100 / (2 * 13461.5) = 0.074286.
    const double m = kE * (1 - kNu) / ((1 + kNu) * (1 - 2 * kNu));
    // Both views and both point counts must give the same answer, since the closed form depends on
    // neither.
    const struct { int view, pointCount; } cases[] = {{1, 4}, {1, 9}, {2, 4}, {2, 9}};
    for (const auto& c : cases) {
        MeshRun run;
        run.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
        BuildColumn(run.problem, 10, true, c.pointCount);
        run.problem.view = c.view;
        ASSERT_TRUE(run.SetUp());
        ASSERT_TRUE(run.LinearStep(1)) << c.view << " " << c.pointCount;
        const StressPointArrays& points = run.run.points;
        for (int e = 0; e < run.problem.ElementCount(); ++e) {
            const std::vector<double> heights = PointHeights(run.problem, e);
            for (std::size_t g = 0; g < heights.size(); ++g) {
                const std::size_t p = static_cast<std::size_t>(run.layout.firstGaussPoint[e]) + g;
                const double expected = kGamma * (kHeight - heights[g]);
                EXPECT_NEAR(points.stress[4 * p + 1], expected, 1e-4 * expected + 1e-4)
                    << "view " << c.view << " points " << c.pointCount << " element " << e << " point " << g;
                // With no sideways strain the horizontal stresses are 0.3 / 0.7 = 0.4286 of the
                // vertical, in the plane and out of it alike.
                EXPECT_NEAR(points.stress[4 * p] / points.stress[4 * p + 1], kNu / (1 - kNu), 1e-4);
                EXPECT_NEAR(points.stress[4 * p + 2] / points.stress[4 * p + 1], kNu / (1 - kNu), 1e-4);
                EXPECT_NEAR(points.stress[4 * p + 3], 0, 1e-3);
            }
        }
        EXPECT_NEAR(TopSettlement(run), kGamma * kHeight * kHeight / (2 * m), 1e-4 * 7.4286e-2);
        EXPECT_NEAR(kGamma * kHeight * kHeight / (2 * m), 7.4286e-2, 1e-6);
        EXPECT_LE(run.vectors.unbalancedLoadNorm, 1e-6 * run.vectors.appliedLoadNorm);
        // Without a load the check above would hold as 0 <= 0 and prove nothing.
        EXPECT_GT(run.vectors.appliedLoadNorm, 0);
    }
}

TEST(StressLinearColumnTest, ExcavationReleasesWhatTheRemovedSoilCarried) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
    run.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}};
    BuildColumn(run.problem, 10, true, 4);
    // The upper five elements are taken out at step 2, which leaves a column 5 high.
    for (int e = 5; e < 10; ++e) run.problem.elements[static_cast<std::size_t>(e)].fillStep = -2;
    ASSERT_TRUE(run.SetUp());
    ASSERT_TRUE(run.LinearStep(1));
    // The second step starts from the stresses the first one left, so the two must run in this
    // order on the same object.
    ASSERT_TRUE(run.LinearStep(2));
    const StressPointArrays& points = run.run.points;
    // Two-point Gauss positions lie at 1 / sqrt(3) either side of the middle, so the lowest point
    // of a unit element is at (1 - 0.57735) / 2 = 0.2113.
    const double z = (1 - 1 / std::sqrt(3.0)) / 2;  // the lowest point's height above its element's base
    float lowest = 1e30f, highest = -1e30f;
    for (int e = 0; e < 5; ++e) {
        for (int g = 0; g < 4; ++g) {
            const float sy =
                points.stress[4 * (static_cast<std::size_t>(run.layout.firstGaussPoint[e]) + g) + 1];
            const double y = PointHeights(run.problem, e)[static_cast<std::size_t>(g)];
            // The surface is now at y = 5, so a point that carried 20 * (10 - y) keeps only 20 *
            // (5 - y).
            EXPECT_NEAR(sy, kGamma * (5 - y), 1e-3) << e << " " << g;
            // Named for position, not for size: the lowest point carries the largest stress, hence
            // max here and min below. The first value read replaces the starting mark.
            lowest = std::max(lowest == 1e30f ? sy : lowest, sy);
            highest = std::min(highest == -1e30f ? sy : highest, sy);
        }
    }
    EXPECT_NEAR(lowest, kGamma * (5 - z), 1e-3);
    EXPECT_NEAR(lowest, 95.774, 1e-3);
    // The top point of the remaining column is 0.2113 below the new surface, and 20 * 0.2113 =
    // 4.2265.
    EXPECT_NEAR(highest, 4.2265, 1e-3);
    for (int e = 5; e < 10; ++e) {
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(points.stress[4 * (static_cast<std::size_t>(run.layout.firstGaussPoint[e]) + g) + 1],
                      0);
    }
    EXPECT_LE(run.vectors.unbalancedLoadNorm, 1e-5 * run.vectors.appliedLoadNorm);
}

// A four-node element in such a column has one vertical strain over its height, so its stress
// cannot follow the closed form from point to point. The reference is therefore a column of five
// elements built without the upper ones.
TEST(StressLinearColumnTest, ExcavatingFourNodeElementsLeavesTheColumnAsIfBuiltWithoutThem) {
    MeshRun excavated;
    excavated.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
    excavated.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}};
    BuildColumn(excavated.problem, 10, false, 4);
    for (int e = 5; e < 10; ++e) excavated.problem.elements[static_cast<std::size_t>(e)].fillStep = -2;
    ASSERT_TRUE(excavated.SetUp());
    ASSERT_TRUE(excavated.LinearStep(1));
    ASSERT_TRUE(excavated.LinearStep(2));

    MeshRun built;
    built.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
    BuildColumn(built.problem, 5, false, 4);
    ASSERT_TRUE(built.SetUp());
    ASSERT_TRUE(built.LinearStep(1));
    // The lower five elements come first in both meshes, so equal indices mean the same point. The
    // shorter column sets the limit: 5 elements of 4 points with 4 components, 80 values.
    for (std::size_t i = 0; i < built.run.points.stress.size(); ++i)
        EXPECT_NEAR(excavated.run.points.stress[i], built.run.points.stress[i], 1e-3) << i;
}

}  // namespace vh::stress::test
