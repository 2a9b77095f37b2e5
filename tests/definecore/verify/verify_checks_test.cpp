// The shared checks of Verify on small meshes that trip them: the lines they log, what they count and
// what they repair.
#include "definecore/verify/verify_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "tests/definecore/verify/verify_fixture.h"

namespace {

using namespace vh::definecore;
using Lines = std::vector<std::string>;

class VerifyChecksTest : public verify_test::VerifyFixture {};

// Nodes a to d take numbers 1 to 4, and the loose one is 5. Node 4 belongs to the second element
// alone, so if the check gave up at the first element's error, Node 4 would be reported as
// unattached too.
TEST_F(VerifyChecksTest, ANodeTwiceInAnElementIsOneErrorAndTheNextElementIsStillExamined) {
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1);
    Node(5, 5);  // attached to nothing
    // Corner 4 repeats corner 1, so the element reads 1, 2, 3, 1.
    Element({a, b, c, a});
    Element({a, c, d});
    // The result stays 1 although an error is logged: it says the run may go on, while errors and
    // warnings are counted in the log. A requested stop gives 0, as a later test shows.
    EXPECT_EQ(VerifyNodesAttached(log), 1);
    EXPECT_EQ(lines, (Lines{"   ERROR:  Node 1 is defined more than once in Element 1",
                            "   WARNING:  Node 5 is not attached to any element and should be deleted."}));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(log.WarningCount(), 1);
}

TEST_F(VerifyChecksTest, ATriangleCannotBeInfinite) {
    // Braced initialisers are evaluated from left to right, so the nodes are numbered 1, 2, 3 as
    // written.
    Element({Node(0, 0), Node(1, 0), Node(0, 1)});
    g_elements.Slot(1).xInfinity = 1;
    EXPECT_EQ(VerifyInfiniteElements(log), 1);
    EXPECT_EQ(lines, (Lines{"   Element 1 cannot be infinite, since it is triangular -- changing..."}));
    EXPECT_EQ(g_elements.Slot(1).xInfinity, 0);
    // The repair is logged without being counted as an error.
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Two quadrilaterals side by side, both infinite towards +x: the first one's infinite side (corners 1
// and 4, on its +x side) is the second one's left side.
TEST_F(VerifyChecksTest, TwoInfiniteElementsSharingTheInfiniteSideAreOneErrorOfTheLowerNumbered) {
    // Numbered 1 to 6 in this order, so the elements read 1, 2, 3, 4 and 2, 5, 6, 3, with side 2-3
    // in common. The second element's own far side 5-6 has no neighbour, and so only one line is
    // expected.
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1), e = Node(2, 0), f = Node(2, 1);
    Element({a, b, c, d});
    Element({b, e, f, c});
    g_elements.Slot(1).xInfinity = g_elements.Slot(2).xInfinity = 1;
    EXPECT_EQ(VerifyInfiniteElements(log), 1);
    EXPECT_EQ(lines, (Lines{"   ERROR:  Element 1 shares an infinite edge with Element 2"}));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(PoleExists());
    // Both were completed with their four mid-side nodes, the shared side's once.
    EXPECT_EQ(g_nodes.Count(), 6 + 7);
}

TEST_F(VerifyChecksTest, AnInfiniteElementWithAnEdgeBoundaryConditionIsAnError) {
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1);
    Element({a, b, c, d});
    g_elements.Slot(1).yInfinity = -1;
    int position = 0;
    // The edge list keeps the lower node first, and a is numbered before b. The assertion must
    // hold before position is used as an index.
    ASSERT_TRUE(FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position));
    ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary = 1;
    EXPECT_EQ(VerifyInfiniteElements(log), 1);
    EXPECT_EQ(
        lines,
        (Lines{"   ERROR:  Element 1 cannot have any edge boundary conditions, since it is infinite."}));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(VerifyChecksTest, AStopStillTakesThePoleAwayWithTheLastInfiniteElement) {
    Element({Node(0, 0), Node(1, 0), Node(0, 1)});
    g_elements.Slot(1).xInfinity = 1;
    // Makes the pole before the check runs; without it the last expectation would hold even if the
    // check never touched the pole.
    UpdateInfiniteElementPole();
    ASSERT_TRUE(PoleExists());
    // The log's callback asks for the stop while the check is reporting this very correction. The
    // run then ends with 0, yet the element was the only infinite one, so the pole must be gone as
    // well.
    stopAt = "   Element 1 cannot be infinite, since it is triangular -- changing...";
    EXPECT_EQ(VerifyInfiniteElements(log), 0);
    EXPECT_EQ(lines.back(), "Stopped.");
    EXPECT_FALSE(PoleExists());
}

// Two triangles on the side 2-3, with a mid-side node on it.
class SecondaryNodesTest : public VerifyChecksTest {
  protected:
    void SetUp() override {
        // The base comes first because it empties the tables. The corners are then numbered 1 to
        // 4, which the tests write as plain numbers, and the mid-side node becomes 5.
        VerifyChecksTest::SetUp();
        Node(0, 0), Node(2, 0), Node(0, 2), Node(2, 2);
        mid = Node(1, 1);
    }
    int mid = 0;
};

TEST_F(SecondaryNodesTest, ANodeMissingOnTheOtherSideOfASideIsAdded) {
    // Mid-side slot k lies between corners k and k + 1, the last one closing back to corner 1.
    // Side 2-3 is the second side here, so its node sits in nodes[5].
    Element({1, 2, 3}, {0, mid, 0});
    Element({2, 4, 3});
    EXPECT_EQ(VerifySecondaryNodes(log), 1);
    EXPECT_EQ(lines, (Lines{"   Secondary Node 5 not found in Element 2 -- adding..."}));
    // In the element 2, 4, 3 the common side runs from corner 3 back to corner 1, so its slot is
    // nodes[6] and not nodes[5].
    EXPECT_EQ(g_elements.Slot(2).nodes[6], mid);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SecondaryNodesTest, ANodeOffTheMiddleOfItsSideIsTakenOutWithALine) {
    // The middle of (2, 0) and (0, 2) is (1, 1), so the node is now 0.01 off in x.
    g_nodes.Slot(mid).x = 1.01f;
    Element({1, 2, 3}, {0, mid, 0});
    Element({2, 4, 3}, {0, 0, mid});
    EXPECT_EQ(VerifySecondaryNodes(log), 1);
    EXPECT_EQ(lines,
              (Lines{"   Secondary Node 5 is not at the middle of its side in Element 1 -- removing...",
                     "   Secondary Node 5 is not at the middle of its side in Element 2 -- removing..."}));
    EXPECT_EQ(g_elements.Slot(1).nodes[5], 0);
    EXPECT_EQ(g_elements.Slot(2).nodes[6], 0);
    // Only the elements let go of the node; it stays in the node table.
    EXPECT_TRUE(g_nodes.InUse(mid));
}

TEST_F(SecondaryNodesTest, AMidsideNodeThatIsAlsoACornerIsAnError) {
    Element({1, 2, 3}, {0, mid, 0});
    Element({2, 4, 3}, {0, 0, mid});
    // Uses the mid-side node as corner 1. Both elements that hold it as a mid-side node conflict
    // with this one, which gives one error for each of them.
    Element({mid, 4, 3});
    EXPECT_EQ(VerifySecondaryNodes(log), 1);
    EXPECT_EQ(lines,
              (Lines{"   ERROR:  Elements 1 and 3 incompatible:  Node 5 is a secondary and a corner node.",
                     "   ERROR:  Elements 2 and 3 incompatible:  Node 5 is a secondary and a corner node."}));
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST_F(VerifyChecksTest, AClockwiseQuadrilateralIsTurnedWithoutAWord) {
    const int a = Node(0, 0), b = Node(0, 2), c = Node(2, 2), d = Node(2, 0);
    const int ab = Node(0, 1), bc = Node(1, 2), cd = Node(2, 1), da = Node(1, 0);
    Element({a, b, c, d}, {ab, bc, cd, da});
    EXPECT_EQ(VerifyElementAreas(log), 1);
    EXPECT_TRUE(lines.empty());
    const ElementRecord& e = g_elements.Slot(1);
    // Corner 1 stays while corners 2 and 4 change places. The sides are then a-d, d-c, c-b and
    // b-a, so the mid-side nodes must follow in reverse as da, cd, bc, ab; left alone, each would
    // sit on the wrong side.
    EXPECT_EQ((std::vector<int>(e.nodes, e.nodes + 8)), (std::vector<int>{a, d, c, b, da, cd, bc, ab}));
}

TEST_F(VerifyChecksTest, AClockwiseTriangleIsTurnedWithItsMidsideNodes) {
    const int a = Node(0, 0), b = Node(0, 2), c = Node(2, 0);
    const int ab = Node(0, 1), bc = Node(1, 1), ca = Node(1, 0);
    Element({a, b, c}, {ab, bc, ca});
    EXPECT_EQ(VerifyElementAreas(log), 1);
    const ElementRecord& e = g_elements.Slot(1);
    // Corners 2 and 3 change places, and slot 3 stays 0 because a triangle has no fourth corner.
    // Its mid-side nodes still start at slot 4: ca for a-c, bc for c-b, ab for b-a.
    EXPECT_EQ((std::vector<int>(e.nodes, e.nodes + 7)), (std::vector<int>{a, c, b, 0, ca, bc, ab}));
}

TEST_F(VerifyChecksTest, AnElementWithoutAreaIsOneError) {
    // Four points on the x axis enclose nothing, whichever way round they are taken.
    Element({Node(0, 0), Node(1, 0), Node(2, 0), Node(3, 0)});
    EXPECT_EQ(VerifyElementAreas(log), 1);
    EXPECT_EQ(lines, (Lines{"   ERROR:  Element 1 contains an area of 0. "}));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(VerifyChecksTest, AnIntegrationOrderTheShapeCannotHaveIsReset) {
    struct Case {
        bool quadrilateral;
        int order;
        int expected;
        bool logged;
    };
    // A quadrilateral keeps 9 but has 3 and 0 reset to 4; a triangle keeps 1 but has 4 and 9 reset
    // to 3.
    const Case cases[] = {{true, 3, 4, true},  {true, 9, 9, false},  {true, 0, 4, true},
                          {false, 4, 3, true}, {false, 1, 1, false}, {false, 9, 3, true}};
    for (const Case& c : cases) {
        // Empty tables make the numbering start again, as the expected line names Element 1 in
        // each case.
        g_problem.tables = ProblemTables{};
        lines.clear();
        const int a = Node(0, 0), b = Node(1, 0), d = Node(1, 1), e = Node(0, 1);
        if (c.quadrilateral)
            Element({a, b, d, e}, {}, c.order);
        else
            Element({a, b, d}, {}, c.order);
        // Written again because Element() takes an order of 0 as a request for its default.
        // Without this line the case with 0 would start out as 4 and nothing would be reset.
        g_elements.Slot(1).integrationOrder = static_cast<std::uint8_t>(c.order);
        EXPECT_EQ(VerifyElementAreas(log), 1);
        EXPECT_EQ(g_elements.Slot(1).integrationOrder, c.expected) << c.quadrilateral << " " << c.order;
        EXPECT_EQ(lines, c.logged
                             ? Lines{"   ERROR:  Element 1 has an invalid integration order -- changing..."}
                             : Lines{});
    }
    // The counts are not reset between the cases, so this covers all six: the line says ERROR but
    // is not counted as one.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(VerifyChecksTest, AFluxSectionThroughANodeIsAWarningWhateverTheSegmentsSlopeOrSize) {
    struct Case {
        LineSegment segment;
        float x, y;
        bool warned;
    };
    // The outcome follows the distance to the segment, not the slope. For the segment from (0, 0)
    // to (1, 10), x is 0.5 at y = 5: a node at 0.5 is reported, one at 0.6 is not. The node at
    // (50, 50.001) lies about 0.0007 off its diagonal and still counts as on it.
    const Case cases[] = {
        {{0, 0, 10, 0}, 5, 0, true},                   // along a row of nodes
        {{0, 10, 0, 0}, 0, 5, true},                   // vertical, drawn downwards
        {{0, 0, 0.001f, 10}, 0.0005f, 5, true},        // almost vertical
        {{0, 0, 0.01f, 0.01f}, 0.005f, 0.005f, true},  // a millimetre-sized problem
        {{100, 100, 0, 0}, 50, 50.001f, true},         // a whisker off a long line
        {{0, 0, 1, 10}, 0.5f, 5, true},                // steep
        {{10, 0, 10.5f, 100}, 10.15f, 30, true},       // steep, at a point no float holds exactly
        {{0, 0, 10, 10}, 5, 5.1f, false},              // beside the line
        {{0, 0, 10, 10}, 11, 11, false},               // on the line beyond the end
        {{0, 0, 1, 10}, 0.6f, 5, false},               // beside a steep line
    };
    for (const Case& c : cases) {
        g_problem.tables = ProblemTables{};
        lines.clear();
        log.ResetCounts();
        Node(c.x, c.y);
        FluxSectionRecord section;
        // The first segment is far from every node used here, so a warning has to come from the
        // second one: the check must go through the whole section.
        section.segments = {LineSegment{-50, -50, -40, -40}, c.segment};
        g_fluxSections.Append(section);
        EXPECT_EQ(VerifyFluxSections(log), 1);
        EXPECT_EQ(lines, c.warned ? Lines{"   WARNING:  Flux Section 1 intersects with Node 1"} : Lines{})
            << c.x << " " << c.y;
        EXPECT_EQ(log.WarningCount(), c.warned ? 1 : 0);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

TEST_F(VerifyChecksTest, AMeshFarFromTheOriginGetsThePrecisionWarningOnce) {
    struct Case {
        float x0, y0, width, height;
        int warnings;
    };
    // The extents are 100 against offsets of 500000 and 4000000. In the last case the height is 0,
    // so nodes 1 and 3 coincide and no warning comes, although x is as far out as in the first
    // case.
    const Case cases[] = {
        {500000, 4000000, 100, 100, 1},  // both axes far out: one warning, for x
        {0, 4000000, 100, 100, 1},       // y only
        {-50, -50, 100, 100, 0},         // about the origin
        {500000, 0, 100, 0, 0},          // no extent in y: nothing is examined
    };
    const std::string warning =
        "   WARNING:  To prevent a loss of precision in SOLVE, move your problem origin to (0,0).";
    for (const Case& c : cases) {
        g_problem.tables = ProblemTables{};
        lines.clear();
        log.ResetCounts();
        // Floats near 4000000 are 0.25 apart, so adding 100 is exact and the extents are really
        // 100.
        Element({Node(c.x0, c.y0), Node(c.x0 + c.width, c.y0), Node(c.x0, c.y0 + c.height)});
        EXPECT_EQ(CheckDataRange(log, 1393), 1);
        EXPECT_EQ(lines, c.warnings ? Lines{warning} : Lines{}) << c.x0 << " " << c.y0;
        EXPECT_EQ(log.WarningCount(), c.warnings);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

}  // namespace
