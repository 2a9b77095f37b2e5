/*
 * Prepares the global state that mesh operations work on and offers short ways to fill it. SetUp
 * installs the string table, message recording and product traits and empties the node, element
 * and edge tables; the builders then append to those tables, so nodes must exist before the
 * elements that name them. The measuring functions at the end read corner numbers through the
 * global node table, or count used slots in a list handed to them.
 */
#include "tests/definecore/mesh/mesh_test_support.h"

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "tests/definecore/support/fixture_product_tables.h"
#include "testsupport/message_box_texts.h"

using namespace vh::definecore;

namespace mesh_test {

namespace {

const vh::StringEntry kStrings[] = {
    {1085, "Cannot access memory handle."},
    {1869, "Not enough memory available."},
    {61206, "Operation failed.  Cannot calculate the intersection of parallel lines."},
};
const vh::StringTable kTable{"mesh test", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

}  // namespace

void MeshTest::SetUp() {
    vh::SetActiveStringTable(&kTable);
    vh::test::KeepMessageBoxTexts(messages);
    vh::framework::SetProductTraits(&vh::definecore::fixture::SharedFixtureTraits());
    vh::framework::ResetPageState();
    // Nodes closer than this count as one place; tests choose offsets such as 0.0005 to fall
    // inside it.
    vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.001f;
    g_nodes.Clear();
    g_elements.Clear();
    g_edges.clear();
    g_modified = 0;
}

// The mesh tables are left filled; the next SetUp empties them.
void MeshTest::TearDown() {
    vh::framework::SetProductTraits(nullptr);
    vh::SetMessageBoxHandler(nullptr);
    vh::SetActiveStringTable(nullptr);
}

int MeshTest::Node(float x, float y) {
    NodeRecord node;
    node.x = x;
    node.y = y;
    return g_nodes.Append(node);
}

int MeshTest::Element(std::vector<int> corners, std::vector<int> midSide) {
    ElementRecord element;
    for (std::size_t k = 0; k < corners.size() && k < 4; ++k) element.nodes[k] = corners[k];
    for (std::size_t k = 0; k < midSide.size() && k < 4; ++k) element.nodes[4 + k] = midSide[k];
    element.material = 1;
    // A fourth corner of 0 makes a triangle, so {a, b, c, 0} gets order 3 just as {a, b, c} does.
    element.integrationOrder = corners.size() == 4 && corners[3] != 0 ? 4 : 3;
    element.thickness = 1;
    const int number = g_elements.Append(element);
    // Only the new element is passed, so its sides join those already listed.
    BuildEdgeList(false, false, &g_elements.Slot(number), 1);
    return number;
}

MeshRegion MeshTest::Corners(const std::vector<Point>& corners) {
    MeshRegion region;
    region.cornerCount = static_cast<int>(corners.size());
    for (std::size_t c = 0; c < 4; ++c) {
        // Four slots are appended even for a triangle, because the commit counts on four
        // provisional ones; the spare one is then reset to an unused record.
        const int number = Node(c < corners.size() ? corners[c].x : 0, c < corners.size() ? corners[c].y : 0);
        if (c < corners.size())
            region.cornerNodes[c] = number;
        else
            g_nodes.Slot(number) = NodeRecord{};
    }
    return region;
}

int CornerCount(const ElementRecord& element) {
    return element.nodes[3] != 0 ? 4 : 3;
}

// Sums the cross products of neighbouring corners. The unit square taken counter-clockwise gives 0
// + 1 + 1 + 0 = 2, and the reverse order gives -2. The casts make the products double, so float
// rounding cannot tip the sign of a thin element.
double TwiceSignedArea(const ElementRecord& element) {
    const int n = CornerCount(element);
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        const NodeRecord& a = g_nodes.Slot(element.nodes[k]);
        const NodeRecord& b = g_nodes.Slot(element.nodes[(k + 1) % n]);
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum;
}

// Counts slots whose number is not 0, so gaps left by deletion are not included, unlike in the
// table's length.
int UsedCount(const std::vector<NodeRecord>& nodes) {
    int n = 0;
    for (const NodeRecord& node : nodes) n += node.number != 0;
    return n;
}

int UsedCount(const std::vector<ElementRecord>& elements) {
    int n = 0;
    for (const ElementRecord& element : elements) n += element.number != 0;
    return n;
}

}  // namespace mesh_test
