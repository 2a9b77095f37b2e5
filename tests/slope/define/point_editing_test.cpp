// Adding, merging and purging the points of a slope problem: every holder of point references keeps only
// points that are there, in their order, and names the survivor of a merge.
#include "slope/define/geometry/point_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "framework/page/page_state.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {
namespace {

using vh::framework::g_pickTolerance;

class PointEditingTest : public ::testing::Test {
  protected:
    // The tolerance is set last, after the page has been reset and mapped. With 0.1 in both
    // entries, points 0.08 or 0.05 apart merge and points 0.16 apart do not.
    void SetUp() override {
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        g_pickTolerance[0] = g_pickTolerance[1] = 0.1f;
    }
    // AddPoint gives a zero-based index, while references and Slot() count from 1, hence the + 1.
    int Add(float x, float y) { return AddPoint(problem, x, y) + 1; }
    // Reads a list as far as its first zero, so numbers behind a gap would go unseen; keptInOrder
    // below therefore checks the tail as well.
    std::vector<int> Used(const PointList& list) {
        std::vector<int> out;
        for (int n : list) {
            if (n == 0) break;
            out.push_back(n);
        }
        return out;
    }

    SlopeProblem problem;
};

TEST_F(PointEditingTest, ANewPointTakesTheFirstFreeNumber) {
    for (int i = 0; i < 5; ++i) Add(static_cast<float>(i), 0);
    // An empty record frees number 3 without shortening the table, so the next point fills the gap
    // and the count stays 5.
    problem.points.Slot(3) = {};
    EXPECT_EQ(Add(9, 9), 3);
    EXPECT_EQ(problem.points.Count(), 5);
    EXPECT_FLOAT_EQ(problem.points.Slot(3).x, 9);
    EXPECT_TRUE(problem.modified);
}

// Each point is compared with the survivor's coordinates, so a chain is merged only as far as each point
// lies within the tolerance of the one that stays.
TEST_F(PointEditingTest, AMergeKeepsTheEarlierPointAndRedirectsItsReferences) {
    // b lies 0.08 from a and goes. c lies 0.08 from b but 0.16 from a, the point that stays, so it
    // remains.
    const int a = Add(0, 0), b = Add(0.08f, 0), c = Add(0.16f, 0);
    LineRecord line;
    line.points = {a, b, c};
    problem.lines.Append(line);
    problem.radius = {a, c, b, c, 2, b, c};
    // The ranges are zero-based and include both ends: 0 to 2 covers points 1 to 3.
    ASSERT_EQ(RemoveDuplicatePoints(problem, 0, 2, 0, 2), 1);
    EXPECT_TRUE(problem.points.InUse(a));
    EXPECT_FALSE(problem.points.InUse(b));
    EXPECT_TRUE(problem.points.InUse(c));
    // The line now names a twice: a merge renames references and does not drop the repeat.
    EXPECT_EQ(Used(problem.lines.Slot(1).points), (std::vector<int>{a, a, c}));
    // The radius's top corners go to the solver too: they name the survivor.
    EXPECT_EQ(problem.radius.lowerLeft, a);
    EXPECT_EQ(problem.radius.topLeft, a);
    EXPECT_EQ(problem.radius.topRight, c);
}

TEST_F(PointEditingTest, MergingTheLastPointsShrinksTheTable) {
    Add(0, 0);
    Add(5, 5);
    // Point 3 is 0.05 from point 1 and holds the last slot, so its removal shortens the table
    // instead of leaving a gap.
    Add(0.05f, 0);
    ASSERT_EQ(RemoveDuplicatePoints(problem, 0, 2, 0, 2), 1);
    EXPECT_EQ(problem.points.Count(), 2);
}

// Random tables with references to points that are there and that are not: after the purge every
// reference names a point that is there, the lists keep the order of what they kept, soil lines stay,
// other emptied holders go.
TEST_F(PointEditingTest, APurgeLeavesOnlyReferencesToPointsThatAreThere) {
    // The fixed seed, with plain remainders instead of library distributions, gives the same
    // rounds on every platform.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        const int count = 3 + static_cast<int>(random() % 20);
        for (int i = 0; i < count; ++i) Add(static_cast<float>(i), 0);
        // Runs up to three past the last point, so some references name points that never existed:
        // with 3 points, 1 to 6.
        const auto anyNumber = [&] { return 1 + static_cast<int>(random() % (count + 3)); };
        // Zero to five numbers, repeats allowed, with zeros behind them; an empty list is a valid
        // start too.
        const auto list = [&] {
            PointList l{};
            const int n = static_cast<int>(random() % 6);
            for (int k = 0; k < n; ++k) l[k] = anyNumber();
            return l;
        };
        for (int i = 0; i < 3; ++i) {
            problem.lines.Append({0, list()});
            problem.slipSurfaces.Append({0, list()});
            problem.piezometricLines.Append({0, list()});
            problem.pressureContours.Append({0, 1.0f, list()});
            problem.pressureLines.Append({0, list()});
            problem.anchors.Append({0, anyNumber(), anyNumber()});
        }
        SlopeSoilRecord soil;
        // Names one of the three piezometric lines, so a line that the purge removes must also be
        // let go by the soil.
        soil.piezometricLine = 1 + static_cast<int>(random() % 3);
        problem.soils.Append(soil);
        problem.tensionCrack.points = list();
        problem.grid.corners = {anyNumber(), anyNumber(), anyNumber(), 3, 4};
        problem.radius = {anyNumber(), anyNumber(), anyNumber(), anyNumber(), 5, anyNumber(), anyNumber()};
        problem.axisPoint = anyNumber();
        // The purge edits the lists in place, so the expected results have to come from this copy.
        const SlopeProblem before = problem;
        // The remainder folds the number back into the table: with 3 points, 4 becomes slot 2. The
        // same slot may be drawn twice, so at most a third of the points go.
        for (int i = 0; i < count / 3; ++i) problem.points.Slot(anyNumber() % count + 1) = {};

        ASSERT_EQ(PurgeMissingPointReferences(problem), 1);
        const auto there = [&](int n) { return problem.points.InUse(n); };
        const auto keptInOrder = [&](const PointList& now, const PointList& was) {
            std::vector<int> expected;
            for (int n : was)
                if (n != 0 && there(n)) expected.push_back(n);
            return Used(now) == expected && std::all_of(now.begin() + static_cast<long>(expected.size()),
                                                        now.end(), [](int n) { return n == 0; });
        };
        EXPECT_EQ(problem.lines.Count(), 3);
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(keptInOrder(problem.lines.Slot(i).points, before.lines.Slot(i).points));
        const auto checkTable = [&](const auto& now, const auto& was) {
            for (int i = 1; i <= was.Count(); ++i) {
                // Comparing an empty list with the old one is true exactly when none of its points
                // survived.
                const bool noneLeft = keptInOrder(PointList{}, was.Slot(i).points);
                if (i <= now.Count() && now.Slot(i).number != 0) {
                    EXPECT_TRUE(keptInOrder(now.Slot(i).points, was.Slot(i).points));
                } else {
                    // A freed or cut-off slot is accepted only if its record had no surviving
                    // point.
                    EXPECT_TRUE(noneLeft) << "slot " << i << " went with points left";
                }
            }
            // Freed slots may remain between records but not at the end; an empty table has no
            // last slot to look at.
            if (now.Count() > 0) {
                EXPECT_NE(now.Slots().back().number, 0);
            }
        };
        checkTable(problem.slipSurfaces, before.slipSurfaces);
        checkTable(problem.piezometricLines, before.piezometricLines);
        checkTable(problem.pressureContours, before.pressureContours);
        checkTable(problem.pressureLines, before.pressureLines);
        EXPECT_TRUE(keptInOrder(problem.tensionCrack.points, before.tensionCrack.points));
        const int piezometric = problem.soils.Slot(1).piezometricLine;
        EXPECT_TRUE(piezometric == 0 || problem.piezometricLines.InUse(piezometric));
        // An anchor needs both of its ends; losing either one removes it.
        for (const AnchorRecord& a : problem.anchors.Slots()) {
            if (a.number != 0) {
                EXPECT_TRUE(there(a.outsidePoint) && there(a.insidePoint));
            }
        }
        const SlipBlockDefinition& g = problem.grid.corners;
        // The grid is kept whole or cleared: one missing corner zeroes all three and the x
        // increments.
        EXPECT_TRUE((there(g.upperLeft) && there(g.lowerLeft) && there(g.lowerRight)) ||
                    (g.upperLeft == 0 && g.lowerLeft == 0 && g.lowerRight == 0 && g.xIncrements == 0));
        const SlipRadiusDefinition& r = problem.radius;
        EXPECT_TRUE(
            (there(r.upperLeft) && there(r.upperRight) && there(r.lowerLeft) && there(r.lowerRight)) ||
            (r.upperLeft == 0 && r.upperRight == 0 && r.increments == 0));
        // These three stand alone: each is either cleared or names a point, whatever happened to
        // the others.
        for (int n : {r.topLeft, r.topRight, problem.axisPoint}) EXPECT_TRUE(n == 0 || there(n));
    }
}

}  // namespace
}  // namespace vh::slope
