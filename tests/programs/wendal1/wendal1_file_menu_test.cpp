// The File menu of Wendal DEFINE driven as the user drives it: New from each of its sources, and the
// function import the function editor offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/function_import.h"
#include "definecore/opensave/new_problem_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/help_viewer.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/recent_file_menu.h"
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "seepage/define/problem/seepage_tables.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::framework;
using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using Wendal1 = Wendal1Session;

TEST_F(Wendal1, NewStartsFromTheUserDefaultsTheBuiltInSettingsOrATemplate) {
    WriteSettings(
        "[QVRSettings]\n"
        "Page Units=MM\n"
        "Page Size=+2.9700e+002 +2.1000e+002\n"
        "Engineering Units=FT\n");
    const std::string dam = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", dam);
    const std::string column = folder_ + "/column.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", column);
    Start(
        "command 101\ndblclick 3100 1\n"  // built-in settings, by a double click
        "command 101\nclick 1\n"          // the first row: the user's defaults
        "command 101\nclick 3\nfile " +
            dam +
            "\nclick 1\n"  // Template...: the new template is chosen
            "command 101\nclick 3\nfile " +
            column +
            "\nclick 2\n"                             // cancelled after Template...
            "command 101\nselect 3100 3\nclick 1\n",  // the older template, now second
        dam);
    EXPECT_EQ(g_dataFilePath, dam);
    SetAxisTitles("Distance", "Elevation");

    Step();
    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    EXPECT_DOUBLE_EQ(g_pageSize[0], 10.5);
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
    EXPECT_EQ(g_nodes.Count(), 0);
    EXPECT_EQ(g_dataFilePath, "");
    EXPECT_EQ(g_axisSettings.xTitle, "Distance");  // titles are no part of the settings a new problem resets

    Step();
    EXPECT_EQ(g_pageUnits, kPageUnitsMillimetres);
    EXPECT_DOUBLE_EQ(g_pageSize[1], 210);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);

    Step();
    EXPECT_EQ(g_nodes.Count(), 8);
    EXPECT_EQ(g_dataFilePath, "");  // a template gives an untitled problem
    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(g_frameWindow->Text(), "Wendal DEFINE - (untitled)");
    ASSERT_FALSE(RecentImportFiles().Entries().empty());
    EXPECT_EQ(RecentImportFiles().Entries().front(), dam);
    EXPECT_EQ(RecentDataFiles().Entries().front(), dam);

    Step();
    EXPECT_EQ(RecentImportFiles().Entries(), (std::vector<std::string>{column, dam}));
    EXPECT_EQ(g_nodes.Count(), 8);  // the problem stands as it was

    std::filesystem::remove(dam);
    Step();
    EXPECT_NE(log_.str().find("File does not exist.\\n" + dam), std::string::npos) << log_.str();
    EXPECT_EQ(RecentImportFiles().Entries(), (std::vector<std::string>{column}));

    EXPECT_TRUE(Close());
    EXPECT_NE(Settings().find("Import1=" + column), std::string::npos) << Settings();
}

void ClickView(int x, int y) {
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(x, y));
    vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(x, y));
    vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(x, y));
}

// Ctrl+S while Draw Multiple Elements holds clicked corners: the tool ends first, so neither its corner
// nodes nor its free slots reach the file, and the file opens again.
TEST_F(Wendal1, SaveInTheMiddleOfDrawMultipleElementsWritesOnlyTheProblem) {
    const std::string dam = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", dam);
    Start("command 174\ncommand 104\ncommand 57616\n", dam);
    ASSERT_EQ(g_nodes.Count(), 8);
    Step();
    ClickView(300, 200);
    ClickView(420, 210);
    ASSERT_EQ(g_nodes.Count(), 12);
    ASSERT_EQ(g_nodes.Slot(9).number, 9);  // a clicked corner
    Step();
    EXPECT_EQ(g_currentMode, 0);
    EXPECT_EQ(g_nodes.Count(), 8);
    Step();  // opened again from the recent files
    EXPECT_EQ(log_.str().find("Cannot read file"), std::string::npos) << log_.str();
    EXPECT_EQ(g_dataFilePath, dam);
    EXPECT_EQ(g_nodes.Count(), 8);
}

TEST(RecentFileNames, AreShownWithoutTheCurrentFolderAndLongPathsAreCutInTheMiddle) {
    struct Case {
        const char* path;
        const char* folder;
        const char* shown;
    };
    const std::string longName(70, 'n');
    const Case cases[] = {
        {"/data/dams/dam.wnd", "/data/dams", "dam.wnd"},
        {"/data/dams/old/dam.wnd", "/data/dams/", "old/dam.wnd"},
        {"/data/damsX/dam.wnd", "/data/dams", "/data/damsX/dam.wnd"},
        {"/home/engineer/projects/embankment/templates/2026/Standard embankment.wnd", "/tmp",
         "/home/.../embankment/templates/2026/Standard embankment.wnd"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentFileDisplayName(c.path, c.folder), c.shown) << c.path;
    EXPECT_EQ(RecentFileDisplayName("/data/" + longName, ""), longName);
}

TEST_F(Wendal1, TheFileMenuListsTheRecentFilesNumberedFromOne) {
    const std::string dam = folder_ + "/dam & dyke.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", dam);
    Start("command 57616\ncommand 105\nfile " + folder_ + "/copy.wnd\ncommand 57617\ncommand 57618\n");
    EXPECT_FALSE(State(57616).enabled);  // the placeholder, greyed
    EXPECT_TRUE(State(57616).shown);
    EXPECT_FALSE(State(57617).shown);

    RecentDataFiles().Add(dam);
    Step();
    EXPECT_EQ(g_dataFilePath, dam);
    EXPECT_EQ(State(57616).text, "&1 " + folder_ + "/dam && dyke.wnd");
    Step();
    EXPECT_EQ(State(57616).text, "&1 " + folder_ + "/copy.wnd");
    EXPECT_EQ(State(57617).text, "&2 " + folder_ + "/dam && dyke.wnd");
    EXPECT_TRUE(State(57617).enabled);
    EXPECT_FALSE(State(57618).shown);
    Step();
    EXPECT_EQ(g_dataFilePath, dam);
    Step();
    EXPECT_NE(log_.str().find("command 57618: disabled"), std::string::npos) << log_.str();
}

TEST_F(Wendal1, ImportFunctionsAppendsTheChosenFunctionsOfAKindUnderNewNumbers) {
    const std::string dam = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", dam);
    const std::string levee = std::string(VH_FIXTURES) + "/seepage/levee_v200.wnd";
    const std::string broken = folder_ + "/broken.wnd";
    std::ofstream(broken) << " BFUNCTION    300\n";
    std::vector<HelpRequest> help;
    SetHelpViewer([&](const HelpRequest& r) {
        help.push_back(r);
        return true;
    });
    Start("file " + dam +
              "\nselect 240 0\nselect 240 2\nhelp\nclick 1\n"  // two of three
              "file " +
              levee +
              "\nclick 520\nclick 2\n"  // All, then Cancel
              "file " +
              levee +
              "\nclick 591\nclick 1\n"  // None: nothing to import
              "file " +
              std::string(VH_FIXTURES) +
              "/seepage/import/pad.kld\n"  // no modifier functions
              "file " +
              broken +
              "\n"
              "file " +
              levee + "\nclick 520\nclick 1\n" +  // All of a version-2 file, into a table with no room
              "file " + levee + "\nclick 520\nclick 1\n",  // and into one with room for them
          dam);
    ProblemTable<FunctionRecord>& boundary = g_functionTables[kBoundaryFunction - 1];
    ASSERT_EQ(boundary.Count(), 3);
    g_modified = 0;

    Step();
    EXPECT_EQ(vh::definecore::ImportFunctions(g_viewWindow, kBoundaryFunction), 4);
    ASSERT_EQ(boundary.Count(), 5);
    EXPECT_EQ(boundary.Slot(4).description, "Pumping rate");
    EXPECT_EQ(boundary.Slot(5).description, "Rainfall");
    EXPECT_EQ(boundary.Slot(5).PointCount(), 2);
    EXPECT_EQ(g_modified, 1);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].context, 142580);  // the boundary functions' topic

    g_modified = 0;
    Step();
    EXPECT_EQ(vh::definecore::ImportFunctions(g_viewWindow, kBoundaryFunction), -1);
    EXPECT_EQ(boundary.Count(), 5);
    EXPECT_EQ(g_modified, 0);
    Step();
    EXPECT_EQ(vh::definecore::ImportFunctions(g_viewWindow, kBoundaryFunction), -1);
    EXPECT_EQ(boundary.Count(), 5);

    Step();
    EXPECT_EQ(vh::definecore::ImportFunctions(g_viewWindow, kModifierFunction), -1);
    EXPECT_NE(log_.str().find("No modifier functions contained in " + std::string(VH_FIXTURES)),
              std::string::npos)
        << log_.str();
    // A count no function table holds is refused at its line; nothing is offered.
    Step();
    EXPECT_EQ(vh::definecore::ImportFunctions(g_viewWindow, kBoundaryFunction), -1);
    EXPECT_NE(log_.str().find("Cannot read file.  Line:\\nBFUNCTION    300"), std::string::npos)
        << log_.str();
    EXPECT_EQ(boundary.Count(), 5);

    // A table of one kind holds 255 functions: an import that would pass them is refused whole.
    while (boundary.Count() < 254) boundary.Append(FunctionRecord{});
    Step();
    EXPECT_EQ(vh::definecore::ImportFunctions(g_viewWindow, kBoundaryFunction), -1);
    EXPECT_EQ(boundary.Count(), 254);
    EXPECT_NE(log_.str().find("Not enough memory available."), std::string::npos) << log_.str();
    boundary.Slots().pop_back();
    Step();
    EXPECT_EQ(vh::definecore::ImportFunctions(g_viewWindow, kBoundaryFunction), 254);
    ASSERT_EQ(boundary.Count(), 255);
    EXPECT_EQ(boundary.Slot(255).description, "");  // a file of version 2 has none
    EXPECT_EQ(boundary.Slot(255).boundaryType, 5);  // its type 3 with option 1
    SetHelpViewer(nullptr);
}

}  // namespace
