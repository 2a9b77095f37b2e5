// The stress problem's sides: built once from the elements, a shared side with both its elements, the
// pressures of earlier files' nodes moved onto sides, the merge of a side's records keeping the pressure
// and the structural element of either, and the element found under a point.
#include "stress/define/problem/stress_edge_list.h"

#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "stress/define/problem/stress_element_search.h"
#include "stress/define/problem/stress_field_rules.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

// A grid of r rows and c columns of unit quadrilaterals, nodes numbered along the rows.
ProblemState Grid(int rows, int columns) {
    ProblemState p = NewStressProblemInMetres();
    for (int i = 0; i <= rows; ++i) {
        for (int k = 0; k <= columns; ++k) {
            NodeRecord n;
            n.x = static_cast<float>(k);
            n.y = static_cast<float>(i);
            MeshOf(p.tables).nodes.Append(n);
        }
    }
    for (int i = 0; i < rows; ++i) {
        for (int k = 0; k < columns; ++k) {
            // The number of nodes ahead of the cell's first corner. In a 1 x 2 grid the second
            // cell has b = 1 and corners 2, 3, 6, 5, which run counterclockwise.
            const int b = i * (columns + 1) + k;
            ElementRecord e;
            e.nodes[0] = b + 1;
            e.nodes[1] = b + 2;
            e.nodes[2] = b + columns + 3;
            e.nodes[3] = b + columns + 2;
            e.material = 1;
            e.integrationOrder = 4;
            MeshOf(p.tables).elements.Append(e);
        }
    }
    return p;
}

TEST(StressEdgeListTest, AGridHasASideForEveryRowAndColumnOfCellEdges) {
    struct Case {
        int rows, columns;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{2, 3}, Case{5, 4}, Case{10, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.columns);
        ProblemState p = Grid(c.rows, c.columns);
        EXPECT_EQ(BuildStressEdgeList(p, true, false), 0);
        // Rows times upright lines plus columns times level lines. For 2 x 3 this is 2 * 4 + 3 * 3
        // = 17: the 6 cells have 24 sides, and 7 of them are shared and counted once.
        EXPECT_EQ(MeshOf(p.tables).edges.size(),
                  static_cast<std::size_t>(c.rows * (c.columns + 1) + c.columns * (c.rows + 1)));
        for (std::size_t i = 1; i < MeshOf(p.tables).edges.size(); ++i) {
            const EdgeRecord& a = MeshOf(p.tables).edges[i - 1];
            const EdgeRecord& b = MeshOf(p.tables).edges[i];
            // The order is strict, by node1 and then node2, so this also proves that no node pair
            // is listed twice.
            EXPECT_TRUE(a.node1 < b.node1 || (a.node1 == b.node1 && a.node2 < b.node2));
        }
    }
}

TEST(StressEdgeListTest, TwoQuadrilateralsShareOneSideWithBothElementsTheSmallerFirst) {
    ProblemState p = Grid(1, 2);
    ASSERT_EQ(BuildStressEdgeList(p, true, false), 0);
    ASSERT_EQ(MeshOf(p.tables).edges.size(), 7u);
    const EdgeRecord* shared = EdgeOf(p, 2, 5);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->element1, 1);
    EXPECT_EQ(shared->element2, 2);
    int boundary = 0;
    // A side with no second element lies on the boundary. Of the 7 sides just 2-5 is shared, which
    // leaves 6.
    for (const EdgeRecord& e : MeshOf(p.tables).edges) boundary += e.element2 == 0;
    EXPECT_EQ(boundary, 6);

    // Built again over the list, a boundary side does not take its own element a second time.
    ASSERT_EQ(BuildStressEdgeList(p, false, false), 0);
    ASSERT_EQ(MeshOf(p.tables).edges.size(), 7u);
    for (const EdgeRecord& e : MeshOf(p.tables).edges) EXPECT_NE(e.element1, e.element2);
}

TEST(StressEdgeListTest, AThirdElementOnASideIsReported) {
    ProblemState p = Grid(1, 2);
    ElementRecord third = MeshOf(p.tables).elements.Slot(1);
    // Changes the copied corners 1 2 5 4 into the triangle 1 2 4, whose sides 1-2 and 1-4 are also
    // sides of element 1.
    third.nodes[2] = 4;
    third.nodes[3] = 0;
    MeshOf(p.tables).elements.Append(third);  // on side 1-2 with element 1
    ElementRecord fourth = third;
    // The first triangle only fills the second place on side 1-2. This copy is the third element
    // there, which the build reports by returning 1.
    MeshOf(p.tables).elements.Append(fourth);
    EXPECT_EQ(BuildStressEdgeList(p, true, false), 1);
}

TEST(StressEdgeListTest, EarlierNodePressuresMoveOntoTheSideBetweenThem) {
    ProblemState p = Grid(1, 1);
    NodeRecord mid;
    mid.x = 0.5f;
    MeshOf(p.tables).nodes.Append(mid);  // node 5, between corners 1 and 2
    // Slot 4 is the first mid-side slot and belongs to the side between the first two corners,
    // here 1 and 2.
    MeshOf(p.tables).elements.Slot(1).nodes[4] = 5;
    const auto set = [&](int node, std::uint8_t xType, float xAction, std::uint8_t yType, float yAction) {
        StressNodeFields& f = Stress(MeshOf(p.tables).nodes.Slot(node));
        f.xType = xType;
        f.xAction = xAction;
        // The node's own number serves as its X function, so the function found on the side tells
        // which node it was taken from. The Y function is left unset.
        f.xFunction = static_cast<std::uint8_t>(node);
        f.yType = yType;
        f.yAction = yAction;
    };
    set(1, 3, 10.0f, 3, 1.0f);
    set(2, 3, 20.0f, 3, 3.0f);
    set(5, 3, 17.0f, 0, 0.0f);  // the mid-side node gives x, not y
    set(3, 0, 0.0f, 1, 0.0f);   // a displacement stays on the node
    // The third argument asks for node pressures to be moved onto the sides; the other tests pass
    // false.
    ASSERT_EQ(BuildStressEdgeList(p, true, true), 0);
    const EdgeRecord* bottom = EdgeOf(p, 1, 2);
    ASSERT_NE(bottom, nullptr);
    const StressEdgeFields& f = Stress(*bottom);
    EXPECT_EQ(f.pressureType, kXYStress);
    // The mid-side node's value is taken as it is; the mean of the end nodes would have been 15.
    EXPECT_EQ(f.action1, 17.0f);
    EXPECT_EQ(f.function1, 5);
    // The mid-side node has no Y pressure, so the mean of the end nodes is used: (1 + 3) / 2 = 2.
    EXPECT_EQ(f.action2, 2.0f);
    EXPECT_EQ(f.function2, 0);  // end node 1's Y function
    for (int node : {1, 2, 3, 5}) {
        SCOPED_TRACE(node);
        // The pressures are moved and not copied: code 3 must be gone from the end nodes and the
        // mid-side node alike.
        EXPECT_NE(Stress(MeshOf(p.tables).nodes.Slot(node)).xType, 3);
        EXPECT_NE(Stress(MeshOf(p.tables).nodes.Slot(node)).yType, 3);
    }
    EXPECT_EQ(Stress(MeshOf(p.tables).nodes.Slot(3)).yType, kDisplacementCondition);
    // On each of these sides at most one end carried a pressure: node 1 on 1-3, node 2 on 2-4 and
    // neither on 3-4. One loaded end is not enough to load a side.
    for (const auto& [a, b] : {std::pair{1, 3}, std::pair{2, 4}, std::pair{3, 4}}) {
        const EdgeRecord* other = EdgeOf(p, a, b);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(Stress(*other).pressureType, kNoPressure);
    }
}

TEST(StressEdgeListTest, MergingASidesRecordsKeepsThePressureAndTheStructuralElementOfEither) {
    // Action and modulus act as markers: they show from which record the pressure and the
    // structural element were taken.
    const auto side = [](std::uint8_t pressure, float action, std::uint8_t structural, float modulus) {
        EdgeRecord e;
        StressEdgeFields& f = Stress(e);
        f.pressureType = pressure;
        f.action1 = action;
        f.structuralType = structural;
        f.modulus = modulus;
        return e;
    };
    struct Case {
        const char* what;
        EdgeRecord kept, other;
        std::uint8_t pressure;
        float action;
        std::uint8_t structural;
        float modulus;
    };
    // Pressure and structural element are decided separately, so the merged side may take one from
    // each record. Where both records have one, as in the last row, the kept record's 4 and 5e7
    // win over 9 and 1.
    const Case cases[] = {
        {"pressure on one, beam on the other", side(kFluidPressure, 3.0f, 0, 0.0f), side(0, 0.0f, 1, 2e8f),
         kFluidPressure, 3.0f, 1, 2e8f},
        {"both on the other", side(0, 0.0f, 0, 0.0f), side(kXYStress, 4.0f, 1, 5e7f), kXYStress, 4.0f, 1,
         5e7f},
        {"the kept record's own stand", side(kXYStress, 4.0f, 1, 5e7f), side(kFluidPressure, 9.0f, 1, 1.0f),
         kXYStress, 4.0f, 1, 5e7f},
    };
    const StressFieldRules rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The merge writes into its first argument and the table is const, so it works on a copy.
        EdgeRecord kept = c.kept;
        rules.MergeSideCondition(kept, c.other);
        EXPECT_EQ(Stress(kept).pressureType, c.pressure);
        EXPECT_EQ(Stress(kept).action1, c.action);
        EXPECT_EQ(Stress(kept).structuralType, c.structural);
        EXPECT_EQ(Stress(kept).modulus, c.modulus);
    }
}

TEST(StressEdgeListTest, APointOnASharedSideIsInTheLaterElement) {
    const ProblemState p = Grid(1, 2);
    struct Case {
        float x, y;
        int slot;
    };
    // The result is an index from 0, so 0 is element 1, and -1 means that no element holds the
    // point. The cells meet at x = 1, where both contain the point and the later one is returned.
    // The corner 0, 0 shows that a point on the outer boundary still counts as inside.
    for (const Case c : {Case{1.0f, 0.5f, 1}, Case{0.5f, 0.5f, 0}, Case{1.5f, 0.25f, 1}, Case{0.0f, 0.0f, 0},
                         Case{3.0f, 0.5f, -1}, Case{1.0f, 1.5f, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(FindStressElementAtPoint(p, c.x, c.y), c.slot);
    }
}

}  // namespace
