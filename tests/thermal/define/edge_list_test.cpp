// The thermal list of element sides: each side once with its elements, a side met by a third element
// reported, and the q boundaries of nodes handed to the sides between them outside the plan view.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "tests/thermal/define/thermal_file_test_support.h"
#include "thermal/define/problem/thermal_edge_list.h"
#include "thermal/define/problem/thermal_node_fields.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

NodeRecord Node(int number, float x, float y, int type = 0, float value = 0.0f, int function = 0,
                int modifier = 0) {
    NodeRecord n;
    n.number = number;
    n.x = x;
    n.y = y;
    ScalarFields(n).boundaryType = static_cast<std::uint8_t>(type);
    ScalarFields(n).boundaryValue = value;
    ScalarFields(n).boundaryFunction = static_cast<std::uint8_t>(function);
    ScalarFields(n).modifierFunction = static_cast<std::uint8_t>(modifier);
    return n;
}

ElementRecord Element(int number, std::initializer_list<int> nodes) {
    ElementRecord e;
    e.number = number;
    int k = 0;
    for (int node : nodes) e.nodes[k++] = node;
    e.material = 1;
    return e;
}

const EdgeRecord* Side(const ProblemState& p, int a, int b) {
    for (const EdgeRecord& e : MeshOf(p.tables).edges) {
        if (e.node1 == a && e.node2 == b) return &e;
    }
    return nullptr;
}

// Two quadrilaterals 1-2-5-4 and 2-3-6-5, the first with mid-side nodes 7 (on 1-2) and 8 (on 4-1);
// nodes 1, 2, 4 and 7 carry q (7 its own value), node 3 carries q alone.
ProblemState TwoQuadrilaterals(int view) {
    ProblemState p = NewThermalProblem();
    Thermal(p).settings.analysisView = view;
    for (const NodeRecord& n : {Node(1, 0, 0, 3, -2, 1, 2), Node(2, 1, 0, 3, -4, 3, 0), Node(3, 2, 0, 3, -9),
                                Node(4, 0, 1, 3, -6, 4, 0), Node(5, 1, 1), Node(6, 2, 1),
                                Node(7, 0.5f, 0, 3, -3, 5, 1), Node(8, 0, 0.5f)})
        MeshOf(p.tables).nodes.Slots().push_back(n);
    MeshOf(p.tables).elements.Slots().push_back(Element(1, {1, 2, 5, 4, 7, 0, 0, 8}));
    MeshOf(p.tables).elements.Slots().push_back(Element(2, {2, 3, 6, 5}));
    return p;
}

TEST(ThermalEdgeListTest, SidesBetweenNodesWithQTakeItFromTheMidSideNodeOrTheMeanOfTheCorners) {
    ProblemState p = TwoQuadrilaterals(kThermalViewTwoDimensional);
    ASSERT_EQ(BuildThermalEdgeList(p, true, true, false), 0);
    ASSERT_EQ(MeshOf(p.tables).edges.size(), 7u);
    // Side 1-2 has mid-side node 7: its value and functions.
    const ScalarEdgeFields& bottom = ScalarFields(*Side(p, 1, 2));
    EXPECT_EQ(bottom.hasBoundary, 1);
    EXPECT_EQ(bottom.value, -3.0f);
    EXPECT_EQ(bottom.boundaryFunction, 5);
    EXPECT_EQ(bottom.modifierFunction, 1);
    // Side 4-1 (from corner 4) has mid-side node 8 of no boundary: still its value, none.
    EXPECT_EQ(ScalarFields(*Side(p, 1, 4)).hasBoundary, 1);
    EXPECT_EQ(ScalarFields(*Side(p, 1, 4)).value, 0.0f);
    // Side 2-3 has none: the mean, and the functions of corner 2 where it starts.
    const ScalarEdgeFields& right = ScalarFields(*Side(p, 2, 3));
    EXPECT_EQ(right.value, -6.5f);
    EXPECT_EQ(right.boundaryFunction, 3);
    EXPECT_EQ(right.modifierFunction, 0);
    // Sides with an end of no q take nothing.
    EXPECT_EQ(ScalarFields(*Side(p, 2, 5)).hasBoundary, 0);
    // The nodes keep only their type.
    for (int node : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(node);
        const ScalarNodeFields& f = ScalarFields(MeshOf(p.tables).nodes.Slot(node));
        EXPECT_EQ(f.boundaryType, kThermalUnitFluxBoundary);
        EXPECT_EQ(f.boundaryValue, 0.0f);
        EXPECT_EQ(f.boundaryFunction, 0);
        EXPECT_EQ(f.modifierFunction, 0);
    }
    EXPECT_EQ(Side(p, 2, 5)->element1, 1);
    EXPECT_EQ(Side(p, 2, 5)->element2, 2);
}

TEST(ThermalEdgeListTest, PlanViewAndBuildsWithoutHandOverLeaveTheQOnTheNodes) {
    for (const auto& [view, handOver] :
         {std::pair{kThermalViewPlan, true}, std::pair{kThermalViewAxisymmetric, false}}) {
        SCOPED_TRACE(view);
        ProblemState p = TwoQuadrilaterals(view);
        ASSERT_EQ(BuildThermalEdgeList(p, true, handOver, false), 0);
        for (const EdgeRecord& e : MeshOf(p.tables).edges) EXPECT_EQ(ScalarFields(e).hasBoundary, 0);
        EXPECT_EQ(ScalarFields(MeshOf(p.tables).nodes.Slot(2)).boundaryValue, -4.0f);
    }
}

TEST(ThermalEdgeListTest, SideOfAThirdElementIsReported) {
    ProblemState p = TwoQuadrilaterals(kThermalViewTwoDimensional);
    MeshOf(p.tables).elements.Slots().push_back(Element(3, {2, 5, 9}));
    EXPECT_EQ(BuildThermalEdgeList(p, true, false, false), 1);
}

TEST(ThermalEdgeListTest, AppendedSidesAreSortedAfterwards) {
    ProblemState p = TwoQuadrilaterals(kThermalViewTwoDimensional);
    ASSERT_EQ(BuildThermalEdgeList(p, true, false, false, &MeshOf(p.tables).elements.Slot(2), 1), 0);
    ASSERT_EQ(BuildThermalEdgeList(p, false, false, true, &MeshOf(p.tables).elements.Slot(1), 1), 0);
    ASSERT_EQ(MeshOf(p.tables).edges.size(), 8u);  // side 2-5 twice: appended without a search
    for (std::size_t i = 1; i < MeshOf(p.tables).edges.size(); ++i) {
        const EdgeRecord& a = MeshOf(p.tables).edges[i - 1];
        const EdgeRecord& b = MeshOf(p.tables).edges[i];
        EXPECT_TRUE(a.node1 < b.node1 || (a.node1 == b.node1 && a.node2 <= b.node2)) << i;
    }
}

}  // namespace
