// Deleting selected nodes and elements: free slots stay in place, trailing ones are given back, and the
// nodes only deleted elements used go with them.
#include "definecore/meshedit/mesh_delete.h"

#include <algorithm>

#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

using MeshDeleteTest = mesh_test::MeshTest;

// Slot position and node number are the same thing, so survivors must not be shifted down to fill
// gaps. With 1, 4 and 5 deleted, slots 4 and 5 are dropped and slot 1 stays as a free one, leaving
// a count of 3.
TEST_F(MeshDeleteTest, DeletedNodesLeaveFreeSlotsAndOnlyTrailingOnesAreGivenBack) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        int count;               // slot count afterwards
        std::vector<int> inUse;  // numbers still in use
    };
    const Case cases[] = {
        {"middle node", {3}, 5, {1, 2, 4, 5}},
        {"last node", {5}, 4, {1, 2, 3, 4}},
        {"last two and the first", {1, 4, 5}, 3, {2, 3}},
        {"every node", {1, 2, 3, 4, 5}, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_nodes.Clear();
        for (int i = 0; i < 5; ++i) Node(static_cast<float>(i), 0);
        for (int n : k.selected) g_nodes.Slot(n).selected = 1;
        ASSERT_EQ(DeleteSelectedMesh(), 1);
        EXPECT_EQ(g_nodes.Count(), k.count);
        for (int n = 1; n <= g_nodes.Count(); ++n) {
            const bool expected = std::find(k.inUse.begin(), k.inUse.end(), n) != k.inUse.end();
            EXPECT_EQ(g_nodes.Slot(n).number != 0, expected) << n;
            if (expected) {
                // Node n was created at x = n - 1, so this shows that the survivor is still the
                // original node and not one moved into its slot.
                EXPECT_FLOAT_EQ(g_nodes.Slot(n).x, static_cast<float>(n - 1)) << n;
            }
        }
    }
}

TEST_F(MeshDeleteTest, ADeletedElementTakesItsSidesAndTheNodesNoOtherElementUses) {
    // Two squares sharing b-c, a mid-side node on the right square's outer side, and a node of no element.
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1);
    const int e = Node(2, 0), f = Node(2, 1), mid = Node(2, 0.5f), lone = Node(9, 9);
    const int left = Element({c, d, a, b});
    // The fourth mid-side slot belongs to the side from e back to f, where mid lies.
    const int right = Element({f, c, b, e}, {0, 0, 0, mid});
    // Two squares have 8 sides, and the shared side b-c is recorded once.
    ASSERT_EQ(g_edges.size(), 7u);
    g_elements.Slot(right).selected = 1;

    ASSERT_EQ(DeleteSelectedMesh(), 1);

    EXPECT_EQ(g_elements.Count(), 1);  // the last slot was given back
    EXPECT_EQ(g_elements.Slot(left).number, left);
    EXPECT_EQ(g_edges.size(), 4u);
    // The record of b-c remains for the left square but must drop its second element.
    for (const EdgeRecord& edge : g_edges) EXPECT_EQ(edge.element2, 0);
    for (int n : {e, f, mid}) EXPECT_EQ(g_nodes.Slot(n).number, 0) << n;
    for (int n : {a, b, c, d}) EXPECT_EQ(g_nodes.Slot(n).number, n) << n;
    // Only nodes of deleted elements are candidates for removal, so a node that never had an
    // element stays. As it holds the last slot, the freed slots 5 to 7 before it cannot be given
    // back.
    EXPECT_EQ(g_nodes.Slot(lone).number, lone);
    EXPECT_EQ(g_nodes.Count(), lone);
}

// Works from node to element: selecting e alone removes the triangle that uses it. Nodes b and c
// remain, and the quad also uses them.
TEST_F(MeshDeleteTest, ADeletedNodeTakesTheElementsThatUsedItButNotTheirOtherNodes) {
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1), e = Node(2, 0);
    const int quad = Element({c, d, a, b});
    const int tri = Element({b, e, c, 0});
    g_nodes.Slot(e).selected = 1;

    ASSERT_EQ(DeleteSelectedMesh(), 1);

    EXPECT_EQ(g_elements.Count(), quad);
    EXPECT_LT(g_elements.Count(), tri);
    // Of the 6 sides before, the triangle's own two are gone, while b-c stays with the quad.
    EXPECT_EQ(g_edges.size(), 4u);
    EXPECT_EQ(g_nodes.Count(), d);  // node e was the last slot
}

TEST_F(MeshDeleteTest, DeletingTheLastInfiniteElementRemovesThePole) {
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1);
    const int e = Node(2, 0), f = Node(2, 1);
    Element({c, d, a, b});
    const int infinite = Element({f, c, b, e});
    g_elements.Slot(infinite).xInfinity = 1;
    // The flag is written straight into the table, so the pole has to be brought up to date by
    // hand here. After the deletion the test makes no such call: DeleteSelectedMesh must see to it
    // itself.
    UpdateInfiniteElementPole();
    ASSERT_TRUE(PoleExists());
    g_elements.Slot(infinite).selected = 1;

    ASSERT_EQ(DeleteSelectedMesh(), 1);

    EXPECT_FALSE(PoleExists());
}

}  // namespace
