// Draw Boundary Conditions on a mesh opened from a file: node conditions by click, rectangle and Shift
// chain (a steep run included), edge conditions by two corners, and what a node condition does to the
// flux sides that end at the node.
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "tests/seepage/define/attribute_tool_test_support.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

class BoundaryToolTest : public AttributeToolTest {
  protected:
    void SetUp() override {
        AttributeToolTest::SetUp();
        ASSERT_EQ(g_nodes.Count(), 11);
    }
};

constexpr int kRowH = 1;
constexpr int kRowQ = 2;
constexpr int kRowUnitFlux = 3;

TEST_F(BoundaryToolTest, NodesTakeTheConditionByClickRectangleAndChain) {
    StartTool();
    Choose(kRowH, "10");
    ClickNode(1);
    EXPECT_EQ(NodesOfKind(1), (std::vector<int>{1}));
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryValue, 10.0f);

    Choose(kRowQ, "-2.5");
    const vh::Point a = DeviceAt(3, -1), b = DeviceAt(9, 1);
    Drag(a.x, a.y, b.x, b.y);
    EXPECT_EQ(NodesOfKind(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(ScalarFields(g_nodes.Slot(3)).boundaryValue, -2.5f);
    Drag(a.x, a.y, a.x, a.y);
    EXPECT_EQ(NodesOfKind(2), (std::vector<int>{2, 3}))
        << "a rectangle released where it began applies nothing";

    // Node 11 lies 3 mm beside the run from node 6 up to node 9, which climbs 10 m for every 1 m across:
    // within the picking tolerance (a pixel of the view) across the run, but 30 mm above or below it.
    ASSERT_GT(vh::framework::g_pickTolerance[1], 0.003f);
    ASSERT_LT(vh::framework::g_pickTolerance[1], 0.03f);
    Choose(kRowH, "4");
    ClickNode(6, MK_SHIFT);
    ClickNode(9, MK_SHIFT);
    EXPECT_EQ(NodesOfKind(1), (std::vector<int>{1, 6, 9, 11}));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(BoundaryToolTest, FluxSidesComeFromTwoCornersAndGoWhenACornerTakesANodeCondition) {
    StartTool();
    Choose(kRowUnitFlux, "0.5");
    ClickNode(1);
    EXPECT_EQ(g_currentMode, 108) << "a unit flux is drawn on element sides";
    ClickNode(4);
    // Element 3's material has no conductivity function: its side 3-4 stays free.
    EXPECT_EQ(FluxSides(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(NodesOfKind(3), (std::vector<int>{1, 2, 3}));

    Choose(kRowH, "7");
    ClickNode(1);
    EXPECT_EQ(g_currentMode, 3);
    EXPECT_EQ(FluxSides(), (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(NodesOfKind(3), (std::vector<int>{2, 3})) << "node 2 still ends the flux side 2-3";

    ClickNode(3);
    EXPECT_TRUE(FluxSides().empty());
    EXPECT_TRUE(NodesOfKind(3).empty()) << "node 2 ends no flux side any more";
    EXPECT_EQ(NodesOfKind(1), (std::vector<int>{1, 3}));
}

TEST_F(BoundaryToolTest, AnActionThatIsNoNumberRefusesThePress) {
    StartTool();
    Choose(kRowH, "ten");
    ClickNode(1);
    EXPECT_TRUE(NodesOfKind(1).empty());
    ASSERT_EQ(messages.size(), 1u) << messages.front() << " / " << messages.back();
    EXPECT_EQ(messages[0], "Data value must be a valid floating point number.");
    EXPECT_EQ(vh::definecore::g_lastBoundarySettings.valid, 0);
}

// In the edge mode a click away from corner nodes takes the nearest side (a mid-side node counts as no
// corner), and a rectangle every side whose two corners it holds.
TEST_F(BoundaryToolTest, FluxSidesComeFromTheNearestSideAndFromARectangle) {
    StartTool();
    Choose(kRowUnitFlux, "0.5");
    const vh::Point side = DeviceAt(2, 0);
    Mouse(WM_MOUSEMOVE, side.x, side.y);
    Mouse(WM_LBUTTONDOWN, side.x, side.y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, side.x, side.y);
    EXPECT_EQ(FluxSides(), (std::vector<std::pair<int, int>>{{1, 2}}));

    ClickNode(11);
    EXPECT_EQ(FluxSides(), (std::vector<std::pair<int, int>>{{1, 2}, {6, 9}}));

    const vh::Point a = DeviceAt(-1, 3), b = DeviceAt(13, 5);
    Drag(a.x, a.y, b.x, b.y);
    EXPECT_EQ(FluxSides(), (std::vector<std::pair<int, int>>{{1, 2}, {5, 6}, {6, 7}, {6, 9}}))
        << "side 7-8 belongs to an element without conductivity";
    EXPECT_EQ(ScalarFields(g_nodes.Slot(8)).boundaryType, 0);

    ASSERT_EQ(g_currentMode, 108);
    RouteFrameCommand(175);
    EXPECT_EQ(g_currentMode, 0) << "the command ends the tool in its edge mode too";
    EXPECT_EQ(g_modelessDialog, nullptr);
}

// The function the tool last used was deleted since: the dialog falls back to no function and still
// shows the remembered type, value and review.
TEST_F(BoundaryToolTest, ARememberedFunctionThatIsGoneFallsBackAndTheSetUpFinishes) {
    g_analysisKind = kAnalysisTransient;
    vh::definecore::BoundaryToolSettings& last = vh::definecore::g_lastBoundarySettings;
    last.function = 7;
    last.modifier = 9;
    last.type = 2;
    last.value = 5;
    last.review = 1;
    StartTool();
    vh::Window* dialog = g_modelessDialog;
    auto shown = [&](int id) {
        vh::Control* c = vh::GetDlgItem(dialog, id);
        return c ? c->RowText(c->CurSel()) : std::string();
    };
    EXPECT_EQ(shown(303), "  0");
    EXPECT_EQ(shown(305), "  0");
    EXPECT_EQ(shown(kTypeCombo), "Q");
    EXPECT_EQ(shown(304), "elevation");
    EXPECT_EQ(vh::GetDlgItemText(dialog, kActionField), "5.0000e+000");
    EXPECT_TRUE(vh::IsWindowEnabled(vh::GetDlgItem(dialog, kActionField)));
}

}  // namespace
