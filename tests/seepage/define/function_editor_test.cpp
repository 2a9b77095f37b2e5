/*
 * Drives the function editor and the function number dialog with text scripts and checks what the
 * controls show and what OK stores. A script line names an action and mostly a control number;
 * click 1 is OK and click 2 is Cancel. Stored puts a function into its table and Edit runs the
 * editor on it. A test then compares the table's slot, or what a callback noted from the controls
 * when Cancel was clicked. The editor's state and the function tables are global, so Edit resets
 * the editor to the wanted function first.
 */
#include <cmath>
#include <string>
#include <vector>

#include "definecore/functiongraph/function_graph_window.h"
#include "definecore/functions/fit_bars.h"
#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_number_dialog.h"
#include "dialog_session.h"
#include "platform/ui/message_queue.h"
#include "seepage/define/function_editor_dialog.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::seepage;
using namespace vh::definecore;

namespace {

class FunctionEditorTest : public SeepageDialogSession {
  protected:
    void TearDown() override {
        ResetFunctionEditor(0, 0);
        SeepageDialogSession::TearDown();
    }

    static FunctionRecord& Stored(int kind, int number, std::vector<vh::numerics::FunctionPoint> points) {
        ProblemTable<FunctionRecord>& table = *FunctionTable(kind);
        // Slots count from 1, so function 2 needs a table of at least two. Growing the table may
        // move its records: use the reference returned here before storing a function with a
        // higher number.
        if (table.Count() < number) table.Slots().resize(static_cast<std::size_t>(number));
        FunctionRecord& f = table.Slot(number);
        f = FunctionRecord{};
        f.number = static_cast<std::uint8_t>(number);
        f.description = "stored";
        f.points = std::move(points);
        f.exponent = 1.5f;
        return f;
    }

    // Runs the editor of the function; `seen` is called with the dialog when Cancel is clicked.
    int Edit(int kind, int number, const std::string& script,
             std::function<void(vh::Dialog&)> seen = nullptr) {
        // The dialog is given no parameter that names the function; it edits what this reset
        // selects, so the reset has to come before Run.
        ResetFunctionEditor(kind, number);
        return Run(kind == kBoundaryFunction ? kBoundaryFunctionEditorDialog : kFunctionEditorDialog,
                   FunctionEditorDlgProc, script, [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
                       // Cancel is the moment to read the controls, while the dialog still exists.
                       // A script that ends with an accepted OK never reaches the callback.
                       if (seen && m == WM_COMMAND && vh::LOWORD(w) == IDCANCEL) seen(d);
                   });
    }

    static std::vector<std::string> ListRows(vh::Dialog& d) {
        std::vector<std::string> rows;
        vh::Control* list = vh::GetDlgItem(&d, IDC_FUNCTION_POINT_LIST);
        for (int r = 0; list && r < list->Count(); ++r) rows.push_back(list->RowText(r));
        return rows;
    }
};

std::string Point(int number, double x, double y) {
    // Fills in number, x and y and clicks the button that takes the row. Nine significant digits
    // carry a float through the text unchanged, so tests can compare stored values closely.
    // Point(1, -10, 1e-7) sets 1, -10 and 1e-07.
    return vh::Format("set 273 %d\nset 254 %.9g\nset 255 %.9g\nclick 241\n", number, x, y);
}

TEST_F(FunctionEditorTest, PointsAreKeyedInDeletedAndStored) {
    std::vector<std::string> rows;
    std::string valueAtZero;
    EXPECT_EQ(Edit(kConductivityFunction, 2,
                   Point(1, -10, 1e-7) + Point(2, 5, 1e-3) + Point(3, 0, 1e-4) + "click 2\n",
                   [&](vh::Dialog& d) {
                       rows = ListRows(d);
                       valueAtZero = vh::GetDlgItemText(&d, IDC_FUNCTION_VALUE_AT_ZERO);
                   }),
              0);
    // The points are keyed in at -10, 5 and 0 and come out ordered by x and renumbered: the third
    // one keyed, at 0, is row 2. Its y is also the value shown at zero.
    EXPECT_EQ(rows,
              (std::vector<std::string>{"    1\t-1.0000e+001\t1.0000e-007", "    2\t0.0000e+000\t1.0000e-004",
                                        "    3\t5.0000e+000\t1.0000e-003"}));
    EXPECT_EQ(valueAtZero, "1.0000e-004");
    // The tables are indexed from 0; the tests here find conductivity at 0, water content at 1,
    // boundary functions at 2 and modifiers at 3.
    EXPECT_FALSE(g_functionTables[0].InUse(2)) << "Cancel stores nothing";

    // Row 2 selected and deleted, then OK.
    EXPECT_EQ(Edit(kConductivityFunction, 2,
                   Point(1, -10, 1e-7) + Point(2, 5, 1e-3) + Point(3, 0, 1e-4) + "select 240 1\nclick 242\n" +
                       "set 440 clay\nclick 1\n"),
              1);
    EXPECT_FALSE(StepFailed()) << Log();
    ASSERT_TRUE(g_functionTables[0].InUse(2));
    const FunctionRecord& f = g_functionTables[0].Slot(2);
    // The script selects index 1, the second row, which after ordering is the point at 0; the
    // points at -10 and 5 are left.
    ASSERT_EQ(f.PointCount(), 2);
    EXPECT_FLOAT_EQ(f.points[0].y, 1e-7f);
    EXPECT_FLOAT_EQ(f.points[1].x, 5);
    EXPECT_EQ(f.description, "clay");
    EXPECT_EQ(f.fitWeight, 0);
    EXPECT_EQ(f.exponent, 1.5f);
    EXPECT_EQ(g_modified, 1);

    // Delete All and OK delete the function.
    EXPECT_EQ(Edit(kConductivityFunction, 2, "click 243\nclick 1\n"), 1);
    // OK accepts a list with no rows and frees the slot, unlike a list with a single row, which it
    // refuses.
    EXPECT_FALSE(g_functionTables[0].InUse(2));
}

TEST_F(FunctionEditorTest, RowsAreCheckedByTheRulesOfTheKind) {
    struct Case {
        const char* name;
        int kind;
        const char* typeRow;  // boundary functions: the Type row chosen first
        double x, y;
        const char* message;  // nullptr: taken
    } cases[] = {
        {"conductivity of 0", kConductivityFunction, nullptr, 0, 0,
         "Data value must be a valid floating point number > 0."},
        {"modifier above 1", kModifierFunction, nullptr, 0, 1.5, "The percentage must be between 0 and 1."},
        {"modifier of 1", kModifierFunction, nullptr, 0, 1, nullptr},
        {"negative time", kBoundaryFunction, "0", -1, 2,
         "Data value must be a valid floating point number >= 0."},
        {"negative volume", kBoundaryFunction, "1", -1, 2, nullptr},
        {"negative pressure", kWaterContentFunction, nullptr, -1, 0.3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows;
        // The Type row has to be chosen before the point is entered, because the check on x
        // depends on it: -1 is refused with row 0 and taken with row 1.
        const std::string type = c.typeRow ? std::string("select 302 ") + c.typeRow + "\n" : "";
        Edit(c.kind, 1, type + Point(1, c.x, c.y) + "click 2\n", [&](vh::Dialog& d) { rows = ListRows(d); });
        EXPECT_EQ(Messages(), c.message ? std::string("Error: ") + c.message + "\n" : "");
        EXPECT_EQ(rows.size(), c.message ? 0u : 1u);
    }
}

TEST_F(FunctionEditorTest, OneRowOrTwoRowsWithOneXAreNotStored) {
    // OK with one row shows the message and leaves the dialog open, so the script needs Cancel to
    // end it, which gives 0.
    EXPECT_EQ(Edit(kWaterContentFunction, 1, Point(1, 0, 0.3) + "click 1\nclick 2\n"), 0);
    EXPECT_EQ(Messages(), "Error: Functions must contain at least two data points.\n");
    // There is no click on OK here: the second point at x = 0 is refused as soon as it is entered.
    EXPECT_EQ(Edit(kWaterContentFunction, 1, Point(1, 0, 0.3) + Point(2, 0, 0.4) + "click 2\n"), 0);
    EXPECT_EQ(Messages(), "Error: Functions cannot contain vertical lines.\n");
    EXPECT_FALSE(g_functionTables[1].InUse(1));
}

// Opening a stored function and pressing OK stores what was stored, for every position of both bars.
TEST_F(FunctionEditorTest, ReopeningAndOkNeverChangesAFunction) {
    for (int p = 0; p <= 100; ++p) {
        SCOPED_TRACE(p);
        FunctionRecord& f = Stored(kWaterContentFunction, 1, {{-10, 0.1f, 0}, {-1, 0.2f, 0}, {0, 0.4f, 0}});
        // The parameters are made from bar positions, so each is a value a bar can stand for. An
        // editor that lost anything in turning them into positions and back would fail the exact
        // comparisons below.
        f.fitWeight = FitScrollToParameter(IDC_FIT_CURVE_BAR, p);
        f.exponent = FitScrollToParameter(IDC_CURVE_SEGMENTS_BAR, p);
        // A copy, as f refers to the slot that OK writes.
        const FunctionRecord before = f;
        ASSERT_EQ(Edit(kWaterContentFunction, 1, "click 1\n"), 1);
        const FunctionRecord& after = g_functionTables[1].Slot(1);
        EXPECT_EQ(after.fitWeight, before.fitWeight);
        EXPECT_EQ(after.exponent, before.exponent);
        ASSERT_EQ(after.PointCount(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(after.points[i].y, before.points[i].y);
    }
    // A bar the user moves does change its parameter.
    Stored(kWaterContentFunction, 1, {{-10, 0.1f, 0}, {0, 0.4f, 0}}).fitWeight = 0.01f;
    ASSERT_EQ(Edit(kWaterContentFunction, 1, "scroll 437 100\nscroll 439 0\nclick 1\n"), 1);
    // Both values differ from the stored 0.01 and 1.5, so the new bar positions did reach the
    // record.
    EXPECT_EQ(g_functionTables[1].Slot(1).fitWeight, 0);
    EXPECT_EQ(g_functionTables[1].Slot(1).exponent, 3);
}

// Values loaded with more digits than the rows show keep them when other rows are edited.
TEST_F(FunctionEditorTest, RowsTheUserDidNotEditKeepTheirFullValues) {
    // A row shows four decimals: x appears as -1.2346e+001, and reading that back would store
    // -12.346. The exact comparisons below fail if an untouched row is rebuilt from its text.
    const float x = -12.3456789f, k = 1.23456789e-6f;
    Stored(kConductivityFunction, 1, {{x, k, 0}, {0, 2.3456789e-4f, 0}});
    ASSERT_EQ(Edit(kConductivityFunction, 1, Point(3, 10, 1e-3) + "click 1\n"), 1);
    const FunctionRecord& f = g_functionTables[0].Slot(1);
    ASSERT_EQ(f.PointCount(), 3);
    EXPECT_EQ(f.points[0].x, x);
    EXPECT_EQ(f.points[0].y, k);
    EXPECT_EQ(f.points[1].y, 2.3456789e-4f);
    EXPECT_FLOAT_EQ(f.points[2].y, 1e-3f);
}

TEST_F(FunctionEditorTest, TheValueAtZeroMovesTheWholeCurve) {
    Stored(kConductivityFunction, 1, {{-10, 1e-7f, 0}, {0, 1e-5f, 0}});
    // The factor is the new value at zero over the old one, 1e-4 / 1e-5 = 10, and it applies to
    // the point at -10 as well.
    ASSERT_EQ(Edit(kConductivityFunction, 1, "set 434 1e-4\nset 440 x\nclick 1\n"), 1);
    const FunctionRecord& f = g_functionTables[0].Slot(1);
    EXPECT_NEAR(f.points[0].y, 1e-6, 1e-10);  // every conductivity times 10
    EXPECT_NEAR(f.points[1].y, 1e-4, 1e-8);

    Stored(kWaterContentFunction, 1, {{-10, 0.1f, 0}, {10, 0.3f, 0}});
    // Water contents shift instead of scaling. No point lies at 0, so the old value is read off
    // the curve: 0.2, halfway between 0.1 and 0.3. The shift is 0.5 - 0.2 = 0.3.
    ASSERT_EQ(Edit(kWaterContentFunction, 1, "set 434 0.5\nset 440 x\nclick 1\n"), 1);
    const FunctionRecord& w = g_functionTables[1].Slot(1);
    EXPECT_NEAR(w.points[0].y, 0.4, 1e-6);  // every content plus 0.3
    EXPECT_NEAR(w.points[1].y, 0.6, 1e-6);
}

TEST_F(FunctionEditorTest, ABoundaryFunctionShowsTheOptionsOfItsBaseKind) {
    FunctionRecord& f = Stored(kBoundaryFunction, 1, {{0, 1, 0}, {5, 2, 0}});
    f.boundaryType = kBoundaryHeadVolumeNoOutflow;
    f.cycle = 0;
    struct Seen {
        bool head, volume, flux, volumeChecked, cycleEnabled;
        std::string x, y;
    } opened{}, changed{};
    auto look = [](Seen& s) {
        return [&s](vh::Dialog& d) {
            s.head = vh::GetDlgItem(&d, 450)->IsVisible();
            s.volume = vh::GetDlgItem(&d, 451)->IsVisible();
            s.flux = vh::GetDlgItem(&d, 452)->IsVisible();
            s.volumeChecked = vh::IsDlgButtonChecked(&d, 451) == 1;
            s.cycleEnabled = vh::GetDlgItem(&d, 1017)->IsEnabled();
            s.x = vh::GetDlgItemText(&d, IDC_FUNCTION_X_HEADING);
            s.y = vh::GetDlgItemText(&d, IDC_FUNCTION_Y_HEADING);
        };
    };
    Edit(kBoundaryFunction, 1, "click 2\n", look(opened));
    // This type has volume on the x axis: the volume option is shown and ticked, the head option
    // is hidden, and cycling is disabled. Below, where x is time, cycling is enabled.
    EXPECT_FALSE(opened.head);
    EXPECT_TRUE(opened.volume);
    EXPECT_TRUE(opened.volumeChecked);
    EXPECT_FALSE(opened.cycleEnabled);
    EXPECT_EQ(opened.x, "Volume");
    EXPECT_EQ(opened.y, "H");

    // q vs Time with its option, cycled.
    ASSERT_EQ(Edit(kBoundaryFunction, 1, "select 302 3\ncheck 452 1\ncheck 1017 1\nclick 1\n"), 1) << Log();
    EXPECT_EQ(g_functionTables[2].Slot(1).boundaryType, kBoundaryUnitFluxElevation);
    EXPECT_EQ(g_functionTables[2].Slot(1).cycle, 1);
    // Opening the function again checks the way back, from the stored type to the option shown and
    // the headings.
    Edit(kBoundaryFunction, 1, "click 2\n", look(changed));
    EXPECT_TRUE(changed.flux);
    EXPECT_FALSE(changed.volume);
    EXPECT_TRUE(changed.cycleEnabled);
    EXPECT_EQ(changed.x, "Time");
    EXPECT_EQ(changed.y, "q");
}

// A function of two points or more opens with its graph; deleting down to fewer asks first, since the
// graph then closes.
TEST_F(FunctionEditorTest, TheGraphOpensWithTheFunctionAndClosesOnlyWhenTheUserAgrees) {
    Stored(kConductivityFunction, 1, {{-10, 1e-7f, 0}, {-1, 1e-6f, 0}, {0, 1e-5f, 0}});
    struct Seen {
        // These defaults are the opposite of what the first run expects, so a callback that never
        // ran cannot pass.
        bool graph = false, view = true;
        std::size_t rows = 0;
        std::vector<int> selection;
    };
    auto look = [](Seen& s) {
        return [&s](vh::Dialog& d) {
            s.graph = GraphWindow() != nullptr;
            s.view = vh::GetDlgItem(&d, IDC_FUNCTION_VIEW)->IsEnabled();
            s.rows = ListRows(d).size();
            s.selection = FunctionEditor().selection;
        };
    };
    Seen kept, closed;
    // Two of three rows are selected; deleting them would leave one, fewer than the two a graph
    // needs, hence the question. The answer follows the click in the script because the click
    // brings up the question.
    Edit(kConductivityFunction, 1, "select 240 0\nselect 240 1\nclick 242\nanswer cancel\nclick 2\n",
         look(kept));
    EXPECT_EQ(Messages(), "Conductivity (log10) vs. Pressure: Deleting will remove the View Graph window.\n");
    EXPECT_TRUE(kept.graph);
    EXPECT_FALSE(kept.view);
    EXPECT_EQ(kept.rows, 3u);
    EXPECT_EQ(kept.selection, (std::vector<int>{0, 1}));  // the graph marks what the list selects
    EXPECT_EQ(GraphWindow(), nullptr) << "the editor's end closes its graph";

    Edit(kConductivityFunction, 1, "select 240 0\nselect 240 1\nclick 242\nanswer ok\nclick 2\n",
         look(closed));
    EXPECT_FALSE(closed.graph);
    EXPECT_TRUE(closed.view);
    EXPECT_EQ(closed.rows, 1u);

    // One point: nothing to graph.
    Edit(kConductivityFunction, 2, Point(1, 0, 1e-5) + "click 432\nclick 2\n");
    EXPECT_EQ(Messages(), "Error: Functions must contain at least two data points.\n");
}

TEST_F(FunctionEditorTest, TheRightButtonMenuOffersPrintCopyDeleteAndSelectAll) {
    Stored(kModifierFunction, 1, {{0, 0.1f, 0}, {5, 0.9f, 0}});
    std::vector<int> selected;
    Edit(kModifierFunction, 1, "click 2\n", [&](vh::Dialog& d) {
        // Sent from the Cancel callback because the dialog is still there to take messages.
        vh::SendMessage(&d, WM_CONTEXTMENU, 0, 0);
        vh::SendMessage(&d, WM_COMMAND, 40014, 0);
        selected = vh::GetDlgItem(&d, IDC_FUNCTION_POINT_LIST)->SelectedRows();
    });
    ASSERT_EQ(backend_->Popups().size(), 1u);
    std::vector<int> commands;
    for (const vh::MenuItem& item : backend_->Popups()[0]) commands.push_back(item.command);
    EXPECT_EQ(commands, (std::vector<int>{610, 40015, 242, 40014}));
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
}

class FunctionNumberTest : public FunctionEditorTest {
  protected:
    int RunNumbers(int kind, const std::string& script, std::function<void(vh::Dialog&)> seen = nullptr) {
        static const int titles[] = {1540, 1541, 1542, 1543};
        // Kinds start at 1, so kind - 1 finds the title. The request is passed by address, so it
        // must stay alive until Run returns. RunFunctionEditor is what opens the editor for the
        // chosen number.
        const FunctionNumberRequest request{kind, titles[kind - 1], RunFunctionEditor};
        return Run(
            kFunctionNumberDialog, FunctionNumberDlgProc, script,
            [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
                if (seen && m == WM_COMMAND && vh::LOWORD(w) == IDCANCEL) seen(d);
            },
            reinterpret_cast<vh::LPARAM>(&request));
    }
};

TEST_F(FunctionNumberTest, ANumberShowsItsDescriptionAndEditOpensItsEditor) {
    Stored(kModifierFunction, 2, {{0, 0, 0}, {1, 1, 0}}).description = "two";
    Stored(kModifierFunction, 5, {{0, 0, 0}, {1, 1, 0}}).description = "five";
    std::string title, shownAtStart, shownTyped, shownMissing;
    std::vector<std::string> rows;
    // 3 is typed after 5 and is not stored, so the description of 5 must be cleared; the list
    // offers only the numbers in use.
    RunNumbers(kModifierFunction, "set 420 5\nset 420 3\nclick 2\n", [&](vh::Dialog& d) {
        title = d.Text();
        shownMissing = vh::GetDlgItemText(&d, IDC_FUNCTION_DESCRIPTION);
        vh::Control* combo = vh::GetDlgItem(&d, 420);
        for (int r = 0; r < combo->Count(); ++r) rows.push_back(combo->RowText(r));
    });
    EXPECT_EQ(title, "Modifier Functions");
    EXPECT_EQ(rows, (std::vector<std::string>{"  2", "  5"}));
    EXPECT_EQ(shownMissing, "");
    RunNumbers(kModifierFunction, "set 420 5\nclick 2\n",
               [&](vh::Dialog& d) { shownTyped = vh::GetDlgItemText(&d, IDC_FUNCTION_DESCRIPTION); });
    EXPECT_EQ(shownTyped, "five");

    // Edit on a new number: the editor opens for it; its OK stores it and the list offers it.
    rows.clear();
    // 0 is refused and the number dialog stays open; 7 opens the editor, which takes the two
    // points and its own OK. The final click 2 goes to the number dialog again, which here ends
    // with 1 although Cancel closed it.
    EXPECT_EQ(RunNumbers(kModifierFunction,
                         "set 420 0\nclick 1\nset 420 7\nclick 1\n" + Point(1, 0, 0.5) + Point(2, 4, 1) +
                             "click 1\nclick 2\n",
                         [&](vh::Dialog& d) {
                             vh::Control* combo = vh::GetDlgItem(&d, 420);
                             for (int r = 0; r < combo->Count(); ++r) rows.push_back(combo->RowText(r));
                         }),
              1);
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(Messages(), "Error: Data value must be an integer > 0.\n");
    EXPECT_EQ(rows, (std::vector<std::string>{"  2", "  5", "  7"}));
    ASSERT_TRUE(g_functionTables[3].InUse(7));
    EXPECT_EQ(g_functionTables[3].Slot(7).PointCount(), 2);
}

}  // namespace
