// The stress problem drawn at the shown load step, on a recording device: the calls of the cases the
// drawing must tell apart (elements not there yet, body load only on active elements, supports and zero
// loads, a loaded side of inactive elements).
//
//   4 ---- 5 ---- 6
//   |  1   |  2   |
//   1 ---- 2 ---- 3
#include "stress/define/shell/stress_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/product/product_traits.h"
#include "framework/view/drawing_pass.h"
#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_define_traits.h"
#include "stress/define/shell/stress_view_flags.h"

extern const vh::StringTable g_strova1StringTable;

using namespace vh::definecore;
using namespace vh::stress;

namespace {

constexpr vh::ColorRef kRed = 0x020000FF;
constexpr vh::ColorRef kBlue = 0x02FF0000;

class StressDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::SetProductTraits(&traits_);
        vh::SetActiveStringTable(&g_strova1StringTable);
        g_problem.tables = ProblemTables{};
        StressMaterial& m = StressPart(g_problem).materials.Slot(1);
        m.model = kLinearElastic;
        m.parameters[0] = 1e4f;
        m.colour = 0x0200FF00;
        m.verticalUnitLoad = -18.0f;
        const float at[6][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}};
        for (const auto& p : at) {
            NodeRecord node;
            node.x = p[0];
            node.y = p[1];
            g_nodes.Append(node);
        }
        AddElement({1, 2, 5, 4});
        AddElement({2, 3, 6, 5});
        ASSERT_GE(BuildStressEdgeList(g_problem, true, false), 0);
        MeshOf(g_problem.tables).timeSteps.assign(3, {1.0f, 1.0f, 1});
        std::fill(std::begin(g_stressViewFlags), std::end(g_stressViewFlags), 0);
        g_stressViewFlags[kViewNodeNumberStep] = g_stressViewFlags[kViewElementNumberStep] = 1;
    }
    void TearDown() override {
        std::fill(std::begin(g_stressViewFlags), std::end(g_stressViewFlags), 1);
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
    static void Show(std::initializer_list<int> flags, int step) {
        for (int f : flags) g_stressViewFlags[f] = 1;
        g_stressViewFlags[kViewShownLoadStep] = step;
    }

    // The drawing as a printer page gets it, clipped by nothing.
    static std::vector<vh::DrawCall> Draw() {
        vh::RecordingDc dc;
        DrawStressProblem(dc, vh::Rect{-1000000, -1000000, 1000000, 1000000}, 0);
        return dc.Calls();
    }
    static int Count(const std::vector<vh::DrawCall>& calls, vh::DrawOp op, int points, vh::ColorRef brush,
                     int style = BS_SOLID) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const vh::DrawCall& c) {
            return c.op == op && (points == 0 || static_cast<int>(c.points.size()) == points) &&
                   c.state.brush.style == style && c.state.brush.color == brush;
        }));
    }

    StressDefineTraits traits_;
};

// Element 1 is filled at step 1: light grey at step 0 with no body-load hatch, in its colour from step 1
// with its hatch.
TEST_F(StressDrawing, AnElementNotThereYetIsLightGreyAndCarriesNoBodyLoad) {
    Stress(g_elements.Slot(1)).fillStep = 1;
    Show({kViewMaterialColours, kViewBodyLoad}, 0);
    std::vector<vh::DrawCall> calls = Draw();
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 0, vh::framework::kLightGrey), 1);
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 0, 0x0200FF00), 1);
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 0, 0x027F7F7F, BS_HATCHED), 1);
    Show({}, 2);
    calls = Draw();
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 0, vh::framework::kLightGrey), 0);
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 0, 0x0200FF00), 2);
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 0, 0x027F7F7F, BS_HATCHED), 2);
}

// With only the body load shown, the drawing's extents are the hatched elements': element 2, of a
// material without body load, is left out.
TEST_F(StressDrawing, TheExtentsOfABodyLoadAloneAreTheCornersOfTheLoadedElements) {
    StressMaterial unloaded = NewStressMaterial(2);
    unloaded.model = kLinearElastic;
    StressPart(g_problem).materials.Slots().resize(2);
    StressPart(g_problem).materials.Slot(2) = unloaded;
    g_elements.Slot(2).material = 2;
    Show({kViewBodyLoad}, 1);
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    CollectStressObjectsExtents(box);
    EXPECT_FLOAT_EQ(box[0], 0.0f);
    EXPECT_FLOAT_EQ(box[1], 0.0f);
    EXPECT_FLOAT_EQ(box[2], 2.0f);
    EXPECT_FLOAT_EQ(box[3], 2.0f);
}

// A zero displacement is a support: a head with a bar; a zero force draws nothing; a force of 5 a red
// shaft and head.
TEST_F(StressDrawing, AZeroDisplacementIsASupportAndAZeroForceNothing) {
    Show({kViewBoundaryConditions}, 1);
    Stress(g_nodes.Slot(1)).xType = kDisplacementCondition;
    Stress(g_nodes.Slot(2)).xType = kForceCondition;
    std::vector<vh::DrawCall> calls = Draw();
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 3, vh::framework::kWhite), 1) << "the support's head";
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 3, kRed), 0) << "no force";
    Stress(g_nodes.Slot(2)).xAction = 5.0f;
    calls = Draw();
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 3, kRed), 1);
}

// A loaded side shows its line always, its arrows only while one of its elements is there.
TEST_F(StressDrawing, ALoadedSideOfInactiveElementsShowsNoArrows) {
    Show({kViewBoundaryConditions}, 1);
    for (EdgeRecord& edge : g_edges) {
        if ((edge.node1 == 4 && edge.node2 == 5) || (edge.node1 == 5 && edge.node2 == 4)) {
            Stress(edge).pressureType = kNormalTangentialStress;
            Stress(edge).action1 = 100.0f;
        }
    }
    EXPECT_EQ(Count(Draw(), vh::DrawOp::Polygon, 3, kBlue), 1);
    Stress(g_elements.Slot(1)).fillStep = -1;  // excavated at step 1
    const std::vector<vh::DrawCall> calls = Draw();
    EXPECT_EQ(Count(calls, vh::DrawOp::Polygon, 3, kBlue), 0);
    const int blueLines =
        static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const vh::DrawCall& c) {
            return c.op == vh::DrawOp::Line && c.state.pen.color == kBlue;
        }));
    EXPECT_EQ(blueLines, 1);
}

}  // namespace
