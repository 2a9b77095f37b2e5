// The CONTOUR view's command states, View Preferences toggles and command router.
#include "contourcore/shell/result_command_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/result_analysis_pane.h"
#include "contourcore/shell/result_command_router.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_flag_table.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketchtext/text_label.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"

// The string table is defined in another source file; the fixture only takes its address.
extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;
using namespace vh::framework;

namespace {

// Stands in for a real product by counting the requests to generate contours. It makes no lines,
// so g_contours.lines stays empty unless a test fills it, and a test can tell a request apart from
// its result.
class CountingProduct : public FieldResultProductTraits {
  public:
    void GenerateCurrentContours() override { ++generated; }
    int generated = 0;
};

// These stand outside the fixture because the service callbacks capture nothing. They keep their
// values from one test to the next, so SetUp has to reset all three.
std::vector<int> g_notified;
int g_saveAnswer = 1;
int g_saveQuestions = 0;

class ResultCommandTest : public ::testing::Test {
  protected:
    // The string table, settings folder, product and services are in place before the problem is
    // reset, so the reset already runs with this test's surroundings. A failed assertion here
    // makes the test framework skip the test's body.
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        folder_ = vh::test::MakeTestFolder("contour_commands_");
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Contour Commands Test");
        SetResultProductTraits(&product_);
        ResultShellServices services;
        services.notifyViewToggle = [](int id) { g_notified.push_back(id); };
        // Stands in for the question whether to save changes: it counts each time it is asked and
        // gives the answer the test has chosen, where 0 means cancel.
        services.confirmSaveChanges = [] {
            ++g_saveQuestions;
            return g_saveAnswer;
        };
        SetResultShellServices(services);
        g_notified.clear();
        g_saveQuestions = 0;
        g_saveAnswer = 1;
        ResetViewModeState();
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
    }
    // The registered product is a member of this fixture, so its pointer is withdrawn before the
    // fixture is destroyed.
    void TearDown() override {
        SetResultShellServices({});
        SetResultProductTraits(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
    }

    // A loaded steady-state problem with one step.
    static void LoadProblem() {
        ResultProblem& p = g_resultProblem;
        SetDataFilePath("/x/dam.wnd");
        // The tables are given sizes but no contents; the command states tested here need only
        // that there is something in them.
        p.nodes.resize(4);
        p.elements.resize(1);
        p.materials.resize(1);
        // The step is appended, so this expects a problem that has just been reset; on one that
        // already has steps, a second would be added.
        p.steps.push_back({"dam.h00", 0, kStepSteadyState});
        FieldOf(p).loadedStep = 0;
    }

    static void ExpectState(int id, bool enabled, bool checked) {
        // Both values start as the opposite of what is expected, so a command that reports success
        // without setting one of them fails the test.
        bool e = !enabled, c = !checked;
        ASSERT_TRUE(GetResultCommandState(id, e, c)) << id;
        EXPECT_EQ(e, enabled) << id;
        EXPECT_EQ(c, checked) << id;
    }

    CountingProduct product_;
    std::string folder_;
};

struct StateCase {
    int command;
    bool enabled;
};

TEST_F(ResultCommandTest, WithNoProblemOpenOnlyTheCommandsThatNeedNoneAreAvailable) {
    const StateCase cases[] = {
        {kCmdResultNew, true},       {kCmdResultNewButton, true},
        {kCmdResultOpen, true},      {kCmdResultHelpTopics, true},
        {kCmdAbout, true},           {kCmdZoomDialog, true},
        {kCmdGridDialog, true},      {kCmdResultRedraw, true},
        {kCmdResultUsingHelp, true}, {kCmdSaveDefaultSettings, true},
        {kCmdPrint, true},           {kCmdCopyAll, true},
        {kCmdResultZoomIn, true},    {kCmdPreferences, true},
        {kCmdResultExport, false},   {kCmdResultSave, false},
        {kCmdAxes, false},           {kCmdModifyPictures, false},
        {kCmdImportPicture, false},  {kCmdElementRegions, false},
        {kCmdTimeIncrements, false}, {kCmdNodeInformation, false},
        {kCmdDrawContours, false},   {kCmdContourLabels, false},
        {kCmdVectors, false},        {kCmdFluxLabels, false},
        {kCmdGraph, false},          {kCmdFlowPaths, false},
        {kCmdSketchLines, false},    {kCmdModifyText, false},
        {kCmdModifyObjects, false},
    };
    // With no mode running, none of these may be checked, whether it is enabled or not.
    for (const StateCase& c : cases) ExpectState(c.command, c.enabled, false);
    bool enabled = false, checked = false;
    // False means that the command is not known here at all, which is different from a known
    // command that is disabled.
    EXPECT_FALSE(GetResultCommandState(57665, enabled, checked));  // the frame's, not the view's
}

// A named problem enables what needs one, and a command is checked while its mode runs.
TEST_F(ResultCommandTest, AnOpenProblemEnablesWhatItsTablesAllowAndTheModeIsChecked) {
    LoadProblem();
    ExpectState(kCmdResultExport, true, false);
    ExpectState(kCmdElementRegions, true, false);  // there are materials to choose from
    ExpectState(kCmdVectors, false, false);        // no vector file was read
    // Only this one value changes between the two checks of the vectors command, so it alone is
    // shown to enable it.
    g_resultProblem.vectorsAvailable = 1;
    ExpectState(kCmdVectors, true, false);
    ExpectState(kCmdFlowPaths, true, false);  // a steady state
    ExpectState(kCmdGraph, true, false);      // there are nodes to pick
    // The mode is set directly and not through the router, so this tests how the state is worked
    // out from the mode and not how the mode is started.
    g_currentMode = kModeGraphNodes;
    ExpectState(kCmdGraph, true, true);
    g_currentMode = kModeFlowPaths;
    ExpectState(kCmdFlowPaths, true, true);
    // The problem becomes transient while the Flow Paths mode is still running, which shows that
    // enabled and checked are decided separately.
    g_resultProblem.analysisCode = kAnalysisTransient;
    ExpectState(kCmdFlowPaths, false, true);  // checked in its mode, even while disabled
    g_currentMode = kModeNone;
    ExpectState(kCmdResultNew, true, false);
}

TEST_F(ResultCommandTest, TogglesKeepNumbersWithTheirObjectsAndShadingApartFromMaterialColours) {
    // This points into the live settings, so the router's changes can be read through it at once.
    std::int32_t* v = g_resultSettings.viewFlags;
    // The flags not listed in before keep what the case above left them. The first flag in after
    // must be the command's own, because the checked state is compared with it at the end of the
    // loop.
    struct Case {
        int command;
        std::vector<std::pair<ResultViewFlag, int>> before;
        std::vector<std::pair<ResultViewFlag, int>> after;
        std::vector<int> notified;
    };
    // Showing numbers also shows their objects, and hiding the objects also hides their numbers.
    // Material colours and contour shading exclude each other: turning colours on while shading is
    // shown first sends 290 for the shading and then 280, but sends 280 alone when shading was
    // already off.
    const Case cases[] = {
        {276,
         {{kResultViewNodes, 0}, {kResultViewNodeNumbers, 0}},
         {{kResultViewNodes, 1}, {kResultViewNodeNumbers, 1}},
         {276}},
        {275,
         {{kResultViewNodes, 1}, {kResultViewNodeNumbers, 1}},
         {{kResultViewNodes, 0}, {kResultViewNodeNumbers, 0}},
         {275}},
        {278, {{kResultViewElements, 0}}, {{kResultViewElements, 1}, {kResultViewElementNumbers, 1}}, {278}},
        {280,
         {{kResultViewMaterialColours, 0}, {kResultViewContourShading, 1}},
         {{kResultViewMaterialColours, 1}, {kResultViewContourShading, 0}},
         {290, 280}},
        {280,
         {{kResultViewMaterialColours, 0}, {kResultViewContourShading, 0}},
         {{kResultViewMaterialColours, 1}, {kResultViewContourShading, 0}},
         {280}},
        // Outside the Draw Contours mode the contour toggles only redraw.
        {290,
         {{kResultViewMaterialColours, 1}, {kResultViewContourShading, 0}},
         {{kResultViewContourShading, 1}, {kResultViewMaterialColours, 0}},
         {0}},
        {284, {{kResultViewFreezeThawLine, 1}}, {{kResultViewFreezeThawLine, 0}}, {284}},
    };
    for (const Case& c : cases) {
        // The flags are set directly, which sends no notice, and the list is cleared, so notified
        // holds only what this one command caused.
        for (auto [flag, value] : c.before) v[flag] = value;
        g_notified.clear();
        EXPECT_TRUE(RouteResultCommand(c.command));
        for (auto [flag, value] : c.after) EXPECT_EQ(v[flag], value) << c.command << " flag " << flag;
        EXPECT_EQ(g_notified, c.notified) << c.command;
        // No problem was loaded for this test, so it also shows that these toggles are available
        // without one.
        ExpectState(c.command, true, v[c.after.front().first] != 0);
    }
}

TEST_F(ResultCommandTest, ShowingContoursThatWereNeverGeneratedGeneratesThem) {
    g_resultSettings.viewFlags[kResultViewContourLines] = 0;
    // The mode matters: in Draw Contours the notice carries the command's own number, 289, while
    // outside it the contour shading toggle above sent 0.
    g_currentMode = kModeDrawContours;
    // The lines flag goes from 0 to 1 while there are no lines, which is the one case here that
    // asks for contours.
    RouteResultCommand(289);
    EXPECT_EQ(product_.generated, 1);
    EXPECT_EQ(g_notified, std::vector<int>{289});  // the Draw Contours dialog hears of it
    RouteResultCommand(289);                       // hiding them generates nothing
    EXPECT_EQ(product_.generated, 1);
    // Three empty line sets are enough to count as generated, so showing the lines once more must
    // not ask again and the count stays at 1.
    g_contours.lines.resize(3);
    RouteResultCommand(289);
    EXPECT_EQ(product_.generated, 1);
}

TEST_F(ResultCommandTest, NewAsksBeforeDroppingAChangedDrawingAndCancelKeepsIt) {
    LoadProblem();
    g_resultProblem.document.modified = 1;
    // An answer of 0 cancels. The command still counts as handled, so the router returns true, but
    // the data file and the four nodes must stay.
    g_saveAnswer = 0;
    EXPECT_TRUE(RouteResultCommand(kCmdResultNew));
    EXPECT_EQ(g_saveQuestions, 1);
    EXPECT_TRUE(HasResultDataFile());
    EXPECT_EQ(g_resultProblem.nodes.size(), 4u);

    // Any changed drawing is asked about, from the menu or from the button. With the answer 1 the
    // path and the nodes are dropped.
    g_saveAnswer = 1;
    EXPECT_TRUE(RouteResultCommand(kCmdResultNewButton));
    EXPECT_EQ(g_saveQuestions, 2);
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_TRUE(g_resultProblem.nodes.empty());

    // An unchanged drawing goes without a question.
    LoadProblem();
    // The New before this also cleared the modified mark, and loading does not set it, so the
    // count of questions stays at 2.
    EXPECT_TRUE(RouteResultCommand(kCmdResultNew));
    EXPECT_EQ(g_saveQuestions, 2);
}

TEST_F(ResultCommandTest, TheInternalCommandIsTakenAndAnotherProgramsIsNot) {
    LoadProblem();
    EXPECT_TRUE(RouteResultCommand(kCmdInternal));
    // False tells the caller that the command was not taken here and is still open to others.
    EXPECT_FALSE(RouteResultCommand(57665));
}

// Flow Paths starts its mode with the paths shown; chosen again, it ends the mode.
TEST_F(ResultCommandTest, FlowPathsTogglesItsModeAndShowsThePaths) {
    LoadProblem();
    // The table is laid over the same array that the checks below read, so a flag set through
    // either is seen in both.
    SetViewFlagTable(ViewFlagTable(g_resultSettings.viewFlags, kResultViewFlagCount));
    // The flag starts at 0, so the 1 found afterwards shows that starting the mode turned the
    // paths on.
    g_resultSettings.viewFlags[kResultViewFlowPaths] = 0;
    EXPECT_TRUE(RouteResultCommand(kCmdFlowPaths));
    EXPECT_EQ(g_currentMode, kModeFlowPaths);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewFlowPaths], 1);
    EXPECT_TRUE(RouteResultCommand(kCmdFlowPaths));
    EXPECT_EQ(g_currentMode, kModeNone);
}

TEST_F(ResultCommandTest, TheGridDialogsNoticeLeavesTheProblemAsItIs) {
    LoadProblem();
    // The data path and the single step are checked afterwards because a command wrongly treated
    // as a reset would drop both.
    EXPECT_TRUE(RouteResultCommand(kCmdGridChanged));
    EXPECT_TRUE(HasResultDataFile());
    EXPECT_EQ(g_resultProblem.steps.size(), 1u);
}

TEST_F(ResultCommandTest, SaveDefaultSettingsWritesTheCurrentSettings) {
    g_contours.settings.colourMethod = kFullRainbow;
    EXPECT_TRUE(RouteResultCommand(kCmdSaveDefaultSettings));
    // The -1 is what the lookup gives when nothing is stored, so a setting that was never written
    // cannot pass for the saved one. The profile is the one SetUp placed in the test folder.
    EXPECT_EQ(vh::GetProfileInt("QVRSettings", "Contour Method", -1), kFullRainbow);
}

TEST_F(ResultCommandTest, TheGridToolsAnswerToTheContourNumbering) {
    // Both start at 0, so the two checks show that one command turns on the snap and the visible
    // grid together.
    g_gridSnap = g_gridShown = 0;
    EXPECT_TRUE(RouteResultCommand(258));
    EXPECT_EQ(g_gridSnap, 1);
    EXPECT_EQ(g_gridShown, 1);
}

TEST_F(ResultCommandTest, TheAnalysisPaneNamesTheStepsBeingViewed) {
    struct Case {
        bool named;
        std::int32_t analysis;
        std::vector<std::int32_t> steps;
        const char* pane;
        // The default means no reference, so a case that leaves it out expects a text without the
        // Init part.
        std::int32_t reference = kNoReferenceStep;
    };
    // Without a data file name the pane says (none), even when there are steps. One step is shown
    // by its number and several as first...last, so the initial state, 5 and 9 read (init)...9 and
    // the 5 is not shown.
    const Case cases[] = {
        {false, kAnalysisTransient, {}, "Step: (none)"},
        {false, kAnalysisTransient, {5}, "Step: (none)"},
        {true, kAnalysisTransient, {}, "Step: (none)"},
        {true, kAnalysisTransient, {5}, "Step: 5"},
        {true, kAnalysisTransient, {kStepInitialState, 5, 9}, "Step: (init)...9"},
        {true, kAnalysisSteadyState, {kStepSteadyState}, "Steady-State"},
        {false, kAnalysisSteadyState, {kStepSteadyState}, "Step: (none)"},
        // A product showing its steps relative to a reference names it first.
        {true, kAnalysisTransient, {3, 5, 7}, "Init: 2;  Step: 3...7", 2},
        {true, kAnalysisTransient, {3}, "Init: (init);  Step: 3", kStepInitialState},
    };
    for (const Case& c : cases) {
        SetDataFilePath(c.named ? "/x/dam.wnd" : "");
        g_resultProblem.referenceStep = c.reference;
        g_resultProblem.analysisCode = c.analysis;
        // The steps of the case before are removed first, since the pane takes its range from the
        // whole list.
        g_resultProblem.steps.clear();
        for (std::int32_t step : c.steps) g_resultProblem.steps.push_back({"", 0, step});
        EXPECT_EQ(ResultAnalysisPaneText(), c.pane);
    }
    // The reference is a global value, so it is put back and does not reach code that runs after
    // this test.
    g_resultProblem.referenceStep = kNoReferenceStep;
}

}  // namespace

namespace {

TEST_F(ResultCommandTest, SaveWritesTheDrawingFileBesideTheDataFile) {
    LoadProblem();
    // LoadProblem names a folder that need not exist, so the path is replaced by one in a new
    // folder that can be written to.
    const std::string dataPath = vh::test::MakeTestFolder("contour_save_") + "/dam.wnd";
    SetDataFilePath(dataPath);
    g_resultProblem.document.modified = 1;
    g_zoom = 2.5f;
    EXPECT_TRUE(RouteResultCommand(kCmdResultSave));
    // A save that succeeds must also clear the modified mark; otherwise New would ask about
    // changes that are already on disk.
    EXPECT_EQ(g_resultProblem.document.modified, 0);
    // The four characters of ".wnd" are cut off and ".wn3" is added, so the drawing file is
    // dam.wn3 in the same folder. It is read as binary because the text looked for contains CR LF.
    std::ifstream saved(dataPath.substr(0, dataPath.size() - 4) + ".wn3", std::ios::binary);
    std::stringstream text;
    text << saved.rdbuf();
    // The zoom of 2.5 set above must appear in the file with a sign, four decimals and an exponent
    // of three digits.
    EXPECT_NE(text.str().find("ZOOM\r\n+2.5000e+000\r\n"), std::string::npos) << text.str();
}

}  // namespace
