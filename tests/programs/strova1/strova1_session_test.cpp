// Strova DEFINE driven by scripts in the test's process, as a user drives it: the tools its commands
// start and end, the view items they bring up, the menu items the analysis type rules, and a print with
// nothing shown.
#include "tests/programs/strova1/strova1_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/core/data_file_path.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_modes.h"
#include "stress/define/shell/stress_view_flags.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

class Strova1Script : public Strova1Session {};

// Draw Nodes chosen twice leaves no tool; Draw Multiple Elements given up after two corners gives back
// the node slots it took for the region's corners.
TEST_F(Strova1Script, AToolChosenAgainEndsAndAGivenUpRegionLeavesNoNodes) {
    Start(
        "command 169\n"
        "command 169\n"
        "command 171\n"
        "mouse press 0 0\n"
        "mouse release 0 0\n"
        "mouse press 10 0\n"
        "mouse release 10 0\n"
        "command 283\n");
    Step();
    EXPECT_EQ(vh::framework::g_currentMode, vh::stress::kModeDrawNodes);
    Step();
    EXPECT_EQ(vh::framework::g_currentMode, 0);
    const int nodes = g_nodes.Count();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(vh::framework::g_currentMode, kModeMultipleElements);
    Step();
    EXPECT_EQ(vh::framework::g_currentMode, 0);
    EXPECT_EQ(g_nodes.Count(), nodes);
}

// The title names the program and the file after one " - ".
TEST_F(Strova1Script, TheTitleNamesTheProgramAndTheFile) {
    Start("", VH_FIXTURES "/stress/define/every_section.stv");
    EXPECT_EQ(vh::framework::g_frameWindow->Text(), "Strova DEFINE - every_section.stv");
}

// The sketch commands start the modes scripts know them by: lines 103, circles 104, arcs 105.
TEST_F(Strova1Script, TheSketchCommandsStartTheirModesByTheirNumbers) {
    Start("command 185\ncommand 184\ncommand 186\n");
    for (const int mode : {103, 104, 105}) {
        Step();
        EXPECT_EQ(vh::framework::g_currentMode, mode);
    }
}

// Draw Fill/Excavation Elements on a problem showing element numbers shows the steps in their place.
TEST_F(Strova1Script, FillAndExcavationShowsTheStepsInPlaceOfTheNumbers) {
    Start("command 174\n", VH_FIXTURES "/stress/define/every_section.stv");
    ASSERT_TRUE(StressShown(kViewElementNumbers));
    ASSERT_FALSE(StressShown(kViewFillExcavation));
    Step();
    EXPECT_EQ(vh::framework::g_currentMode, kModeFillExcavation);
    EXPECT_FALSE(StressShown(kViewElementNumbers));
    EXPECT_TRUE(StressShown(kViewFillExcavation));
    EXPECT_TRUE(StressShown(kViewElements));
}

// The B- and A-Coefficient functions belong to a load/deformation analysis, the H-Modulus to a
// consolidation; with nothing shown Print is greyed, so no empty page is printed.
TEST_F(Strova1Script, TheAnalysisTypeRulesTheFunctionsAndAnEmptyPageCannotBePrinted) {
    Start(
        "command 152\n"
        "click 362\n"
        "click OK\n");
    EXPECT_TRUE(State(156).enabled);
    EXPECT_TRUE(State(160).enabled);
    EXPECT_FALSE(State(163).enabled);
    EXPECT_FALSE(State(200).enabled);
    RunAll();
    EXPECT_EQ(StressPart(g_problem).settings.analysis.type, kConsolidationAnalysis) << log_.str();
    EXPECT_FALSE(State(156).enabled);
    EXPECT_FALSE(State(160).enabled);
    EXPECT_TRUE(State(163).enabled);
}

// Preferences: showing the fill/excavation steps hides the element numbers and shows the elements; the
// step chosen becomes the drawing's, also on the View Preferences bar; the number intervals are reset.
TEST_F(Strova1Script, PreferencesShowTheStepsInPlaceOfTheNumbersAndChooseTheShownStep) {
    Start(
        "command 141\n"
        "check 271 0\n"
        "check 382 1\n"
        "select 294 3\n"
        "check 1050 0\n"
        "click OK\n",
        VH_FIXTURES "/stress/define/every_section.stv");
    g_stressViewFlags[kViewNodeNumberStep] = 5;
    ASSERT_TRUE(StressShown(kViewElementNumbers));
    RunAll();
    EXPECT_TRUE(StressShown(kViewElements)) << log_.str();
    EXPECT_TRUE(StressShown(kViewFillExcavation));
    EXPECT_FALSE(StressShown(kViewElementNumbers));
    EXPECT_FALSE(StressShown(kViewWaterTable));
    EXPECT_EQ(ShownLoadStep(), 3);
    EXPECT_EQ(g_stressViewFlags[kViewNodeNumberStep], 1);
}

// KeyIn Elements keys in the fill/excavation step, no further than the problem's load steps.
TEST_F(Strova1Script, KeyInElementsTakesTheFillStepWithinTheLoadSteps) {
    Start(
        "command 158\n"
        "set 220 7\n"
        "set 221 1\n"
        "set 222 2\n"
        "set 223 6\n"
        "set 224 5\n"
        "set 382 4\n"
        "click 241\n"
        "set 382 -3\n"
        "click 241\n"
        "click OK\n",
        VH_FIXTURES "/stress/define/every_section.stv");
    ASSERT_EQ(g_timeSteps.size(), 3u);
    RunAll();
    EXPECT_NE(log_.str().find("Time increment number is not defined."), std::string::npos) << log_.str();
    ASSERT_EQ(g_elements.Count(), 7) << log_.str();
    EXPECT_EQ(Stress(g_elements.Slot(7)).fillStep, -3);
    EXPECT_EQ(Stress(g_elements.Slot(5)).fillStep, -2);  // the file's, kept
}

// File/Import of another data file's mesh makes a new, unnamed problem of its nodes and elements alone.
TEST_F(Strova1Script, ImportedMeshMakesAnUnnamedProblemOfItsNodesAndElements) {
    const std::string stv = folder_ + "/every_section.stv";
    std::filesystem::copy_file(VH_FIXTURES "/stress/define/every_section.stv", stv);
    Start("command 103\nfile " + stv + "\n");
    RunAll();
    EXPECT_EQ(g_nodes.Count(), 12) << log_.str();
    EXPECT_EQ(g_elements.Count(), 6);
    EXPECT_TRUE(g_functionTables[3].Slots().empty());
    EXPECT_EQ(StressPart(g_problem).settings.analysis.view, kStressViewAxisymmetric);
    EXPECT_TRUE(vh::framework::g_dataFilePath.empty());
}

}  // namespace
