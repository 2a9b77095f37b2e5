// Edge Information of the stress display: a side's nodes with its mid-side node, its elements, the pressure
// with its two applied values (not available from a file before version 4 where a function gives them),
// and a member's E, I, A with its axial and shear forces, by half when the side has a mid-side node.
#include "stress/contour/stress_edge_information.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stress/files/stress_problem_codes.h"

using namespace vh::stress;
using vh::contourcore::ResultProblem;

namespace {

// Two eight-node quadrilaterals side by side: element 1 (1 2 5 4, mid-side 7 8 9 10), element 2 (2 3 6 5,
// mid-side 11 12 13 8); side 2-5 is shared, with mid-side node 8.
ResultProblem TwoEightNodeQuadrilaterals() {
    ResultProblem p;
    p.nodes.resize(13);
    for (int n = 1; n <= 13; ++n) p.nodes[static_cast<std::size_t>(n - 1)].number = n;
    p.elements.resize(2);
    p.elements[0].number = 1;
    const int first[8] = {1, 2, 5, 4, 7, 8, 9, 10};
    std::copy(first, first + 8, p.elements[0].nodes);
    p.elements[1].number = 2;
    const int second[8] = {2, 3, 6, 5, 11, 12, 13, 8};
    std::copy(second, second + 8, p.elements[1].nodes);
    return p;
}

StressResultEdge EdgeBetween(int a, int b, int element1, int element2 = 0) {
    StressResultEdge edge;
    edge.node1 = a;
    edge.node2 = b;
    edge.element1 = element1;
    edge.element2 = element2;
    return edge;
}

std::string ValueAfterTab(const std::string& row) {
    return row.substr(row.find('\t') + 1);
}

TEST(StressEdgeInformation, AMemberWithAMidSideNodeListsItsForcesByHalf) {
    const ResultProblem p = TwoEightNodeQuadrilaterals();
    StressResultTables t;
    t.version = 4.23f;
    StressResultEdge member = EdgeBetween(2, 5, 1, 2);
    member.side.structuralType = kStructuralElement;
    member.side.modulus = 2e8f;
    member.side.inertia = 1e-4f;
    member.side.area = 0.01f;
    member.axialForce[0] = 3;
    member.axialForce[1] = 4;
    member.shearForce[0] = -10;
    member.shearForce[1] = -11;
    t.edges = {member};
    EXPECT_EQ(StressEdgeMidSideNode(p, t.edges[0]), 8);
    const std::vector<std::string> rows = StressEdgeInformationRows(p, t, 0);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(ValueAfterTab(rows[0]), "2, 8 and 5");
    EXPECT_EQ(ValueAfterTab(rows[1]), "1 and 2");
    EXPECT_EQ(ValueAfterTab(rows[4]), "2.0000e+008");
    EXPECT_EQ(ValueAfterTab(rows[6]), "1.0000e-002");
    // Axial from node 2 to 8, from 8 to 5, then the shear alike.
    EXPECT_NE(rows[7].find("(Node 2 - 8)\t3.0000e+000"), std::string::npos) << rows[7];
    EXPECT_NE(rows[8].find("(Node 8 - 5)\t4.0000e+000"), std::string::npos) << rows[8];
    EXPECT_NE(rows[9].find("(Node 2 - 8)\t-1.0000e+001"), std::string::npos) << rows[9];
    EXPECT_NE(rows[10].find("(Node 8 - 5)\t-1.1000e+001"), std::string::npos) << rows[10];
}

TEST(StressEdgeInformation, PressureRowsFollowTheKindAndASideWithoutMidSideNodeListsOneForceEach) {
    ResultProblem p = TwoEightNodeQuadrilaterals();
    // Element 1 without mid-side nodes: its sides have none.
    std::fill(p.elements[0].nodes + 4, p.elements[0].nodes + 8, 0);
    StressResultTables t;
    t.version = 4.23f;
    StressResultEdge loaded = EdgeBetween(4, 5, 1);
    loaded.side.pressureType = kNormalTangentialStress;
    loaded.side.action1 = 100;
    loaded.side.action2 = 5;
    loaded.side.structuralType = kStructuralElement;
    loaded.axialForce[0] = 7;
    loaded.shearForce[0] = 8;
    StressResultEdge bare = EdgeBetween(1, 2, 1);
    t.edges = {bare, loaded};
    // A side with neither pressure nor member: nodes, elements, the two kinds.
    EXPECT_EQ(StressEdgeInformationRows(p, t, 0).size(), 4u);
    std::vector<std::string> rows = StressEdgeInformationRows(p, t, 1);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(ValueAfterTab(rows[0]), "4 and 5");
    EXPECT_EQ(ValueAfterTab(rows[1]), "1");
    EXPECT_EQ(ValueAfterTab(rows[3]), "1.0000e+002");
    EXPECT_EQ(ValueAfterTab(rows[4]), "5.0000e+000");
    EXPECT_EQ(rows[9].find("(Node"), std::string::npos) << rows[9];
    EXPECT_EQ(ValueAfterTab(rows[9]), "7.0000e+000");
    EXPECT_EQ(ValueAfterTab(rows[10]), "8.0000e+000");
    // A file before version 4 kept no value where a function gives it.
    t.version = 3.9f;
    t.edges[1].side.function2 = 2;
    rows = StressEdgeInformationRows(p, t, 1);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(ValueAfterTab(rows[3]), "1.0000e+002");
    EXPECT_NE(ValueAfterTab(rows[4]), "5.0000e+000");
    EXPECT_TRUE(StressEdgeInformationRows(p, t, 2).empty());
    EXPECT_TRUE(StressEdgeInformationRows(p, t, -1).empty());
}

}  // namespace
