// The stress program's condition tools on a small mesh: what a pick writes into the marked nodes and the
// sides between them, the structural elements and the fill and excavation steps.
//
//   4 ---- 5 ---- 6
//   |  1   |  2   |
//   1 ---- 2 ---- 3      and node 7 at (9, 9), used by no element
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/edgelist/edge_search.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_boundary_tools.h"
#include "stress/define/shell/stress_define_traits.h"
#include "stress/define/shell/stress_modes.h"

extern const vh::StringTable g_strova1StringTable;

using namespace vh::definecore;
using namespace vh::stress;

namespace {

class StressTools : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::SetProductTraits(&traits_);
        vh::SetActiveStringTable(&g_strova1StringTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned) {
                messages_.push_back(text);
                return IDOK;
            });
        g_problem.tables = ProblemTables{};
        StressMaterial& m = StressPart(g_problem).materials.Slot(1);
        m.model = kLinearElastic;
        m.parameters[0] = 1e4f;
        const float at[7][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}, {9, 9}};
        for (const auto& p : at) {
            NodeRecord node;
            node.x = p[0];
            node.y = p[1];
            g_nodes.Append(node);
        }
        AddElement({1, 2, 5, 4});
        AddElement({2, 3, 6, 5});
        ASSERT_GE(BuildStressEdgeList(g_problem, true, false), 0);
        MeshOf(g_problem.tables).timeSteps.assign(5, {1.0f, 1.0f, 1});
        PendingConditions() = PendingStressConditions{};
    }
    void TearDown() override {
        vh::framework::g_currentMode = 0;
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
        vh::framework::SetProductTraits(nullptr);
    }

    static void AddElement(std::initializer_list<int> nodes) {
        ElementRecord e;
        int k = 0;
        for (int n : nodes) e.nodes[k++] = n;
        e.material = 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        g_elements.Append(e);
    }
    static void Mark(std::initializer_list<int> nodes) {
        ClearNodeMarks();
        for (int n : nodes) g_nodes.Slot(n).mark = 1;
    }
    static StressNodeFields& Node(int n) { return Stress(g_nodes.Slot(n)); }
    static StressEdgeFields& Side(int a, int b) {
        int position = 0;
        auto& edges = g_edges;
        EXPECT_TRUE(
            vh::framework::FindEdgeByNodes(a, b, edges.data(), static_cast<int>(edges.size()), position))
            << a << "-" << b;
        return Stress(edges[static_cast<std::size_t>(position)]);
    }

    StressDefineTraits traits_;
    std::vector<std::string> messages_;
    vh::MessageBoxHandler previous_;
};

// A side takes the pressure only when both its nodes are marked; a node of no element keeps what it has.
TEST_F(StressTools, APickWritesTheSidesBetweenMarkedNodesAndTheNodesOfTheMesh) {
    vh::framework::g_currentMode = kModeBoundaryEdges;
    PendingConditions().side.pressureType = kNormalTangentialStress;
    PendingConditions().side.action1 = 100.0f;
    Mark({5});
    EXPECT_EQ(ApplyStressEdgeData(), 0);
    EXPECT_EQ(Side(4, 5).pressureType, kNoPressure);
    Mark({4, 5, 6});
    EXPECT_EQ(ApplyStressEdgeData(), 2);
    EXPECT_EQ(Side(4, 5).pressureType, kNormalTangentialStress);
    EXPECT_FLOAT_EQ(Side(5, 6).action1, 100.0f);
    EXPECT_EQ(Side(2, 5).pressureType, kNoPressure);

    vh::framework::g_currentMode = kModeBoundaryNodes;
    Node(7).xType = kForceCondition;
    Node(7).xAction = 5.0f;
    PendingConditions().node.xType = kDisplacementCondition;
    PendingConditions().node.yType = kDisplacementCondition;
    Mark({1, 2, 7});
    EXPECT_EQ(ApplyStressNodeCondition(), 2);
    EXPECT_EQ(Node(1).xType, kDisplacementCondition);
    EXPECT_EQ(Node(2).yType, kDisplacementCondition);
    EXPECT_EQ(Node(7).xType, kForceCondition);
    EXPECT_FLOAT_EQ(Node(7).xAction, 5.0f);
}

// A fixed rotation belongs to the corners of structural elements: a pick that would give it to another
// node changes no node at all; a structural element of type none frees its end nodes' rotation.
TEST_F(StressTools, AFixedRotationNeedsAStructuralCornerAndGoesWithItsElement) {
    vh::framework::g_currentMode = kModeStructuralElements;
    PendingConditions().structuralType = kStructuralElement;
    PendingConditions().modulus = 2e8f;
    PendingConditions().area = 0.01f;
    Mark({4, 5});
    EXPECT_EQ(ApplyStressEdgeData(), 1);
    EXPECT_EQ(Side(4, 5).structuralType, kStructuralElement);
    EXPECT_FLOAT_EQ(Side(4, 5).modulus, 2e8f);

    vh::framework::g_currentMode = kModeBoundaryNodes;
    PendingConditions().node.fixedRotation = 1;
    Mark({4, 5, 6});
    EXPECT_EQ(ApplyStressNodeCondition(), 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Fixed rotation can only be assigned to structural element corner nodes.");
    for (int n : {4, 5, 6}) EXPECT_EQ(Node(n).fixedRotation, 0) << n;
    Mark({4, 5});
    EXPECT_EQ(ApplyStressNodeCondition(), 2);
    EXPECT_EQ(Node(5).fixedRotation, 1);

    vh::framework::g_currentMode = kModeStructuralElements;
    PendingConditions().structuralType = 0;
    Mark({4, 5});
    EXPECT_EQ(ApplyStressEdgeData(), 1);
    EXPECT_EQ(Side(4, 5).structuralType, 0);
    EXPECT_EQ(Node(4).fixedRotation, 0);
    EXPECT_EQ(Node(5).fixedRotation, 0);
}

// Filling at step 2 of 5 gives +2 to the element clicked; a rectangle takes only the elements wholly inside
// it, and an element of no model is neither filled nor excavated.
TEST_F(StressTools, FillAndExcavationGoToWholeElementsOfAModel) {
    PendingConditions().fillKind = 1;
    PendingConditions().fillStep = 2;
    ElementGesture click{1.0, 1.0, 1.0, 1.0, false};
    EXPECT_EQ(ApplyFillExcavation(click), 1);
    EXPECT_EQ(Stress(g_elements.Slot(1)).fillStep, 2);

    PendingConditions().fillKind = 2;
    ElementGesture cutting{-1.0, -1.0, 3.0, 3.0, true};  // all of element 1, half of element 2
    EXPECT_EQ(ApplyFillExcavation(cutting), 1);
    EXPECT_EQ(Stress(g_elements.Slot(1)).fillStep, -2);
    EXPECT_EQ(Stress(g_elements.Slot(2)).fillStep, 0);

    g_elements.Slot(2).material = 0;
    ElementGesture both{-1.0, -1.0, 5.0, 3.0, true};
    EXPECT_EQ(ApplyFillExcavation(both), 1);
    EXPECT_EQ(Stress(g_elements.Slot(2)).fillStep, 0);
}

}  // namespace
