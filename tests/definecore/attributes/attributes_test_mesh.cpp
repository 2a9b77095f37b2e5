/*
 * Writes nodes and elements straight into the global mesh tables, so a test can state its mesh in
 * a few lines. SetUp installs the fixture's product traits and resets the page before any node is
 * written, because Node converts world positions with the current mapping. Numbers count from 1
 * and choose the slot.
 */
#include "attributes_test_mesh.h"

#include <algorithm>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "tests/definecore/support/fixture_product_tables.h"

using namespace vh::definecore;

void AttributesTest::SetUp() {
    vh::framework::SetProductTraits(&fixture::SharedFixtureTraits());
    g_problem.tables = ProblemTables{};
    g_modified = 0;
    vh::framework::ResetPageState();
    vh::framework::UpdatePageMapping();
}

void AttributesTest::TearDown() {
    vh::framework::SetProductTraits(nullptr);
}

void AttributesTest::Node(int number, float x, float y, int boundaryType, float value, int function) {
    // A number past the end grows the table, so nodes may be written in any order.
    if (number > g_nodes.Count()) g_nodes.Slots().resize(static_cast<std::size_t>(number));
    NodeRecord& n = g_nodes.Slot(number);
    // Writing a number again replaces the whole record, its mark included.
    n = NodeRecord{};
    n.number = number;
    n.x = x;
    n.y = y;
    ScalarFields(n).boundaryType = static_cast<std::uint8_t>(boundaryType);
    ScalarFields(n).boundaryValue = value;
    ScalarFields(n).boundaryFunction = static_cast<std::uint8_t>(function);
    // The page position is fixed with the mapping of this moment; a later zoom does not update it.
    const vh::Point page = vh::framework::WorldToPage(x, y, 1);
    n.pageX = page.x;
    n.pageY = page.y;
}

void AttributesTest::Element(int number, std::initializer_list<int> nodes, int material) {
    if (number > g_elements.Count()) g_elements.Slots().resize(static_cast<std::size_t>(number));
    ElementRecord& e = g_elements.Slot(number);
    e = ElementRecord{};
    e.number = number;
    std::copy(nodes.begin(), nodes.end(), e.nodes);
    e.material = static_cast<std::uint8_t>(material);
    // A list of three corners leaves the fourth at 0 and so makes a triangle, with order 3.
    e.integrationOrder = e.nodes[3] != 0 ? 4 : 3;
    e.thickness = 1.0f;
}

void AttributesTest::TwoMaterials() {
    fixture::Tables().materials.Append(fixture::FixtureMaterial{1, 1});
    fixture::Tables().materials.Append(fixture::FixtureMaterial{2, 0});
}

const NodeRecord& AttributesTest::N(int number) {
    return g_nodes.Slot(number);
}

const ElementRecord& AttributesTest::E(int number) {
    return g_elements.Slot(number);
}
