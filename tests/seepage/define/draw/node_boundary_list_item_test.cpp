/*
 * Checks the row of text cells made for a node's boundary condition. Node builds a record from
 * plain numbers, and the test compares the whole row, so a missing or additional cell fails as
 * well as a wrong one.
 */
#include "seepage/define/draw/node_boundary_list_item.h"

#include <gtest/gtest.h>

#include "definecore/scalarfield/scalar_fields.h"
#include "platform/base/string_table.h"

using namespace vh::seepage;
using namespace vh::definecore;

extern const vh::StringTable g_wendal1StringTable;

namespace {

NodeRecord Node(int type, float value, int function, int modifier, int review, float concentration) {
    // The number is fixed at 4, which is why every expected row begins with the same padded cell.
    NodeRecord n;
    n.number = 4;
    ScalarFields(n).boundaryType = static_cast<std::uint8_t>(type);
    ScalarFields(n).boundaryValue = value;
    ScalarFields(n).boundaryFunction = static_cast<std::uint8_t>(function);
    ScalarFields(n).modifierFunction = static_cast<std::uint8_t>(modifier);
    ScalarFields(n).review = static_cast<std::uint8_t>(review);
    ScalarFields(n).concentration = concentration;
    return n;
}

// A value that a function or an element side carries instead of the node shows as "---".
TEST(NodeBoundaryListItem, CellsShowWhatTheNodeItselfCarries) {
    vh::SetActiveStringTable(&g_wendal1StringTable);
    struct Case {
        const char* what;
        NodeRecord node;
        bool plan;
        bool density;
        std::vector<std::string> cells;
    };
    // Density adds a seventh cell for the concentration; without it a row ends after the review,
    // where 0, 1 and 2 read as "(none)", "elevation" and "max.pressure". Type 3 shows its own
    // value of 1 in plan view but dashes in the case outside it.
    const Case cases[] = {
        {"head",
         Node(1, 12.5f, 0, 0, 0, 0.25f),
         false,
         true,
         {"    4", "H", "1.2500e+001", "0", "0", "(none)", "2.5000e-001"}},
        {"head by function",
         Node(4, 12.5f, 2, 0, 1, 0),
         false,
         false,
         {"    4", "H(Q=0)", "---", "2", "0", "elevation"}},
        {"unit flux on sides",
         Node(3, 1, 2, 1, 2, 0),
         false,
         true,
         {"    4", "q", "---", "---", "---", "max.pressure", "---"}},
        {"unit flux in plan view",
         Node(3, 1, 0, 0, 0, 0),
         true,
         false,
         {"    4", "q", "1.0000e+000", "0", "0", "(none)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vh::seepage::NodeBoundaryCells(c.node, c.plan, c.density), c.cells) << c.what;
    // The active table outlives the test, so it is taken out again.
    vh::SetActiveStringTable(nullptr);
}

}  // namespace
