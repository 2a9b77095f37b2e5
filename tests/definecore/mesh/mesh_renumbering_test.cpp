/*
 * Runs the renumbering steps on small meshes and checks that elements and sides still mean the
 * same places afterwards. The steps build on each other: SortNodes orders the nodes,
 * DeleteDuplicateNodes merges those within the picking tolerance, and CompactNodes then closes the
 * gaps that merging leaves. All of them work on the global node, element and edge tables, which
 * the fixture empties before each test, and which tests with a loop empty again by calling SetUp
 * themselves.
 */
#include "definecore/mesh/mesh_renumbering.h"

#include "definecore/mesh/duplicate_nodes.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

using RenumberingTest = mesh_test::MeshTest;

TEST_F(RenumberingTest, NodesAreNumberedUpEachColumnOrAlongEachRow) {
    for (bool vertical : {true, false}) {
        SetUp();
        // The nodes are entered out of order on purpose, so that both sortings have to move them.
        // Sorted vertically, the top right corner goes from 1 to 4 and the top left from 3 to 2.
        const int topRight = Node(1, 1), bottomLeft = Node(0, 0), topLeft = Node(0, 1),
                  bottomRight = Node(1, 0);
        Element({bottomLeft, bottomRight, topRight, topLeft});
        ASSERT_EQ(SortNodes(nullptr, vertical), 1);
        const std::vector<std::pair<float, float>> expected =
            vertical ? std::vector<std::pair<float, float>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}
                     : std::vector<std::pair<float, float>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(g_nodes.Slot(n).number, n);
            EXPECT_EQ(std::make_pair(g_nodes.Slot(n).x, g_nodes.Slot(n).y), expected[n - 1]);
        }
        // The element still names the same places, and its sides with it.
        const ElementRecord& e = g_elements.Slot(1);
        EXPECT_EQ(g_nodes.Slot(e.nodes[0]).x, 0.0f);
        EXPECT_EQ(g_nodes.Slot(e.nodes[2]).y, 1.0f);
        // A side stores its smaller node number first. Renumbering can turn a pair round, as 1-3
        // becomes 4-2 along the top, so it has to be put in order again.
        for (const EdgeRecord& edge : g_edges) EXPECT_LT(edge.node1, edge.node2);
    }
}

TEST_F(RenumberingTest, DuplicatesMergeIntoTheKeptNodeAndCompactingClosesTheGaps) {
    const int a = Node(0, 0), b = Node(4, 0), c = Node(4, 4), d = Node(0, 4);
    // b2 lies 0.0005 from b, inside the tolerance of 0.001, and c2 lies exactly on c. The two
    // squares thus share a side once merged, and 8 nodes become 6.
    const int b2 = Node(4, 0.0005f), e = Node(8, 0), f = Node(8, 4), c2 = Node(4, 4);
    ScalarFields(g_nodes.Slot(c2)).boundaryType = 1;  // a head on the merged copy reaches the kept node
    ScalarFields(g_nodes.Slot(c2)).boundaryValue = 7;
    Element({a, b, c, d});
    Element({b2, e, f, c2});
    ASSERT_EQ(SortNodes(nullptr, true), 1);
    ASSERT_EQ(DeleteDuplicateNodes(nullptr), 1);
    ASSERT_EQ(CompactNodes(nullptr), 1);
    EXPECT_EQ(g_nodes.Count(), 6);
    EXPECT_EQ(g_elements.Slot(1).nodes[1], g_elements.Slot(2).nodes[0]);
    EXPECT_EQ(g_elements.Slot(1).nodes[2], g_elements.Slot(2).nodes[3]);
    const NodeRecord& shared = g_nodes.Slot(g_elements.Slot(1).nodes[2]);
    EXPECT_EQ(ScalarFields(shared).boundaryType, 1);
    EXPECT_EQ(ScalarFields(shared).boundaryValue, 7.0f);
    EXPECT_EQ(shared.number, g_elements.Slot(1).nodes[2]);

    // Number 0 marks a slot as free, so compacting moves the second element into slot 1 and
    // renumbers it.
    g_elements.Slot(1).number = 0;
    ASSERT_EQ(CompactElements(nullptr), 1);
    EXPECT_EQ(g_elements.Count(), 1);
    EXPECT_EQ(g_elements.Slot(1).number, 1);
}

// A copy a hair to the side of a node sorts after the other nodes of that node's column or row; it is
// merged all the same.
TEST_F(RenumberingTest, CoincidentNodesMergeWhateverLiesBetweenThemInSortOrder) {
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertically" : "horizontally");
        SetUp();
        const int a = Node(0, 0), b = Node(4, 0), c = Node(0, 4);
        // Sorted by column, c at x = 0 comes between a and a2; sorted by row, b at y = 0 does.
        // Comparing only neighbours in the order would miss the pair in both directions.
        const int a2 = Node(0.0005f, 0.0005f), d = Node(4, 4);
        Element({a, b, c});
        Element({a2, b, d, c});
        ASSERT_EQ(SortNodes(nullptr, vertical), 1);
        ASSERT_EQ(DeleteDuplicateNodes(nullptr), 1);
        ASSERT_EQ(CompactNodes(nullptr), 1);
        EXPECT_EQ(g_nodes.Count(), 4);
        EXPECT_EQ(g_elements.Slot(1).nodes[0], g_elements.Slot(2).nodes[0]);
        // The first in sort order stays where it was.
        EXPECT_EQ(g_nodes.Slot(g_elements.Slot(1).nodes[0]).x, 0.0f);
        EXPECT_EQ(g_nodes.Slot(g_elements.Slot(1).nodes[0]).y, 0.0f);
    }
}

}  // namespace
