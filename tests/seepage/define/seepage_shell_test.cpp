/*
 * Checks three lookups of the seepage shell: the analysis view to its pane text, an id to its help
 * topics, and a tool command to its mode number. An id without a help topic gives 40000 and a
 * command that starts no tool gives 0. Only the pane text depends on shared state, namely
 * g_analysisView and the active string table.
 */
#include <gtest/gtest.h>

#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/seepage_define_shell.h"
#include "seepage/define/seepage_modes.h"

using namespace vh::seepage;
using namespace vh::definecore;

extern const vh::StringTable g_wendal1StringTable;

namespace {

TEST(SeepageShell, AnalysisPaneNamesTheView) {
    vh::SetActiveStringTable(&g_wendal1StringTable);
    SeepageDefineShellTraits traits;
    struct Case {
        int view;
        const char* text;
    };
    const Case cases[] = {{kViewTwoDimensional, "2-Dimensional"},
                          {kViewAxisymmetric, "Axisymmetric"},
                          {kViewPlan, "Plan View"},
                          {366, ""}};
    for (const Case& c : cases) {
        g_analysisView = c.view;
        EXPECT_EQ(traits.GetAnalysisPaneText(), c.text) << c.view;
    }
    // The view is global, so it is put back for whatever runs next in the same process.
    g_analysisView = kViewTwoDimensional;
}

TEST(SeepageShell, HelpTopicsOfCommandsDialogsAndBars) {
    SeepageDefineShellTraits traits;
    struct Case {
        int id;
        int command;
        int dialog;
        int toolBar;
    };
    // Each id is put to all three lookups, because one number can have a different topic in each.
    // Id 172 gives 11601 as a command, 12200 on a tool bar and no topic as a dialog; 1186 has none
    // anywhere.
    const Case cases[] = {
        {105, 11106, 40000, 40000},  {102, 11102, 40000, 12100},    {57618, 11100, 40000, 40000},
        {3100, 40000, 11101, 40000}, {11507, 40000, 142579, 40000}, {1180, 40000, 40000, 11601},
        {1477, 40000, 40000, 11803}, {270, 40000, 40000, 12300},    {40010, 142478, 40000, 142478},
        {172, 11601, 40000, 12200},  {3017, 40000, 40000, 12500},   {1186, 40000, 40000, 40000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(traits.GetCommandHelpContext(c.id), c.command) << c.id;
        EXPECT_EQ(traits.GetDialogHelpContext(c.id), c.dialog) << c.id;
        EXPECT_EQ(traits.GetToolBarHelpContext(c.id), c.toolBar) << c.id;
    }
}

TEST(SeepageShell, ToolCommandsChooseTheirModes) {
    // Pairs of command and mode. The mode is the number held in g_currentMode while the tool runs,
    // for example 1 for command 172 and 105 for 183.
    const int pairs[][2] = {{172, 1},   {210, 2},   {175, 3},   {176, 4},     {181, 5},
                            {186, 6},   {178, 7},   {148, 8},   {149, 9},     {40013, 11},
                            {114, 12},  {185, 30},  {173, 101}, {174, 102},   {177, 104},
                            {183, 105}, {182, 106}, {184, 107}, {40003, 109}, {40032, 110}};
    for (const auto& p : pairs) EXPECT_EQ(SeepageModeOfCommand(p[0]), p[1]) << p[0];
    EXPECT_EQ(SeepageModeOfCommand(259), 0);
    EXPECT_EQ(SeepageModeOfCommand(144), 0);
}

}  // namespace
