/*
 * Builds one element at a time with MakeSingleElement from corner node numbers and checks what it
 * leaves in the global node, element and edge tables. Flag midSide[k] asks for a node on the side
 * after corner k, stored in nodes[4 + k]. The call reports Made or Rejected and passes the new
 * element's number back through its last argument.
 */
#include "definecore/mesh/single_element.h"

#include "definecore/meshtables/mesh_tables.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

using SingleElementTest = mesh_test::MeshTest;

// The closing side runs from (0, 4) to (0, 0), so the new node 4 lies at (0, 2) and goes into
// nodes[6]. The unused fourth corner and the sides without a flag stay 0.
TEST_F(SingleElementTest, ATriangleTakesItsMidSideNodeOnTheClosingSide) {
    const int a = Node(0, 0), b = Node(4, 0), c = Node(0, 4);
    SingleElementSettings settings;
    settings.type = kElementTypeTriangular;
    settings.integrationOrder = 3;
    settings.midSide[2] = true;  // box 7: corner 3 back to corner 1
    const int corners[] = {a, b, c};
    int made = 0;
    ASSERT_EQ(MakeSingleElement(corners, settings, &made), SingleElementResult::Made);
    const ElementRecord& e = g_elements.Slot(made);
    EXPECT_EQ(std::vector<int>(e.nodes, e.nodes + 8), (std::vector<int>{a, b, c, 0, 0, 0, 4, 0}));
    EXPECT_EQ(g_nodes.Slot(4).x, 0.0f);
    EXPECT_EQ(g_nodes.Slot(4).y, 2.0f);
    EXPECT_EQ(e.integrationOrder, 3);
    EXPECT_EQ(g_edges.size(), 3u);
    EXPECT_EQ(g_modified, 1);
}

// The midpoint is (2, 0) and the existing node is 0.0005 away, so the element takes node 5 and the
// node count does not grow.
TEST_F(SingleElementTest, AMidSideNodeOnAnExistingNodeReusesIt) {
    const int a = Node(0, 0), b = Node(4, 0), c = Node(4, 4), d = Node(0, 4);
    const int middle = Node(2.0005f, 0);  // within the tolerance of the midpoint of a and b
    SingleElementSettings settings;
    settings.midSide[0] = true;
    const int corners[] = {a, b, c, d};
    int made = 0;
    ASSERT_EQ(MakeSingleElement(corners, settings, &made), SingleElementResult::Made);
    EXPECT_EQ(g_elements.Slot(made).nodes[4], middle);
    EXPECT_EQ(g_nodes.Count(), 5);
}

TEST_F(SingleElementTest, AThirdElementOnASideIsRolledBackButItsNewNodesStay) {
    // Two triangles on the side 1-2, one above and one below.
    const int n1 = Node(0, 0), n2 = Node(4, 0), above = Node(2, 3), below = Node(2, -3), third = Node(1, 5);
    Element({n1, n2, above});
    Element({n2, n1, below});
    // Copies taken before the call, as the rollback is judged against them.
    const std::vector<ElementRecord> elements = g_elements.Slots();
    const std::vector<EdgeRecord> edges = g_edges;
    SingleElementSettings settings;
    settings.type = kElementTypeTriangular;
    // The side from (4, 0) to (1, 5) has no node at its middle (2.5, 2.5), so a sixth node is
    // created before the element is rejected.
    settings.midSide[1] = true;
    const int corners[] = {n1, n2, third};
    int made = 0;
    EXPECT_EQ(MakeSingleElement(corners, settings, &made), SingleElementResult::Rejected);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(g_elements.Slots().size(), elements.size());
    EXPECT_EQ(g_edges, edges);
    EXPECT_EQ(g_nodes.Count(), 6) << "the mid-side node made for it remains";
}

TEST_F(SingleElementTest, TheElementTakesTheFirstFreeSlot) {
    const int a = Node(0, 0), b = Node(4, 0), c = Node(4, 4), d = Node(0, 4), e = Node(8, 0), f = Node(8, 4);
    Element({a, b, c, d});
    Element({b, e, f, c});
    // A number of 0 marks the slot as free; the new element must get number 1 again instead of
    // being appended as 3.
    g_elements.Slot(1).number = 0;
    SingleElementSettings settings;
    settings.material = 3;
    settings.thickness = 2.5f;
    const int corners[] = {d, a, b, c};
    int made = 0;
    ASSERT_EQ(MakeSingleElement(corners, settings, &made), SingleElementResult::Made);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(g_elements.Slot(1).material, 3);
    EXPECT_EQ(g_elements.Slot(1).thickness, 2.5f);
}

}  // namespace
