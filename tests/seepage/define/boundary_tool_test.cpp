// Draw Boundary Conditions on a mesh opened from a file: node conditions by click, rectangle and Shift
// chain (a steep run included), edge conditions by two corners, and what a node condition does to the
// flux sides that end at the node.
#include <gtest/gtest.h>

#include <string>

#include "definecore/app/define_app.h"
#include "definecore/app/frame_commands.h"
#include "definecore/app/mode_state.h"
#include "definecore/attributes/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "seepage/define/seepage_define_shell.h"
#include "seepage/problem/seepage_settings.h"
#include "tests/definecore/app/view_test_support.h"

extern const vh::StringTable g_wendal1StringTable;

namespace {

constexpr int kTypeCombo = 302;
constexpr int kActionField = 300;
constexpr int kRowH = 1;
constexpr int kRowQ = 2;
constexpr int kRowUnitFlux = 3;

class BoundaryToolTest : public ViewTest {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        ViewTest::SetUp();
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages.push_back(text);
                return vh::DefaultMessageBoxAnswer(style);
            });
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal1", error)) << error;
        vh::framework::SetProductTraits(&traits_);
        InstallDefineResetSteps();
        InstallSeepageDefine();
        vh::framework::g_dataFilePath = VH_FIXTURES "/seepage/boundary_tool.wnd";
        ASSERT_EQ(vh::definecore::OpenProblemFile(vh::definecore::kOpenOwnDataFile), 1);
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(g_nodes.Count(), 11);
        messages.clear();  // the fixture comes without a drawing file, which is said
    }
    void TearDown() override {
        EndTool();
        ViewTest::TearDown();
        vh::framework::SetProductTraits(nullptr);
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
    }

    static vh::Point DeviceOf(int node) {
        const NodeRecord& n = g_nodes.Slot(node);
        return vh::framework::ViewConversionDc(true)->LPtoDP(vh::framework::WorldToPage(n.x, n.y, 1));
    }
    static vh::Point DeviceAt(float x, float y) {
        return vh::framework::ViewConversionDc(true)->LPtoDP(vh::framework::WorldToPage(x, y, 1));
    }
    void ClickNode(int node, unsigned keys = 0) {
        const vh::Point p = DeviceOf(node);
        Mouse(WM_MOUSEMOVE, p.x, p.y, keys);
        Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON | keys);
        Mouse(WM_LBUTTONUP, p.x, p.y, keys);
    }

    void StartTool() {
        RouteFrameCommand(175);
        ASSERT_NE(g_modelessDialog, nullptr);
        ASSERT_EQ(g_currentMode, 3);
    }
    void EndTool() {
        if (g_currentMode == 3 || g_currentMode == 108) RouteFrameCommand(175);
    }
    // Chooses a row of the short type list and the action value, as the user would.
    void Choose(int typeRow, const char* action) {
        vh::Control* type = vh::GetDlgItem(g_modelessDialog, kTypeCombo);
        ASSERT_NE(type, nullptr);
        type->SetCurSel(typeRow);
        vh::NotifyParent(*type, CBN_SELCHANGE);
        vh::SetDlgItemText(g_modelessDialog, kActionField, action);
    }

    static std::vector<int> NodesOfKind(int kind) {
        std::vector<int> nodes;
        for (const NodeRecord& n : g_nodes.Slots())
            if (n.number != 0 && n.boundaryType == kind) nodes.push_back(n.number);
        return nodes;
    }
    static std::vector<std::pair<int, int>> FluxSides() {
        std::vector<std::pair<int, int>> sides;
        for (const EdgeRecord& e : g_edges)
            if (e.hasBoundary) sides.emplace_back(e.node1, e.node2);
        return sides;
    }

    std::vector<std::string> messages;

  private:
    SeepageDefineShellTraits traits_;
    vh::MessageBoxHandler previous_;
};

TEST_F(BoundaryToolTest, NodesTakeTheConditionByClickRectangleAndChain) {
    StartTool();
    Choose(kRowH, "10");
    ClickNode(1);
    EXPECT_EQ(NodesOfKind(1), (std::vector<int>{1}));
    EXPECT_EQ(g_nodes.Slot(1).boundaryValue, 10.0f);

    Choose(kRowQ, "-2.5");
    const vh::Point a = DeviceAt(3, -1), b = DeviceAt(9, 1);
    Drag(a.x, a.y, b.x, b.y);
    EXPECT_EQ(NodesOfKind(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(g_nodes.Slot(3).boundaryValue, -2.5f);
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

}  // namespace
