// What the seepage CONTOUR program sets differently in the shared CONTOUR shell: its View Preferences
// numbering and its help topics.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "contourcore/problem/result_settings.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/mode_state.h"
#include "platform/base/string_table.h"
#include "seepage/contour/seepage_contour_traits.h"

// Checks the seepage product traits by sending them command numbers directly, with no window or
// program run. The fixture installs the string table, the traits and a service that records
// view-toggle notices, then resets the view mode and the problem. The tests press buttons through
// RouteViewCommand and judge the outcome by the shared flags in g_resultSettings, the recorded
// notices and GetCommandState. The help tests only look numbers up. All of this state is global,
// so each test depends on SetUp and TearDown around it.
extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;

namespace {

// Command numbers in the order the shell was notified of them; a repeated notice would show as a
// second entry.
std::vector<int> g_notified;

class SeepageContourShell : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        SetResultProductTraits(&traits_);
        ResultShellServices services;
        services.notifyViewToggle = [](int id) { g_notified.push_back(id); };
        SetResultShellServices(services);
        vh::framework::ResetViewModeState();
        ResetResultProblem(0, 0);
        // Comes last, so that a notice raised during the resets is not counted as the test's own.
        g_notified.clear();
    }
    void TearDown() override {
        SetResultShellServices({});
        // The global pointer must be cleared here, because traits_ is a member and dies with the
        // fixture.
        SetResultProductTraits(nullptr);
        vh::SetActiveStringTable(nullptr);
    }
    vh::seepage::SeepageContourTraits traits_;
};

TEST_F(SeepageContourShell, EveryButtonOfTheViewPreferencesBarTogglesTheFlagItsToolTipNames) {
    struct Button {
        int id;
        ResultViewFlag flag;
    };
    const Button buttons[] = {
        {280, kResultViewNodes},
        {281, kResultViewNodeNumbers},
        {282, kResultViewElements},
        {283, kResultViewElementNumbers},
        {291, kResultViewBoundaryConditions},
        {284, kResultViewInfiniteSymbols},
        {285, kResultViewMaterialColours},
        {295, kResultViewContourShading},
        {294, kResultViewContourLines},
        {289, kResultViewFreezeThawLine},
        {296, kResultViewVectors},
        {293, kResultViewFlowPaths},
        {286, kResultViewFluxSections},
        {287, kResultViewSketchObjects},
        {288, kResultViewAxes},
        {297, kResultViewPictures},
    };
    // The table's 16 numbers are distinct, so equal sizes plus finding each one prove that the bar
    // holds exactly these, apart from the skipped 0 and 131.
    std::vector<int> onTheBar;
    for (int id : vh::seepage::kSeepageViewPreferencesBar)
        if (id != 0 && id != 131) onTheBar.push_back(id);
    ASSERT_EQ(onTheBar.size(), std::size(buttons));
    for (const Button& b : buttons) {
        EXPECT_NE(std::find(onTheBar.begin(), onTheBar.end(), b.id), onTheBar.end()) << b.id;
        const std::int32_t before = g_resultSettings.viewFlags[b.flag];
        ASSERT_TRUE(traits_.RouteViewCommand(b.id)) << b.id;
        EXPECT_NE(g_resultSettings.viewFlags[b.flag], before) << b.id;
        // A second press takes the toggle back before the next button, since one button can change
        // another's flag, as 285 does to 295.
        traits_.RouteViewCommand(b.id);
    }
}

TEST_F(SeepageContourShell, MaterialColoursAre285AndTurnTheShadingButton295Off) {
    g_resultSettings.viewFlags[kResultViewMaterialColours] = 0;
    g_resultSettings.viewFlags[kResultViewContourShading] = 1;
    ASSERT_TRUE(traits_.RouteViewCommand(285));
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewMaterialColours], 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewContourShading], 0);
    // The shading that is switched off is announced before the button that was pressed.
    EXPECT_EQ(g_notified, (std::vector<int>{295, 285}));
    // Starts as true, so the false expected for 295 has to come from the call.
    bool enabled = false, checked = true;
    ASSERT_TRUE(traits_.GetCommandState(295, enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    ASSERT_TRUE(traits_.GetCommandState(285, enabled, checked));
    EXPECT_TRUE(checked);
}

TEST_F(SeepageContourShell, TheWaterTableWithNoStepsLoadedOnlyRedraws) {
    ASSERT_TRUE(traits_.RouteViewCommand(289));
    // Button 289, the water table of the test's name, is kept under the freeze-thaw flag.
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewFreezeThawLine], 0);
    EXPECT_EQ(g_notified, std::vector<int>{289});
    bool enabled = false, checked = false;
    EXPECT_FALSE(traits_.GetCommandState(290, enabled, checked));  // no such command here
    EXPECT_FALSE(traits_.RouteViewCommand(292));                   // a tool tip only, no button
}

TEST_F(SeepageContourShell, HelpTopicsOfTheSeepageNumbering) {
    struct Case {
        int id;
        int context;
    };
    // Neighbouring numbers need not share a topic: 1476 and 1484 give 11803, but 1479 between them
    // gives 11114.
    const Case cases[] = {{2011, 32200}, {293, 32300},  {287, 32300},  {297, 32300},  {285, 32300},
                          {1476, 11803}, {1479, 11114}, {1484, 11803}, {2019, 32200}, {1183, 31506}};
    for (const Case& c : cases) EXPECT_EQ(traits_.GetToolBarHelpContext(c.id), c.context) << c.id;
    EXPECT_EQ(traits_.GetCommandHelpContext(156), 31505);
    EXPECT_EQ(traits_.GetDialogHelpContext(2038), 31401);
}

}  // namespace
