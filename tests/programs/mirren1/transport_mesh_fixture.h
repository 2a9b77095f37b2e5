/*
 * Builds a fresh two-element problem in the global tables before each test and hands the tests
 * short ways to work on it. Nodes go in first, then the elements that name them, then the side
 * list built from the problem. A test usually marks nodes, runs a tool on the marks and reads the
 * outcome back through Node and Side. As the tables are global, a test may change them freely only
 * because the next SetUp replaces them.
 */
#pragma once
// Two 4-node squares side by side as the transport problem the program holds, for the tests of its tools.
//
//   4 ---- 5 ---- 6
//   |  1   |  2   |
//   1 ---- 2 ---- 3
#include <gtest/gtest.h>

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "framework/edgelist/edge_search.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "transport/define/problem/transport_edge_list.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_define_traits.h"

extern const vh::StringTable g_mirren1StringTable;

class TransportMeshTest : public ::testing::Test {
  protected:
    // A test may call this again between its cases, so the tables are emptied before anything is
    // appended; otherwise the new nodes would not be numbered 1 to 6.
    void SetUp() override {
        vh::framework::SetProductTraits(&traits_);
        vh::SetActiveStringTable(&g_mirren1StringTable);
        vh::definecore::g_problem.tables = vh::definecore::ProblemTables{};
        vh::transport::TransportTables& t = vh::transport::TransportPart(vh::definecore::g_problem);
        // Function 0 would make this a null material.
        t.materials.Slot(1).seepageFunction = 1;
        t.materials.Slot(1).longitudinalDispersivity = 1.0f;
        t.materials.Slot(1).transverseDispersivity = 0.1f;
        const float at[6][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}};
        for (int n = 1; n <= 6; ++n) {
            vh::definecore::NodeRecord node;
            node.x = at[n - 1][0];
            node.y = at[n - 1][1];
            vh::definecore::g_nodes.Append(node);
        }
        // Corners run counter-clockwise, and the two elements share side 2-5.
        AddElement({1, 2, 5, 4});
        AddElement({2, 3, 6, 5});
        RebuildSides();
        vh::definecore::g_lastBoundarySettings = vh::definecore::BoundaryToolSettings{};
        vh::definecore::ResetInitialConditionSettings();
    }
    void TearDown() override {
        vh::SetActiveStringTable(nullptr);
        vh::framework::SetProductTraits(nullptr);
    }

    static void RebuildSides() {
        ASSERT_GE(vh::transport::BuildTransportEdgeList(vh::definecore::g_problem, true, false, false), 0);
    }
    static void AddElement(std::initializer_list<int> nodes) {
        vh::definecore::ElementRecord e;
        int k = 0;
        for (int n : nodes) e.nodes[k++] = n;
        e.material = 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        vh::definecore::g_elements.Append(e);
    }
    static void Mark(std::initializer_list<int> nodes) {
        vh::definecore::ClearNodeMarks();
        for (int n : nodes) vh::definecore::g_nodes.Slot(n).mark = 1;
    }
    static vh::definecore::ScalarNodeFields& Node(int n) {
        return vh::definecore::ScalarFields(vh::definecore::g_nodes.Slot(n));
    }
    // Null when no side joins the two nodes. The pointer leads into g_edges, so fetch it again
    // after the sides are rebuilt.
    static vh::definecore::ScalarEdgeFields* Side(int a, int b) {
        int position = 0;
        auto& edges = vh::definecore::g_edges;
        if (!vh::framework::FindEdgeByNodes(a, b, edges.data(), static_cast<int>(edges.size()), position))
            return nullptr;
        return &vh::definecore::ScalarFields(edges[static_cast<std::size_t>(position)]);
    }

    // Registered by address in SetUp, so TearDown must unregister it before the fixture is
    // destroyed.
    vh::transport::TransportDefineTraits traits_;
};
