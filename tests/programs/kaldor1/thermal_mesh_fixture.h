/*
 * Builds a small thermal problem in the program's global tables before each test, and takes back
 * the string table and product traits after it. SetUp fills the material, the nodes and the
 * elements in that order and builds the edge list last, because edges are found from the elements.
 * Tests then change the global records, directly or through Mark, and read the outcome through
 * Node, Side and Settings. As the tables are global, tests in one process cannot share them at the
 * same time.
 */
#pragma once
// Two 8-node squares side by side as the thermal problem the program holds, for the tests of its tools.
//
//   4 ---- 9 ---- 5 ---- 13 ---- 6
//   |             |              |
//   10     1      8      2       12
//   |             |              |
//   1 ---- 7 ---- 2 ---- 11 ---- 3
#include <gtest/gtest.h>

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/shell/thermal_define_traits.h"

extern const vh::StringTable g_kaldor1StringTable;

class ThermalMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::SetProductTraits(&traits_);
        vh::SetActiveStringTable(&g_kaldor1StringTable);
        // TearDown leaves the last test's problem in place, so the tables are replaced here before
        // anything is added.
        vh::definecore::g_problem.tables = vh::definecore::ProblemTables{};
        vh::thermal::ThermalTables& thermal = vh::thermal::ThermalPart(vh::definecore::g_problem);
        thermal.materials.Slot(1).conductivityFunction = 1;
        // Nodes count from 1, so row n - 1 holds node n: node 8 is row 7, {2, 1}, the middle of
        // the side both elements share.
        const float at[13][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}, {1, 0},
                                 {2, 1}, {1, 2}, {0, 1}, {3, 0}, {4, 1}, {3, 2}};
        for (int n = 1; n <= 13; ++n) {
            vh::definecore::NodeRecord node;
            node.x = at[n - 1][0];
            node.y = at[n - 1][1];
            vh::definecore::g_nodes.Append(node);
        }
        // The four corners come first, counter-clockwise, then the midside nodes in the same
        // order: 7 lies between 1 and 2, 8 between 2 and 5.
        AddElement({1, 2, 5, 4, 7, 8, 9, 10});
        AddElement({2, 3, 6, 5, 11, 12, 13, 8});
        ASSERT_GE(vh::definecore::BuildEdgeList(true, false, nullptr, 0), 0);
        vh::definecore::g_lastBoundarySettings = vh::definecore::BoundaryToolSettings{};
        vh::definecore::ResetInitialConditionSettings();
    }
    void TearDown() override {
        vh::SetActiveStringTable(nullptr);
        // traits_ dies with the fixture, so the global pointer to it must not outlive the test.
        vh::framework::SetProductTraits(nullptr);
    }

    static void AddElement(std::initializer_list<int> nodes) {
        vh::definecore::ElementRecord e;
        int k = 0;
        for (int n : nodes) e.nodes[k++] = n;
        e.material = 1;
        e.integrationOrder = 9;
        e.thickness = 1;
        vh::definecore::g_elements.Append(e);
    }
    static void Mark(std::initializer_list<int> nodes) {
        // Earlier marks go first, so that exactly the listed nodes are marked.
        vh::definecore::ClearNodeMarks();
        for (int n : nodes) vh::definecore::g_nodes.Slot(n).mark = 1;
    }
    static const vh::definecore::ScalarNodeFields& Node(int n) {
        return vh::definecore::ScalarFields(vh::definecore::g_nodes.Slot(n));
    }
    // Null when no edge joins the two nodes. Otherwise the pointer leads into g_edges and must not
    // be kept across a rebuild of the edge list.
    static const vh::definecore::ScalarEdgeFields* Side(int a, int b) {
        int position = 0;
        if (!vh::definecore::FindEdgeByNodes(a, b, vh::definecore::g_edges.data(),
                                             static_cast<int>(vh::definecore::g_edges.size()), position))
            return nullptr;
        return &vh::definecore::ScalarFields(vh::definecore::g_edges[static_cast<std::size_t>(position)]);
    }
    static vh::thermal::ThermalSettings& Settings() {
        return vh::thermal::ThermalPart(vh::definecore::g_problem).settings;
    }

    vh::thermal::ThermalDefineTraits traits_;
};
