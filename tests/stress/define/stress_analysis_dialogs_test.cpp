// KeyIn Analysis Control and KeyIn Convergence of the stress problem, played by a headless script as a
// user fills them in.
#include "stress/define/dialogs/stress_analysis_dialogs.h"

#include <gtest/gtest.h>

#include "definecore/problem/problem_state.h"
#include "framework/page/engineering_units.h"
#include "platform/base/string_table.h"
#include "stress/define/dialogs/stress_body_load_dialog.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/define/problem/stress_tables.h"
#include "tests/framework/page/dialog_view_test.h"

using namespace vh::stress;
using vh::definecore::g_problem;

namespace {

// Plays scripts against the analysis control, convergence and body load dialogs, then checks the
// returned value, the settings left in g_problem and the messages in the log. The fixture starts
// each test from a new problem in metres, and several runs in one test work on the same problem,
// so a later run sees what an earlier one stored. A script has to be set before the dialog it
// drives is run. A run that ends with an accepted click 1 returns IDOK and stores the values,
// while one that ends with click 2 returns 0 and stores nothing.
const vh::StringEntry kStrings[] = {
    {1031, "Strova DEFINE"},
    {1051, "Data value must be a valid floating point number."},
    {1053, "Data value must be a valid floating point number >= 0."},
    {1055, "Data value must be an integer > 0."},
    {1161, "No materials defined."},
    {61208, "No tolerance option is selected.  Please specify a tolerance option and percentage value."},
    {61210,
     "Material models or parameter types have been modified (or\nneed to be modified) to be consistent with "
     "the "
     "problem analysis\ntype.  Choose KeyIn Material Properties to verify or to select\nthe appropriate "
     "material "
     "models or parameters."},
};
// The count is taken from the array, so an added string needs no other change here.
const vh::StringTable kTable{"strova1", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

class StressAnalysisDialogsTest : public DialogViewTest {
  protected:
    StressAnalysisDialogsTest() : DialogViewTest(kTable, VH_FIXTURES "/../../resources/strova1") {}

    void SetUp() override {
        DialogViewTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running on a problem that was not set
        // up.
        ASSERT_EQ(NewStressProblem(g_problem, vh::framework::kUnitsMetres), 1);
    }

    // Returns a reference into g_problem, so tests both prepare the problem and read the dialog's
    // result through it.
    StressTables& Part() { return StressPart(g_problem); }
};

TEST_F(StressAnalysisDialogsTest, AConsolidationClearsAStrainSofteningMaterialAndSaysSo) {
    // Both values are set beforehand to something a consolidation does not keep, so the checks
    // below see them being reset.
    Part().materials.Slot(1).model = kStrainSoftening;
    Part().settings.analysis.adjustFill = 1;
    // The answer comes after click 1 because the message about changed materials appears when the
    // dialog is confirmed.
    UseScript("click 362\nclick 364\nclick 1\nanswer ok\n");
    EXPECT_EQ(RunStressAnalysisControlDialog(nullptr), IDOK);
    const StressAnalysisSettings& a = Part().settings.analysis;
    EXPECT_EQ(a.type, kConsolidationAnalysis);
    EXPECT_EQ(a.view, kStressViewAxisymmetric);
    EXPECT_EQ(a.adjustFill, 0);  // unchecked with the change of type
    EXPECT_EQ(a.reserved, kStressReservedCode);
    EXPECT_EQ(Part().materials.Slot(1).model, kNoModel);
    EXPECT_EQ(g_problem.modified, 1);
    EXPECT_NE(Log().find("Material models or parameter types have been modified"), std::string::npos)
        << Log();
}

TEST_F(StressAnalysisDialogsTest, FillIsAdjustedInALoadDeformationAnalysisOnlyAndCancelKeepsAll) {
    UseScript("click 1071\nclick 1\n");
    EXPECT_EQ(RunStressAnalysisControlDialog(nullptr), IDOK);
    EXPECT_EQ(Part().settings.analysis.adjustFill, 1);
    // Away and back again: the box was unchecked on the way.
    UseScript("click 361\nclick 360\nclick 1\n");
    // The box was stored checked by the first run, so the 0 found below comes from changing the
    // type and not from a starting value.
    EXPECT_EQ(RunStressAnalysisControlDialog(nullptr), IDOK);
    EXPECT_EQ(Part().settings.analysis.type, kLoadDeformationAnalysis);
    EXPECT_EQ(Part().settings.analysis.adjustFill, 0);
    // Cleared so that the check at the end tells of the cancelled run alone.
    g_problem.modified = 0;
    UseScript("click 361\nclick 2\n");
    EXPECT_EQ(RunStressAnalysisControlDialog(nullptr), 0);
    EXPECT_EQ(Part().settings.analysis.type, kLoadDeformationAnalysis);
    EXPECT_EQ(g_problem.modified, 0);
}

TEST_F(StressAnalysisDialogsTest, ConvergenceTakesTheLimitAndTheTestsChosen) {
    UseScript("set 370 25\nclick 1072\nset 3111 0.5\nclick 1071\nclick 1\n");
    EXPECT_EQ(RunStressConvergenceDialog(nullptr), IDOK);
    const StressConvergenceSettings& c = Part().settings.convergence;
    EXPECT_EQ(c.maxIterations, 25);
    EXPECT_EQ(c.displacementTest, 0);
    EXPECT_EQ(c.unbalancedLoadTest, 1);
    // The tolerance of a test that is switched off keeps its value.
    EXPECT_EQ(c.displacementTolerance, 1.0f);
    EXPECT_EQ(c.unbalancedLoadTolerance, 0.5f);
}

TEST_F(StressAnalysisDialogsTest, ConvergenceIsNotConfirmedWithoutATestOrWithAFieldAmiss) {
    struct Case {
        const char* what;
        const char* script;
        const char* message;
    };
    // Each refused click 1 leaves the dialog open, so the script answers the message and then
    // leaves with click 2.
    const Case cases[] = {
        {"no test", "click 1071\nclick 1\nanswer ok\nclick 2\n", "No tolerance option is selected."},
        {"no iterations", "set 370 0\nclick 1\nanswer ok\nclick 2\n", "Data value must be an integer > 0."},
        {"a negative tolerance", "set 3110 -1\nclick 1\nanswer ok\nclick 2\n",
         "Data value must be a valid floating point number >= 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseScript(c.script);
        EXPECT_EQ(RunStressConvergenceDialog(nullptr), 0);
        EXPECT_NE(Log().find(c.message), std::string::npos) << Log();
        const StressConvergenceSettings& s = Part().settings.convergence;
        // These are the values the problem had before the first case. As a cancelled run stores
        // nothing, the cases can share one problem without resetting it.
        EXPECT_EQ(s.maxIterations, 10);
        EXPECT_EQ(s.displacementTest, 1);
        EXPECT_EQ(s.displacementTolerance, 1.0f);
    }
}

TEST_F(StressAnalysisDialogsTest, BodyLoadKeysInTheMaterialsInUseAndStoresThemOnOk) {
    // Materials 1 and 3 in use, 2 free.
    Part().materials.Slots().resize(3);
    // Only slot 3 is filled after the resize, which leaves slot 2 as the free material the dialog
    // must pass over.
    Part().materials.Slot(3) = NewStressMaterial(3);
    Part().materials.Slot(3).ko = 0.5f;
    g_problem.modified = 0;
    // Material 3's row picked and changed; material 2 has no row; Ko below 0 is refused.
    UseScript(
        "select 240 1\nset 263 -18\nclick 241\n"
        "set 273 2\nclick 241\nanswer ok\n"
        "set 273 1\nset 680 -1\nclick 241\nanswer ok\n"
        "click 1\n");
    // Rows count from 0, so row 1 is material 3 because free material 2 has none. Keying in
    // material 2 and then a Ko of -1 for material 1 are each refused with a message, and neither
    // stops the final confirmation.
    EXPECT_EQ(RunStressBodyLoadDialog(nullptr), IDOK);
    EXPECT_NE(Log().find("No materials defined."), std::string::npos) << Log();
    EXPECT_NE(Log().find("floating point number >= 0."), std::string::npos) << Log();
    const StressMaterial& m = Part().materials.Slot(3);
    EXPECT_FLOAT_EQ(m.verticalUnitLoad, -18.0f);
    EXPECT_FLOAT_EQ(m.ko, 0.5f);  // shown "%1.5g" and taken back
    // The refused -1 never reached the material.
    EXPECT_FLOAT_EQ(Part().materials.Slot(1).ko, 0.0f);
    EXPECT_EQ(g_problem.modified, 1);

    g_problem.modified = 0;
    // The changed row is taken into the dialog's list by click 241, but reaches the problem only
    // on confirmation, so click 2 drops it.
    UseScript("select 240 0\nset 263 -20\nclick 241\nclick 2\n");
    EXPECT_EQ(RunStressBodyLoadDialog(nullptr), 0);
    EXPECT_FLOAT_EQ(Part().materials.Slot(1).verticalUnitLoad, 0.0f);
    EXPECT_EQ(g_problem.modified, 0);
}

}  // namespace
