/*
 * Plays scripts of field entries and clicks against the material dialog and the conductivity
 * estimate dialog, then checks the global tables, the editor state and the messages left behind.
 * The material tests write function, material and element records straight into the tables, so
 * that a script starts from a known problem. The estimate tests prepare the function editor
 * instead: the dialog takes its settings from there and puts its points there. Since all this
 * state is global, a test that loops over cases resets what the case before it changed.
 */
#include "seepage/define/material_dialog.h"

#include <string>
#include <vector>

#include "definecore/functions/function_editor_state.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "dialog_session.h"
#include "seepage/define/conductivity_estimate_dialog.h"
#include "seepage/define/functions/function_editing.h"
#include "seepage/define/problem/seepage_tables.h"

using namespace vh::seepage;
using namespace vh::definecore;

namespace {

class MaterialDialogTest : public SeepageDialogSession {
  protected:
    static void Function(int kind, int number) {
        ProblemTable<FunctionRecord>& table = *FunctionTable(kind);
        // Slot numbers start at 1, so `number` slots are just enough. A longer table is left
        // alone, as resizing it down would drop the functions behind this one.
        if (table.Count() < number) table.Slots().resize(static_cast<std::size_t>(number));
        table.Slot(number).number = static_cast<std::uint8_t>(number);
        table.Slot(number).points = {{-10, 0.1f, 0}, {0, 0.4f, 0}};
    }
    static void Material(int number, int k, int w, float ratio = 1) {
        if (SeepageMaterials().Count() < number)
            SeepageMaterials().Slots().resize(static_cast<std::size_t>(number));
        MaterialRecord& m = SeepageMaterials().Slot(number);
        m.number = static_cast<std::uint8_t>(number);
        m.conductivityFunction = static_cast<std::uint8_t>(k);
        m.waterContentFunction = static_cast<std::uint8_t>(w);
        m.conductivityRatio = ratio;
        m.colour = DefaultMaterialColour(number);
    }
    static void ElementOf(int material) {
        ElementRecord e;
        // Taken before the push, so the number matches the slot the element lands in: the first
        // element of an empty table gets number 1 in slot 1.
        e.number = g_elements.Count() + 1;
        e.material = static_cast<std::uint8_t>(material);
        g_elements.Slots().push_back(e);
    }
    int RunDialog(const std::string& script) { return Run(kMaterialDialog, MaterialDlgProc, script); }
};

// The rows of the combos are "  0" and the functions in use: row 1 is function 1.
TEST_F(MaterialDialogTest, MaterialsAreStoredInTheSlotsOfTheirNumbers) {
    Function(kConductivityFunction, 1);
    Function(kWaterContentFunction, 1);
    // The first click on 241 stores material 4 in an empty table, which grows to four slots with 2
    // and 3 unused. The second fills slot 1, and the count stays 4.
    EXPECT_EQ(RunDialog("set 273 4\nselect 412 1\nselect 413 1\nset 411 0.5\nset 410 30\nclick 241\n"
                        "set 273 1\nclick 241\nclick 1\n"),
              IDOK);
    EXPECT_FALSE(StepFailed()) << Log();
    ASSERT_EQ(SeepageMaterials().Count(), 4);
    EXPECT_FALSE(SeepageMaterials().InUse(2));
    EXPECT_FALSE(SeepageMaterials().InUse(3));
    const MaterialRecord& m = SeepageMaterials().Slot(4);
    EXPECT_EQ(m.conductivityFunction, 1);
    EXPECT_EQ(m.waterContentFunction, 1);
    EXPECT_FLOAT_EQ(m.conductivityRatio, 0.5f);
    EXPECT_FLOAT_EQ(m.conductivityDirection, 30);
    EXPECT_EQ(m.colour, DefaultMaterialColour(4));
    EXPECT_EQ(SeepageMaterials().Slot(1).colour, DefaultMaterialColour(1));
    EXPECT_EQ(g_modified, 1);
}

TEST_F(MaterialDialogTest, OutsideSteadyStateAConductingMaterialNeedsAWaterContentFunction) {
    Function(kConductivityFunction, 1);
    struct Case {
        int kind;
        // An empty text marks the case in which the material must be stored; the last check of the
        // loop relies on that.
        const char* message;
    } cases[] = {
        {kAnalysisSteadyState, ""},
        {kAnalysisTransient,
         "Error: For a Transient analysis, a vol. water content function\\nmust be defined for each "
         "material.\n"},
        {kAnalysisConsolidation,
         "Error: For a Consolidation analysis, a vol. water content function\\nmust be defined for each "
         "material.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without this, material 1 stored by the steady-state case would still be in use when the
        // next two cases check that it was refused.
        SeepageMaterials().Clear();
        g_analysisKind = c.kind;
        RunDialog("set 273 1\nselect 412 1\nclick 241\nclick 1\n");
        EXPECT_EQ(Messages(), c.message);
        EXPECT_EQ(SeepageMaterials().InUse(1), *c.message == '\0');
    }
}

// Delete takes the selected rows from the last up and stops at the first material elements still use;
// the rows above it stay.
TEST_F(MaterialDialogTest, DeletingStopsAtTheFirstMaterialInUseFromTheLastSelectedUp) {
    constexpr const char* kInUse =
        "Error: This material cannot be deleted until it is removed from the element data.\n";
    // Rows count from 0 and materials from 1, so row 1 is material 2. With rows 0 1 2 selected and
    // material 2 used, material 3 goes, 2 stops the run and 1 stays although it is free, which
    // leaves 1, 2 and 4.
    struct Case {
        const char* selected;  // rows, from 0
        std::vector<int> used;
        std::vector<int> kept;
        const char* message;
    } cases[] = {
        {"1 2", {2}, {1, 2, 4}, kInUse},
        {"0 1 2", {2}, {1, 2, 4}, kInUse},
        {"1 2 3", {2, 4}, {1, 2, 3, 4}, kInUse},
        {"0 2", {2, 4}, {2, 4}, ""},
        {"0 1 2 3", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // Drops the elements of the previous case too. The last case needs that: elements left on
        // materials 2 and 4 would block its deletions.
        g_problem.tables = ProblemTables{};
        for (int n = 1; n <= 4; ++n) Material(n, 0, 0);
        for (int material : c.used) ElementOf(material);
        std::string script;
        // Goes character by character, so a row must be a single digit. The select steps add up to
        // one multiple selection.
        for (const char* p = c.selected; *p; ++p)
            if (*p != ' ') script += std::string("select 240 ") + *p + "\n";
        EXPECT_EQ(RunDialog(script + "click 242\nclick 1\n"), IDOK);
        EXPECT_EQ(Messages(), c.message);
        std::vector<int> kept;
        for (int n = 1; n <= SeepageMaterials().Count(); ++n)
            if (SeepageMaterials().InUse(n)) kept.push_back(n);
        EXPECT_EQ(kept, c.kept);
    }
}

// A K-ratio stored with more digits than its row shows keeps them through the dialog.
TEST_F(MaterialDialogTest, MaterialsNobodyEditedKeepTheirValues) {
    Material(1, 0, 0, 1.23456789f);
    Material(2, 0, 0, 2);
    EXPECT_EQ(RunDialog("set 273 2\nset 411 3\nclick 241\nclick 1\n"), IDOK);
    // Compared exactly, without the tolerance of EXPECT_FLOAT_EQ, because the stored float must
    // come through untouched and not be read back from the shortened text of its row.
    EXPECT_EQ(SeepageMaterials().Slot(1).conductivityRatio, 1.23456789f);
    EXPECT_FLOAT_EQ(SeepageMaterials().Slot(2).conductivityRatio, 3);
}

TEST_F(MaterialDialogTest, SelectingARowShowsItAndTakesItsColour) {
    Function(kConductivityFunction, 1);
    Material(3, 1, 0, 0.25f);
    SeepageMaterials().Slot(3).colour = 0x02123456;
    std::string number, ratio;
    bool setEnabled = false;
    // Slots 1 and 2 are unused and get no row, so row 0 is material 3. The hook copies the fields
    // out when 241 is clicked, while the dialog still exists.
    Run(kMaterialDialog, MaterialDlgProc, "select 240 0\nclick 241\nclick 1\n",
        [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
            if (m != WM_COMMAND || vh::LOWORD(w) != 241) return;
            number = vh::GetDlgItemText(&d, 273);
            ratio = vh::GetDlgItemText(&d, 411);
            setEnabled = vh::GetDlgItem(&d, 1067)->IsEnabled();
        });
    EXPECT_EQ(number, "3");
    EXPECT_EQ(ratio, "2.5000e-001");
    EXPECT_TRUE(setEnabled);
    EXPECT_EQ(SeepageMaterials().Slot(3).colour, 0x02123456u);
}

class EstimateDialogTest : public SeepageDialogSession {
  protected:
    void TearDown() override {
        // The editor state is global and would otherwise carry this test's points into the next
        // one.
        ResetFunctionEditor(0, 0);
        SeepageDialogSession::TearDown();
    }
};

TEST_F(EstimateDialogTest, WithoutAWaterContentFunctionThereIsNothingToEstimateFrom) {
    ResetFunctionEditor(kConductivityFunction, 1);
    UseScript("");
    EXPECT_EQ(RunConductivityEstimateDialog(nullptr), 0);
    EXPECT_EQ(
        Messages(),
        "Error: A vol. water content function must be defined\\nto estimate the conductivity function.\n");
}

TEST_F(EstimateDialogTest, TheSettingsAreCheckedAndTheEstimateReplacesTheEditorsPoints) {
    FunctionRecord w;
    w.number = 1;
    w.points = {{-100, 0.1f, 0}, {-10, 0.2f, 0}, {0, 0.4f, 0}};
    w.exponent = 1.5f;
    g_functionTables[1].Slots().push_back(w);
    // Each case spoils one field of otherwise valid settings. A maximum of -200, for example, lies
    // below the stored minimum of -100.
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {"set 541 -200\n", "Maximum value must be greater than minimum value."},
        {"set 542 1\n", "Functions must contain at least two data points."},
        {"set 434 0\n", "Data value must be a valid floating point number > 0."},
        {"set 540 x\n", "Data value must be a valid floating point number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ResetFunctionEditor(kConductivityFunction, 1);
        SeepageFunctionEditor().estimate = FunctionEstimateSettings{1, 13, -100, 20};
        // The case's own fields come after the valid 434, so that its 0 can override it. The
        // refused OK leaves the dialog open, and click 2 then cancels it with result 0.
        UseScript(std::string("set 434 1e-5\n") + c.fields + "click 1\nclick 2\n");
        EXPECT_EQ(RunConductivityEstimateDialog(nullptr), 0);
        EXPECT_EQ(Messages(), std::string("Error: ") + c.message + "\n");
        EXPECT_TRUE(FunctionEditor().points.empty());
    }

    // Positive pressures only: every point saturated.
    ResetFunctionEditor(kConductivityFunction, 1);
    // On a log axis the rows hold the plain values and the points their base 10 logarithms, hence
    // 1e-5 in a row and -5 in its point.
    FunctionEditor().yAxisKind = kLogAxis;
    SeepageFunctionEditor().estimate = FunctionEstimateSettings{1, 13, -100, 20};
    // Four points from 5 to 20 lie (20 - 5) / (4 - 1) = 5 apart: 5, 10, 15 and 20.
    UseScript("set 434 1e-5\nset 540 5\nset 541 20\nset 542 4\nclick 1\n");
    EXPECT_EQ(RunConductivityEstimateDialog(nullptr), 1);
    EXPECT_EQ(Messages(), "");
    const FunctionEditorState& e = FunctionEditor();
    ASSERT_EQ(e.rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(e.rows[i].x, 5 + 5 * i);
        EXPECT_FLOAT_EQ(e.rows[i].y, 1e-5f);
        EXPECT_FLOAT_EQ(e.points[i].y, -5);
    }
    EXPECT_EQ(SeepageFunctionEditor().estimate.pointCount, 4);
    EXPECT_EQ(SeepageFunctionEditor().estimate.minPressure, 5);
    EXPECT_EQ(SeepageFunctionEditor().estimate.waterContentFunction, 1);
}

}  // namespace
