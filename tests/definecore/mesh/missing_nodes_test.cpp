#include "definecore/mesh/missing_nodes.h"

#include "definecore/meshtables/mesh_tables.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

using MissingNodesTest = mesh_test::MeshTest;

TEST_F(MissingNodesTest, ElementsLosingACornerGoAndLostMidSideNodesAreDropped) {
    const int a = Node(0, 0), b = Node(4, 0), c = Node(4, 4), d = Node(0, 4);
    const int e = Node(8, 0), f = Node(8, 4), mid = Node(2, 0), far = Node(12, 0);
    Element({a, b, c, d}, {mid});
    Element({b, e, f, c});
    Element({e, far, f});

    g_nodes.Slot(mid).number = 0;
    ASSERT_EQ(DeleteElementsWithMissingNodes(), 1);
    EXPECT_EQ(g_elements.Count(), 3);
    EXPECT_EQ(g_elements.Slot(1).nodes[4], 0);

    // The last element loses a corner: it goes, the table is cut back and its outer sides leave the list.
    g_nodes.Slot(far).number = 0;
    ASSERT_EQ(DeleteElementsWithMissingNodes(), 1);
    EXPECT_EQ(g_elements.Count(), 2);
    EXPECT_EQ(g_edges.size(), 7u);

    // A node number above the table counts as missing.
    g_elements.Slot(1).nodes[2] = 999;
    ASSERT_EQ(DeleteElementsWithMissingNodes(), 1);
    EXPECT_EQ(g_elements.Slot(1).number, 0);
    EXPECT_EQ(g_elements.Count(), 2);
}

}  // namespace
