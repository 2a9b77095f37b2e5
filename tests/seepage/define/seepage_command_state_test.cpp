/*
 * Sets the state that the menu rules depend on and checks which commands are then enabled or
 * checked. The rules read globals each time they are asked: the node table, the analysis kind and
 * view, the running tool, the view flags and the picture list. Most tests query the bare rule
 * through StateOf; the last two use GetSeepageCommandState, whose false result leaves a command to
 * the frame. The fixture puts the shared state back before each test, except for the picture list.
 */
#include "seepage/define/seepage_command_state.h"

#include <gtest/gtest.h>

#include "definecore/app/define_view_flags.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/pictures/picture_list.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

struct State {
    bool enabled;
    bool checked;
};

// The program's rule, whether or not the command's work is in the program yet.
State StateOf(int command) {
    // Both start as true, so a rule that leaves one of them unwritten fails wherever false is
    // expected.
    bool enabled = true, checked = true;
    EXPECT_TRUE(GetSeepageCommandRule(command, enabled, checked)) << command;
    return {enabled, checked};
}

class SeepageCommandState : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetViewModeState();
        ResetViewFlags();
        g_nodes.Slots().clear();
        g_elements.Slots().clear();
        g_edges.clear();
        g_analysisKind = kAnalysisSteadyState;
        g_analysisView = kViewTwoDimensional;
    }
};

TEST_F(SeepageCommandState, ANewProblemWithoutNodesDisablesTheNodeTools) {
    struct Case {
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {172, true},     // Draw Nodes
        {159, false},    // Node Boundary Conditions
        {40006, false},  // Edge Boundary Conditions
        {144, true},     // Redraw
    };
    for (const Case& c : cases) EXPECT_EQ(StateOf(c.command).enabled, c.enabled) << c.command;

    NodeRecord node;
    node.number = 1;
    // A single node is enough to enable the tool, and the next query sees it without any refresh.
    g_nodes.Slots().push_back(node);
    EXPECT_TRUE(StateOf(159).enabled);
}

TEST_F(SeepageCommandState, TheAnalysisDecidesFunctionsTimeIncrementsAndPlanView) {
    struct Case {
        int kind;
        int view;
        bool boundaryFunctions;  // 161 and 163
        bool timeIncrements;     // 154 handler
        bool planView;           // 164 handler
    };
    // Boundary functions are off only in the steady-state row, and time increments are on only in
    // the transient one. The plan view command depends on the view: it is on in the consolidation
    // row because of kViewPlan.
    const Case cases[] = {
        {kAnalysisSteadyState, kViewTwoDimensional, false, false, false},
        {kAnalysisTransient, kViewAxisymmetric, true, true, false},
        {kAnalysisConsolidation, kViewPlan, true, false, true},
        {kAnalysisDensityDependent, kViewTwoDimensional, true, false, false},
    };
    for (const Case& c : cases) {
        g_analysisKind = c.kind;
        g_analysisView = c.view;
        EXPECT_EQ(StateOf(161).enabled, c.boundaryFunctions) << c.kind;
        EXPECT_EQ(StateOf(163).enabled, c.boundaryFunctions) << c.kind;
        EXPECT_EQ(OnUpdateTimeIncrements(), c.timeIncrements) << c.kind;
        EXPECT_EQ(OnUpdateGeneratePlanView(), c.planView) << c.view;
    }
}

TEST_F(SeepageCommandState, ModifyPicturesWaitsForAPictureBesideTheDrawingsMarker) {
    // SetUp does not touch the picture list, so this test empties it at both ends.
    g_pictures.clear();
    EXPECT_FALSE(StateOf(40032).enabled);
    ASSERT_EQ(StartPictureList(), 1);
    EXPECT_FALSE(StateOf(40032).enabled);  // the marker alone
    PictureObject picture;
    picture.kind = kPictureBitmap;
    picture.fileName = "/pictures/site.bmp";
    ASSERT_EQ(LinkPictureAtBack(picture), 1);
    EXPECT_TRUE(StateOf(40032).enabled);
    g_pictures.clear();
}

TEST_F(SeepageCommandState, AnActiveToolChecksItsItemAndGreysTheTogglesOfItsObjects) {
    g_currentMode = 1;  // Draw Nodes
    EXPECT_TRUE(StateOf(172).checked);
    EXPECT_FALSE(StateOf(173).checked);
    // The toggle cannot be used while its objects are being drawn, but its check mark still shows
    // the flag, which the tool does not change.
    const State nodes = StateOf(269);
    EXPECT_FALSE(nodes.enabled);
    EXPECT_TRUE(nodes.checked);
    EXPECT_TRUE(StateOf(270).enabled);  // node numbers can still be switched
}

TEST_F(SeepageCommandState, ATransientToolKeepsTheInterruptedToolsState) {
    // The tool has to be running before the zoom is entered, so that there is one to interrupt.
    // Command 183 then stays checked and toggle 276 stays disabled, although zooming is now the
    // active mode.
    g_currentMode = 105;  // Sketch Lines
    EnterTransientMode(kModeZoomIn);
    EXPECT_TRUE(StateOf(183).checked);
    EXPECT_FALSE(StateOf(276).enabled);
}

TEST_F(SeepageCommandState, TogglesShowTheirFlags) {
    // One flag is cleared after the reset. Its own toggle loses the check mark but stays usable,
    // and the neighbouring toggle 281 is not affected.
    g_viewFlags[kViewPictures] = 0;
    EXPECT_FALSE(StateOf(282).checked);
    EXPECT_TRUE(StateOf(282).enabled);
    EXPECT_TRUE(StateOf(281).checked);
}

TEST_F(SeepageCommandState, EveryCommandFollowsItsOwnRuleWhileAToolRuns) {
    g_analysisKind = kAnalysisTransient;
    g_currentMode = 3;  // as if the boundary tool ran
    // The starting values are the opposite of what command 172 must report, so the checks below
    // show that both are really written.
    bool enabled = false, checked = true;
    // Tools/CONTOUR starts the CONTOUR program in every analysis; the frame rules on it.
    EXPECT_FALSE(GetSeepageCommandState(251, enabled, checked));
    EXPECT_TRUE(GetSeepageCommandState(172, enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(GetSeepageCommandState(175, enabled, checked));
    EXPECT_TRUE(checked) << "the boundary tool is built and running";
}

TEST_F(SeepageCommandState, CommandsOfTheFrameAreLeftToTheFrame) {
    bool enabled = false, checked = false;
    // Only the return value counts here: false tells the caller that the frame decides about the
    // command.
    for (int command : {259, 261, 262, 264, 280, 600, 57665}) {
        EXPECT_FALSE(GetSeepageCommandState(command, enabled, checked)) << command;
    }
}

}  // namespace
