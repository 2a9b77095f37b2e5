// The analysis settings, the project's identification and the information tools reached through the
// program's menus.
#include <gtest/gtest.h>

#include <filesystem>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "platform/ui/dialog.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using Wendal1Analysis = Wendal1Session;

// A disabled command is logged as disabled and the script goes on, so it does not count as an
// error. Command 154 is greyed at first; command 152 with clicks on 361 and 1 makes the analysis
// transient, and the second 154 can then open its dialog. The test depends on this order.
TEST_F(Wendal1Analysis, KeyInCommandsOpenTheirDialogsAndStoreWhatTheyChange) {
    Start(
        "command 154\n"
        "command 152\nclick 361\nclick 1\n"
        "command 154\nset 382 3\nclick 400\nclick 1\n"
        "command 153\nset 370 25\nclick 1\n"
        "command 164\n");
    while (Step()) {
    }
    EXPECT_NE(log_.str().find("command 154: disabled"), std::string::npos);  // steady state at first
    EXPECT_NE(log_.str().find("command 164: disabled"), std::string::npos);  // not plan view
    EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
    EXPECT_EQ(g_analysisKind, kAnalysisTransient);
    // The three steps answer to the 3 set in field 382 under the second command 154, so the count
    // also shows that this one was no longer refused.
    EXPECT_EQ(g_timeSteps.size(), 3u);
    EXPECT_EQ(g_convergence.maxIterations, 25);
    EXPECT_EQ(g_modified, 1);
}

// Materials and functions are keyed in through the KeyIn menu; boundary functions, which steady-state
// analyses do not use, are offered once the analysis is transient and can be imported from another file.
TEST_F(Wendal1Analysis, MaterialsAndFunctionsAreKeyedInAndImported) {
    const std::string levee = std::string(VH_FIXTURES) + "/seepage/levee_v200.wnd";
    // Function 1 gets its two points, (-10, 1e-7) and (0, 1e-5), each stored by its own click on
    // 241, before material 1 is given that function. Command 161 is tried once before and once
    // after the change to transient.
    Start(
        "command 156\nset 420 1\nclick 1\n"
        "set 273 1\nset 254 -10\nset 255 1e-7\nclick 241\nset 273 2\nset 254 0\nset 255 1e-5\nclick 241\n"
        "click 1\nclick 2\n"
        "command 155\nset 273 1\nselect 412 1\nclick 241\nclick 1\n"
        "command 161\n"
        "command 152\nclick 361\nclick 1\n"
        "command 161\nclick 421\nfile " +
        levee + "\nclick 520\nclick 1\nclick 2\n");
    while (Step()) {
    }
    EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
    EXPECT_NE(log_.str().find("command 161: disabled"), std::string::npos);
    // Kinds are numbered one above their place in the array, hence the minus one; the slots inside
    // a table count from one.
    ASSERT_TRUE(g_functionTables[kConductivityFunction - 1].InUse(1));
    EXPECT_EQ(g_functionTables[kConductivityFunction - 1].Slot(1).PointCount(), 2);
    ASSERT_TRUE(SeepageMaterials().InUse(1));
    EXPECT_EQ(SeepageMaterials().Slot(1).conductivityFunction, 1);
    // Both functions of the levee file, marked by 520 and accepted by click 1; they stay when the
    // editor is left with click 2.
    EXPECT_EQ(g_functionTables[kBoundaryFunction - 1].Count(), 2);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(Wendal1Analysis, ProjectIdTakesInputWhileTheFrameWaits) {
    Start("command 151\n");
    // A single step leaves the dialog open for the checks below. It is modeless, yet the frame
    // stays disabled until it closes.
    Step();
    vh::Dialog* dialog = vh::ActiveModelessDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text(), "KeyIn Project ID");
    EXPECT_FALSE(g_frameWindow->IsEnabled());
    EXPECT_TRUE(dialog->IsEnabled());
    Continue("set 350 Second stage\nclick 1\n");
    while (Step()) {
    }
    EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
    EXPECT_EQ(g_problem.project.title, "Second stage");
    EXPECT_TRUE(g_frameWindow->IsEnabled());
    EXPECT_EQ(vh::ActiveModelessDialog(), nullptr);
}

// Choosing another tool swaps both mode and dialog, here 8 for 9; choosing the tool in force again
// drops to mode 0.
TEST_F(Wendal1Analysis, InformationToolsComeWithTheirDialogAndEndWhenChosenAgain) {
    const std::string file = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", file);
    Start("command 148\ncommand 149\ncommand 149\n", file);
    struct Expect {
        int mode;
        const char* caption;  // nullptr: no dialog
    } after[] = {{8, "Node Information"}, {9, "Element Information"}, {0, nullptr}};
    for (const Expect& e : after) {
        // One step per row, because the next command replaces the state checked here.
        ASSERT_TRUE(Step());
        EXPECT_EQ(g_currentMode, e.mode);
        vh::Dialog* dialog = vh::ActiveModelessDialog();
        if (e.caption) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Text(), e.caption);
        } else {
            EXPECT_EQ(dialog, nullptr);
        }
    }
}

}  // namespace
