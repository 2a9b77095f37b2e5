/*
 * Brings the application up around a fixture problem before each test and takes it down
 * afterwards, so that a test can work the tools by command numbers, mouse messages and dialog
 * controls and then read the mesh tables. The tables, the current mode and the open modeless
 * dialog are globals shared by the test and the application, so Choose needs the dialog that
 * StartTool has opened. Node numbers become device points through the page mapping, which is
 * worked out once the file is loaded. Message box texts gather in one list that a test reads and
 * clears.
 */
#pragma once
// Wendal DEFINE's shell around the real drawing view on the headless interface, with a problem opened
// from a fixture file, for the tools that set attributes on the mesh.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/seepage_define_shell.h"
#include "tests/definecore/app/view_test_support.h"
#include "testsupport/message_box_texts.h"
#include "testsupport/script_backend.h"

using namespace vh::definecore;
using namespace vh::framework;
using namespace vh::seepage;

extern const vh::StringTable g_wendal1StringTable;

class AttributeToolTest : public ViewTest {
  protected:
    static constexpr int kTypeCombo = 302;
    static constexpr int kActionField = 300;

    // The fixture file opened in SetUp.
    virtual const char* Fixture() const { return "boundary_tool.wnd"; }

    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        ViewTest::SetUp();
        // The old handler is kept before the first assertion: a failed assertion ends SetUp, but
        // TearDown still runs and puts previous_ back.
        previous_ = RecordMessages();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal1", error)) << error;
        vh::definecore::InstallDefineResetSteps();
        ASSERT_TRUE(vh::definecore::InstallDefineProduct(product_));
        vh::framework::g_dataFilePath = std::string(VH_FIXTURES "/seepage/") + Fixture();
        ASSERT_EQ(vh::definecore::OpenProblemFile(vh::definecore::kOpenOwnDataFile), 1);
        vh::framework::UpdatePageMapping();
        messages.clear();  // the fixture comes without a drawing file, which is said
    }
    void TearDown() override {
        // The tool is ended while the product is still installed. The traits and the message
        // handler are withdrawn here because they are tied to members that die with the fixture.
        EndTool();
        ViewTest::TearDown();
        vh::framework::SetProductTraits(nullptr);
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
    }

    static vh::Point DeviceOf(int node) {
        const vh::definecore::NodeRecord& n = vh::definecore::g_nodes.Slot(node);
        return vh::framework::ViewConversionDc(true)->LPtoDP(vh::framework::WorldToPage(n.x, n.y, 1));
    }
    void ClickNode(int node, unsigned keys = 0) {
        const vh::Point p = DeviceOf(node);
        // The move comes first, as with a real mouse. MK_LBUTTON is set only on the press, while
        // keys such as MK_SHIFT are held through all three messages.
        Mouse(WM_MOUSEMOVE, p.x, p.y, keys);
        Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON | keys);
        Mouse(WM_LBUTTONUP, p.x, p.y, keys);
    }

    void StartTool() {
        vh::definecore::RouteFrameCommand(175);
        ASSERT_NE(vh::definecore::g_modelessDialog, nullptr);
        ASSERT_EQ(vh::definecore::g_currentMode, 3);
    }
    void EndTool() {
        // Command 175 both starts and ends the tool, so sending it with no tool running would
        // start one. Mode 3 takes node conditions, mode 108 flux on element sides.
        if (vh::definecore::g_currentMode == 3 || vh::definecore::g_currentMode == 108)
            vh::definecore::RouteFrameCommand(175);
    }
    // Chooses a row of the short type list and the action value, as the user would.
    void Choose(int typeRow, const char* action) {
        vh::Control* type = vh::GetDlgItem(vh::definecore::g_modelessDialog, kTypeCombo);
        ASSERT_NE(type, nullptr);
        type->SetCurSel(typeRow);
        // Setting the selection from code sends no notification, so the dialog is told of the
        // change explicitly.
        vh::NotifyParent(*type, CBN_SELCHANGE);
        vh::SetDlgItemText(vh::definecore::g_modelessDialog, kActionField, action);
    }

    static std::vector<int> NodesOfKind(int kind) {
        std::vector<int> nodes;
        for (const vh::definecore::NodeRecord& n : vh::definecore::g_nodes.Slots())
            if (n.number != 0 && ScalarFields(n).boundaryType == kind) nodes.push_back(n.number);
        return nodes;
    }
    static std::vector<std::pair<int, int>> FluxSides() {
        std::vector<std::pair<int, int>> sides;
        for (const vh::definecore::EdgeRecord& e : vh::definecore::g_edges)
            if (ScalarFields(e).hasBoundary) sides.emplace_back(e.node1, e.node2);
        return sides;
    }

    // The steps a modal dialog opened next plays (the user's typing and clicks).
    void Script(const std::string& text) {
        vh::test::InstallScript(text, log_);
        // Recording is installed again after the script so that its handler is the one in force.
        // The handler returned here is dropped, which leaves previous_ holding the one from before
        // the test.
        RecordMessages();
    }

    // Message boxes are answered with their default and their texts kept.
    vh::MessageBoxHandler RecordMessages() { return vh::test::KeepMessageBoxTexts(messages); }

    std::vector<std::string> messages;

  private:
    SeepageDefineShellTraits traits_;
    // Built from traits_, so it must stay declared after it: members are initialised in order of
    // declaration.
    SeepageDefineProduct product_{traits_};
    vh::MessageBoxHandler previous_;
};
