// The Verify/Sort Data dialog on the headless interface: the run goes on its own thread while the
// dialog shows the log and answers Stop; the problem is marked modified only when the run changed it.
#include "definecore/verify/verify_sort_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/ui/message_queue.h"
#include "tests/definecore/verify/verify_fixture.h"
#include "testsupport/wendal1_dialog_session.h"

namespace {

using namespace vh::definecore;
using Lines = std::vector<std::string>;

// A product that keeps the sort direction, with a verification of two shared checks.
class TestProduct : public vh::definecore::DefineTraits {
  public:
    int SortDirection() const override { return direction; }
    void SetSortDirection(int d) override { direction = d; }
    int direction = 0;
};

int VerifyNodesAndAreas(VerifyLog& log) {
    // The chain ends at the first step that returns 0, so a stop during the first check skips the
    // second. The result is 1 only if all four calls succeed.
    const int result =
        log.StepCaption(1306) && VerifyNodesAttached(log) && log.StepCaption(1307) && VerifyElementAreas(log);
    log.Line("checked");
    return result;
}

// What the dialog shows when Done is pressed.
struct Shown {
    Lines log;
    // The defaults are the opposite of what the tests expect of a dialog that is ready again, so a
    // run in which Done is never reached cannot pass unnoticed.
    bool startEnabled = false, stopEnabled = true, doneEnabled = false, comboEnabled = false;
};

class VerifySortDialogTest : public Wendal1DialogSession {
  protected:
    void SetUp() override {
        Wendal1DialogSession::SetUp();
        // Comes after the base's SetUp, so that this product is the one in force during the test.
        vh::framework::SetProductTraits(&product_);
        vh::framework::ResetPageState();
        vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.001f;
    }
    void TearDown() override {
        // The traits are a member of this fixture, so the global pointer must be dropped before
        // the fixture is destroyed.
        vh::framework::SetProductTraits(nullptr);
        Wendal1DialogSession::TearDown();
    }

    // A side x side grid of unit squares, its nodes numbered column by column (as Sort leaves them) or
    // in a scrambled order.
    void Grid(int side, bool scrambled) {
        const int count = (side + 1) * (side + 1);
        auto slotOf = [&](int i, int j) {
            const int n = i * (side + 1) + j;
            // Multiplying by 7919 modulo count hits each slot exactly once as long as the two have
            // no common factor, which holds for the grids used here (9, 16 and 10201 nodes). For 9
            // nodes, 7919 leaves 8, so n = 1 goes to slot 8 and becomes Node 9.
            return scrambled ? static_cast<int>((static_cast<long long>(n) * 7919) % count) : n;
        };
        // Makes room for all nodes at once, since a scrambled grid fills the slots out of order;
        // each number is therefore set by hand as slot + 1.
        g_nodes.Reset(count);
        for (int i = 0; i <= side; ++i)
            for (int j = 0; j <= side; ++j) {
                NodeRecord& n = g_nodes.Slots()[static_cast<std::size_t>(slotOf(i, j))];
                n.number = slotOf(i, j) + 1;
                n.x = static_cast<float>(i);
                n.y = static_cast<float>(j);
            }
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                ElementRecord e;
                // Counter-clockwise from the lower left corner, so the area check has nothing to
                // turn. With an order that suits a quadrilateral it has nothing to reset either,
                // and the sort alone decides whether the problem changes.
                e.nodes[0] = slotOf(i, j) + 1, e.nodes[1] = slotOf(i + 1, j) + 1;
                e.nodes[2] = slotOf(i + 1, j + 1) + 1, e.nodes[3] = slotOf(i, j + 1) + 1;
                e.integrationOrder = 4;
                g_elements.Append(e);
            }
        BuildEdgeList(true, false, nullptr, 0);
    }

    // With stopAfter, Stop is pressed once the dialog has heard that many times of new lines.
    Shown RunDialog(const std::string& script, int stopAfter = 0) {
        Shown shown;
        // The dialog gets the address of this local, which therefore has to outlive Run.
        VerifySortRequest request{VerifyNodesAndAreas};
        int notices = 0;
        Run(
            IDD_VERIFY_SORT, VerifySortDlgProc, script,
            [&](vh::Dialog& d, unsigned message, vh::WPARAM w) {
                // The counter moves only on notices of new lines, and it is 1 at the first
                // comparison, so a stopAfter of 0 never matches. The Stop command is posted and so
                // handled after the current message.
                if (message == WM_COMMAND && vh::LOWORD(w) == kCmdVerifyLogLines && ++notices == stopAfter)
                    vh::PostMessage(&d, WM_COMMAND, IDC_VERIFY_STOP);
                // The controls are read at the moment Done arrives, while the dialog still has
                // them.
                if (message != WM_COMMAND || vh::LOWORD(w) != IDC_VERIFY_DONE) return;
                shown.log.clear();
                const vh::Control* list = d.Item(IDC_VERIFY_LOG);
                for (int row = 0; list && row < list->Count(); ++row) shown.log.push_back(list->RowText(row));
                shown.startEnabled = d.Item(IDC_VERIFY_START)->IsEnabled();
                shown.stopEnabled = d.Item(IDC_VERIFY_STOP)->IsEnabled();
                shown.doneEnabled = d.Item(IDC_VERIFY_DONE)->IsEnabled();
                shown.comboEnabled = d.Item(IDC_VERIFY_SORT_DIRECTION)->IsEnabled();
            },
            reinterpret_cast<vh::LPARAM>(&request));
        return shown;
    }

    TestProduct product_;
};

TEST_F(VerifySortDialogTest, ARunLogsTheSortAndTheVerificationThenTheDialogIsReadyAgain) {
    Grid(2, true);
    const Shown shown = RunDialog("click 580\nwait run-end\nclick 1\n");
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(shown.log,
              (Lines{"Sorting Data Vertically:", "Deleting any elements containing non-existent nodes...",
                     "Sorting nodes...", "Sorting elements...", "Deleting any duplicate nodes...",
                     "Merging any duplicate edges...", "Compacting list of nodes...",
                     "Compacting list of elements...", "Sorting completed.", " ",
                     "Verifying Data:", "Verifying that each node is attached to an element...",
                     "Verifying that each element has a positive area...", "checked"}));
    EXPECT_TRUE(shown.startEnabled && shown.doneEnabled && shown.comboEnabled);
    EXPECT_FALSE(shown.stopEnabled);
    // Before the sort, slot 2 held the grid's last node, (2, 2), because 8 times 8 leaves 1 modulo
    // 9. Afterwards it must hold (0, 1).
    EXPECT_EQ(g_nodes.Slot(2).y, 1.0f);  // numbered up the first column
}

TEST_F(VerifySortDialogTest, TheProblemIsMarkedModifiedOnlyWhenTheRunChangedIt) {
    struct Case {
        const char* what;
        bool scrambled;
        const char* choice;
        bool modified;
    };
    const Case cases[] = {{"sorted already", false, "", false},
                          {"scrambled", true, "", true},
                          {"sorted the other way", false, "select 1060 1\n", true}};
    for (const Case& c : cases) {
        g_problem = ProblemState{};
        // Starts each case from the same direction, whatever an earlier one selected.
        product_.direction = 0;
        Grid(3, c.scrambled);
        RunDialog(std::string(c.choice) + "click 580\nwait run-end\nclick 1\n");
        EXPECT_FALSE(StepFailed()) << Log();
        EXPECT_EQ(g_modified != 0, c.modified) << c.what;
    }
}

TEST_F(VerifySortDialogTest, AChangedSortDirectionAloneMarksTheProblemModified) {
    // A single node leaves the sort nothing to reorder, so only the new direction can mark the
    // problem.
    NodeRecord lone;
    lone.x = 1;
    g_nodes.Append(lone);
    RunDialog("select 1060 1\nclick 580\nwait run-end\nclick 1\n");
    EXPECT_EQ(product_.direction, 1);
    EXPECT_EQ(g_modified, 1);
}

// Wherever the stop lands in a run over a large mesh (the run goes on while the dialog takes its lines),
// the dialog is ready again and the tables whole.
TEST_F(VerifySortDialogTest, StopLeavesAWholeProblemAndAReadyDialog) {
    for (int stopAfter : {1, 2, 3, 5}) {
        g_problem = ProblemState{};
        Grid(100, true);
        const Shown shown = RunDialog("click 580\nwait run-end\nclick 1\n", stopAfter);
        EXPECT_FALSE(StepFailed()) << Log();
        ASSERT_FALSE(shown.log.empty());
        // How far the run has come when Stop is handled depends on the two threads, so a run that
        // finished first is accepted too.
        EXPECT_TRUE(shown.log.back() == "Stopped." || shown.log.back() == "checked") << shown.log.back();
        EXPECT_TRUE(shown.startEnabled && shown.doneEnabled);
        EXPECT_FALSE(shown.stopEnabled);
        verify_test::ExpectConsistentTables();
    }
}

TEST_F(VerifySortDialogTest, ClosingTheProgramDuringARunStopsItFirst) {
    Grid(100, true);
    // The script does not wait for the run to end and never presses Done, so the returned record
    // is of no use here. The tables are read right afterwards, which is sound only if the run's
    // thread has ended by then.
    RunDialog("click 580\nquit\n");
    verify_test::ExpectConsistentTables();
}

}  // namespace
