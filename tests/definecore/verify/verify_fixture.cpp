/*
 * Puts the program's global state into a known condition before each test and offers short ways to
 * fill the tables. SetUp installs the texts, the message box handler, the product traits and the
 * tolerance, then empties the problem; TearDown takes the installed pointers out again. Node and
 * Element append records and return their numbers, so nodes must be made before the elements that
 * name them. ExpectConsistentTables walks elements and edges afterwards and reports broken links
 * between the tables.
 */
#include "tests/definecore/verify/verify_fixture.h"

#include <algorithm>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "tests/definecore/support/fixture_product_tables.h"
#include "testsupport/message_box_texts.h"

extern const vh::StringTable g_wendal1StringTable;

using namespace vh::definecore;

namespace verify_test {

void VerifyFixture::SetUp() {
    vh::SetActiveStringTable(&g_wendal1StringTable);
    vh::test::KeepMessageBoxTexts(messages);
    vh::framework::SetProductTraits(&fixture::SharedFixtureTraits());
    vh::framework::ResetPageState();
    // Set after the page reset, so that these values hold whatever the reset leaves behind.
    vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.001f;
    g_problem = ProblemState{};
}

void VerifyFixture::TearDown() {
    vh::framework::SetProductTraits(nullptr);
    g_problem = ProblemState{};
    vh::SetMessageBoxHandler(nullptr);
    vh::SetActiveStringTable(nullptr);
}

int VerifyFixture::Node(float x, float y) {
    NodeRecord node;
    node.x = x;
    node.y = y;
    return g_nodes.Append(node);
}

int VerifyFixture::Element(std::vector<int> corners, std::vector<int> midSide, int integrationOrder) {
    ElementRecord element;
    for (std::size_t k = 0; k < corners.size() && k < 4; ++k) element.nodes[k] = corners[k];
    for (std::size_t k = 0; k < midSide.size() && k < 4; ++k) element.nodes[4 + k] = midSide[k];
    element.material = 1;
    // A fourth corner of 0 makes a triangle, so {1, 2, 3, 0} gets order 3 by default just as {1,
    // 2, 3} does.
    const bool quadrilateral = corners.size() == 4 && corners[3] != 0;
    element.integrationOrder = static_cast<std::uint8_t>(integrationOrder ? integrationOrder
                                                         : quadrilateral  ? 4
                                                                          : 3);
    element.thickness = 1;
    const int number = g_elements.Append(element);
    // Passes the stored record, since the local one was never given its number.
    BuildEdgeList(false, false, &g_elements.Slot(number), 1);
    return number;
}

void ExpectConsistentTables() {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        for (int k = 0; k < kElementNodeSlots; ++k) {
            if (e.nodes[k] == 0) continue;
            EXPECT_TRUE(g_nodes.InUse(e.nodes[k])) << "element " << e.number << " names node " << e.nodes[k];
        }
    }
    for (std::size_t i = 0; i < g_edges.size(); ++i) {
        const EdgeRecord& edge = g_edges[i];
        EXPECT_LT(edge.node1, edge.node2);
        if (i > 0) {
            // Strictly less, so a repeated node pair fails as well as a wrong order.
            EXPECT_LT(CompareEdgesByNodes(g_edges[i - 1], edge), 0) << "edge " << i << " out of order";
        }
        for (std::int32_t element : {edge.element1, edge.element2}) {
            if (element == 0) continue;
            const ElementRecord* e = g_elements.Find(element);
            // Must be an assertion that returns, because the lambda below dereferences e.
            ASSERT_NE(e, nullptr) << "edge " << i << " names element " << element;
            const auto holds = [&](std::int32_t node) {
                return std::find(e->nodes, e->nodes + 4, node) != e->nodes + 4;
            };
            EXPECT_TRUE(holds(edge.node1) && holds(edge.node2))
                << "edge " << i << " not a side of " << element;
        }
    }
}

}  // namespace verify_test
