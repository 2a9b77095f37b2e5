#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/app/frame_commands.h"
#include "framework/app/help.h"
#include "framework/app/help_viewer.h"
#include "framework/app/mode_state.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_paint.h"
#include "framework/core/data_file_path.h"
#include "framework/metafile/drawing_export.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/clipboard.h"
#include "tests/programs/wendal1/wendal1_session.h"
#include "testsupport/metafile_frame.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

constexpr const char* kIdlePrompt = "For Help, press F1";
constexpr const char* kDrawNodesPrompt = "Draw Nodes:  Click to create a node at the specified coordinates";
constexpr const char* kZoomInPrompt = "Zoom In:  Drag a rectangle around the area to view";

using Wendal1 = Wendal1Session;

void ClickView(int x, int y) {
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(x, y));
    vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(x, y));
    vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(x, y));
}

TEST_F(Wendal1, StartsWithItsMenusBarsAndPanes) {
    Start("");
    ASSERT_NE(g_frameWindow, nullptr);
    EXPECT_EQ(g_frameWindow->Text(), "Wendal DEFINE - (untitled)");
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(bars->menu, nullptr);
    EXPECT_EQ(bars->menu->items.size(), 10u);
    std::vector<int> barIds;
    for (const vh::ToolBarResource* bar : bars->toolBars) barIds.push_back(bar->id);
    EXPECT_EQ(barIds, (std::vector<int>{603, 601, 602, 3043, 600}));
    EXPECT_EQ(bars->toolBars[4]->buttons.size(), 24u);
    EXPECT_EQ(bars->toolBars[3]->buttons.size(), 15u);
    // Standard with Grid and Zoom after it at the top, View Preferences at the right, Mode on a row of its
    // own at the top.
    EXPECT_EQ(bars->toolBarSide,
              (std::vector<vh::DockSide>{vh::DockSide::Top, vh::DockSide::Top, vh::DockSide::Top,
                                         vh::DockSide::Right, vh::DockSide::Top}));
    EXPECT_EQ(bars->toolBarNewRow, (std::vector<bool>{true, false, false, true, true}));
    ASSERT_NE(bars->statusBar, nullptr);
    EXPECT_EQ(bars->statusBar->panes.size(), 4u);

    EXPECT_EQ(Prompt(), kIdlePrompt);
    EXPECT_EQ(Pane(1), "2-Dimensional");
    EXPECT_EQ(Pane(2).rfind("X: ", 0), 0u);
    EXPECT_EQ(Pane(3).rfind("Y: ", 0), 0u);
    EXPECT_EQ(Pane(2).substr(Pane(2).size() - 1), "m");

    struct Case {
        int command;
        bool enabled;
        int check;
    };
    const Case cases[] = {
        {172, true, 0},    // Draw Nodes
        {175, false, 0},   // Draw Boundary Conditions: no nodes (and its tool is still to come)
        {104, true, 0},    // Save
        {280, true, 1},    // Default Mode: no tool active
        {269, true, 1},    // View Nodes
        {259, true, 0},    // Zoom In
        {260, false, 0},   // Zoom Objects: nothing to zoom on
        {600, true, 1},    // Mode bar shown
        {264, true, 0},    // New Problem
        {57664, true, 0},  // About
    };
    for (const Case& c : cases) {
        EXPECT_EQ(State(c.command).enabled, c.enabled) << c.command;
        EXPECT_EQ(State(c.command).check, c.check) << c.command;
    }
}

TEST_F(Wendal1, AScriptEntersAndEndsModesByCommand) {
    Start(
        "command 172\n"
        "command 259\n"
        "command 259\n"
        "command 280\n"
        "command 172\n"
        "command 172\n"
        "command 175\n");
    struct Expect {
        int mode;
        const char* prompt;
    };
    const Expect after[] = {
        {1, kDrawNodesPrompt},  // Draw Nodes
        {31, kZoomInPrompt},    // Zoom In on top of it
        {1, kDrawNodesPrompt},  // Zoom In again: the tool returns
        {0, kIdlePrompt},       // Default Mode
        {1, kDrawNodesPrompt},  // Draw Nodes
        {0, kIdlePrompt},       // Draw Nodes again ends it
        {0, kIdlePrompt},       // a disabled command does nothing
    };
    for (const Expect& e : after) {
        ASSERT_TRUE(Step());
        EXPECT_EQ(g_currentMode, e.mode);
        EXPECT_EQ(Prompt(), e.prompt);
    }
    EXPECT_EQ(State(172).check, 0);
    EXPECT_NE(log_.str().find("command 175: disabled"), std::string::npos);
}

TEST_F(Wendal1, ZoomCommandsChangeThePageMapping) {
    Start(
        "command 262\n"
        "command 259\n"
        "command 261\n");
    const float startZoom = g_zoom;
    const int startWidth = g_pageSizeLogical[0];
    Step();  // Zoom Page
    const float pageZoom = g_zoom;
    EXPECT_NE(pageZoom, startZoom);
    EXPECT_NEAR(g_pageSizeLogical[0], startWidth * pageZoom / startZoom, 2);

    Step();  // Zoom In, then a rectangle dragged in the view
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(300, 200));
    vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(300, 200));
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, MK_LBUTTON, vh::MAKELPARAM(500, 350));
    vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(500, 350));
    backend_->Settle();
    EXPECT_GT(g_zoom, pageZoom * 2);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(Prompt(), kIdlePrompt);

    Step();  // Zoom Out walks back to the page
    EXPECT_FLOAT_EQ(g_zoom, pageZoom);
}

// Copy Selection puts the dragged area of the dam on the clipboard, and File / Export with Select Area
// writes it to the file chosen: each picture is framed to the rectangle, three metres wide by two high.
TEST_F(Wendal1, CopySelectionAndExportOfASelectedAreaTakeTheDraggedArea) {
    const std::string drag = "mouse move 2 2\nmouse press 2 2\nmouse move 5 4\nmouse release 5 4\n";
    const std::string exported = folder_ + "/area.emf";
    Start("command 253\n" + drag + "command 113\nfile " + exported + "\n" + drag,
          VH_FIXTURES "/../../examples/seepage/dam.wnd");
    backend_->Settle();
    g_exportSettings.selectArea = 1;
    vh::ClearKeptClipboard();
    for (int step = 0; step < 5; ++step) ASSERT_TRUE(Step());
    ASSERT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Metafiles) << log_.str();
    EXPECT_NEAR(vh::test::MetafileAspect(vh::KeptClipboard().metafiles.enhanced), 1.5, 0.05);
    EXPECT_EQ(g_currentMode, kModeNone);

    RunAll();
    EXPECT_EQ(g_currentMode, kModeNone);
    const std::string file = vh::test::ReadWholeFile(exported);
    ResetExportSettings();
    ASSERT_GT(file.size(), 88u) << log_.str();
    EXPECT_NEAR(vh::test::MetafileAspect(file), 1.5, 0.05);
}

// A data file without its drawing file opens with the page and scale generated, and says so; one that
// cannot be read says only that, the drawing file's absence being no news then.
TEST_F(Wendal1, ADataFileThatCannotBeReadGetsOneMessage) {
    struct Case {
        const char* what;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"the dam", vh::test::ReadWholeFile(VH_FIXTURES "/../../examples/seepage/dam.wnd"),
         "Cannot read secondary file."},
        {"an empty file, named", "", "Cannot read file.  Line:\\n\\nproblem.wnd"},
        {"a slope data file", vh::test::ReadWholeFile(VH_FIXTURES "/../../examples/slope/homogeneous.brv"),
         "Cannot read file.  Line:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder_ + "/problem.wnd";
        vh::test::WriteWholeFile(path, c.content);
        Start("", path);
        std::vector<std::string> messages;
        std::istringstream lines(log_.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("message:", 0) == 0) messages.push_back(line);
        ASSERT_EQ(messages.size(), 1u) << log_.str();
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        FinishDefineProgram();
        running_ = false;
    }
}

TEST_F(Wendal1, TheZoomAndGridDialogsSetTheDrawing) {
    Start(
        "command 172\n"
        "command 142\n"
        "set 330 150\n"
        "click 1\n"
        "command 143\n"
        "set 254 2\n"
        "check 340 1\n"
        "click 1\n");
    Step();
    Step();  // the Zoom dialog ends the tool and runs its part of the script
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_FLOAT_EQ(g_zoom, 1.5f);
    Step();
    EXPECT_EQ(g_gridShown, 1);
    EXPECT_FLOAT_EQ(g_gridSpacing[0], 2.0f);
}

TEST_F(Wendal1, PlacementAndBarsWrittenAtExitAreReadAtTheNextStart) {
    Start("command 600\n");
    Step();  // hides the mode bar
    EXPECT_EQ(State(600).check, 0);
    g_frameWindow->Move(vh::Rect{100, 120, 900, 700});
    ASSERT_TRUE(Close());
    const std::string settings = Settings();
    EXPECT_NE(settings.find("WindowPos=0,1,-1,-1,-1,-1,100,120,900,700"), std::string::npos) << settings;

    Start("");
    EXPECT_EQ(vh::ScreenRect(g_frameWindow), (vh::Rect{100, 120, 900, 700}));
    EXPECT_FALSE(vh::IsToolBarVisible(g_frameWindow, 600));
    EXPECT_TRUE(vh::IsToolBarVisible(g_frameWindow, 603));
    EXPECT_EQ(g_viewWindow->WindowRect().Width(), 800);  // the view fills the frame (bars included)
}

TEST_F(Wendal1, ABrokenPlacementOpensAtTheDefaultPlaceWithoutTheSavedBars) {
    WriteSettings(
        "[General]\nWindowPos=0,1,-1,-1,-1,-1,100,120,900\n"
        "[General-Bars]\nBar600=0\n");
    Start("");
    EXPECT_NE(vh::ScreenRect(g_frameWindow), (vh::Rect{100, 120, 900, 700}));
    EXPECT_TRUE(vh::IsToolBarVisible(g_frameWindow, 600));
}

// The template list is written before the save question; the window's settings only by a close that
// goes ahead.
TEST_F(Wendal1, ACancelledCloseKeepsTheProgramAndWritesOnlyTheTemplateList) {
    Start(
        "command 172\n"
        "answer cancel\n"
        "answer yes\n"
        "answer no\n");
    Step();
    ClickView(400, 300);
    ASSERT_EQ(g_modified, 1);

    const std::string dam = folder_ + "/dam.wnd";
    RecentImportFiles().Add(dam);

    Step();
    EXPECT_FALSE(Close());  // Cancel
    EXPECT_NE(Settings().find("Import1=" + dam), std::string::npos) << Settings();
    EXPECT_EQ(Settings().find("[General"), std::string::npos) << Settings();
    EXPECT_NE(log_.str().find("Save current changes: (untitled)"), std::string::npos);

    Step();
    EXPECT_FALSE(Close());  // Yes cannot save yet: the program stays, the problem stays modified
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(Settings().find("[General"), std::string::npos) << Settings();

    Step();
    EXPECT_TRUE(Close());  // No
    EXPECT_NE(Settings().find("[Recent Import List]"), std::string::npos);
}

TEST_F(Wendal1, ACommandLinePathThatNamesNoFileIsReportedAndForgotten) {
    Start("", folder_ + "/\"no such dam\".wnd");
    EXPECT_NE(log_.str().find("File does not exist."), std::string::npos);
    EXPECT_EQ(g_dataFilePath, "");
    EXPECT_EQ(g_frameWindow->Text(), "Wendal DEFINE - (untitled)");
}

TEST_F(Wendal1, OpensTheCommandLineFileAndSavesItUnderANewNameThenReopensItFromTheRecentList) {
    const std::string original = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", original);
    const std::string saved = folder_ + "/saved.wnd";
    Start("command 105\nfile " + saved + "\ncommand 172\ncommand 57616\n", original);
    EXPECT_EQ(g_dataFilePath, original);
    EXPECT_EQ(g_nodes.Count(), 8);

    Step();  // Save As
    EXPECT_EQ(g_dataFilePath, saved);
    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(g_frameWindow->Text(), "Wendal DEFINE - saved.wnd");
    // Line for line the file read, but for the last-saved date and time the save stamped.
    auto lines = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    };
    std::vector<std::string> before = lines(original), after = lines(saved);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[5].size(), before[5].size());
    before.erase(before.begin() + 5, before.begin() + 7);
    after.erase(after.begin() + 5, after.begin() + 7);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/saved.wn2"));

    Step();  // Draw Nodes, then the most recent file again: its drawing file is read this time
    g_nodes.Slot(1).x = 99;
    g_modified = 0;
    Step();
    EXPECT_EQ(g_dataFilePath, saved);
    EXPECT_FLOAT_EQ(g_nodes.Slot(1).x, 0.0f);
    EXPECT_EQ(log_.str().find("Cannot read secondary file"), log_.str().rfind("Cannot read secondary file"));
}

// The view clamps a scroll position beyond the page as it paints, on the window it has; a save with
// nothing changed still writes the position the drawing file gave, and one the user scrolled to after.
TEST_F(Wendal1, SaveKeepsTheDrawingFilesScrollPositionUntilTheUserScrolls) {
    const std::string data = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", data);
    std::string drawing = vh::test::ReadWholeFile(VH_FIXTURES "/drawing/dam_v423.wn2");
    const std::string fixtureWindow = "WINDOW\r\n  120 -1830\r\n", window = "WINDOW\r\n    0  -800\r\n";
    ASSERT_NE(drawing.find(fixtureWindow), std::string::npos);
    drawing.replace(drawing.find(fixtureWindow), fixtureWindow.size(), window);
    vh::test::WriteWholeFile(folder_ + "/dam.wn2", drawing);
    Start("command 104\ncommand 104\n", data);
    const vh::Rect client = g_viewWindow->ClientRect();
    vh::RecordingDc dc(vh::DeviceInfo{client.Width(), client.Height(), 96, 96});
    PaintDrawingView(dc, client);
    ASSERT_NE(g_scrollPosition[1], -800);  // the page's top edge stands at the window's
    Step();
    EXPECT_NE(vh::test::ReadWholeFile(folder_ + "/dam.wn2").find(window), std::string::npos)
        << vh::test::ReadWholeFile(folder_ + "/dam.wn2");

    vh::SendMessage(g_viewWindow, WM_VSCROLL, SB_LINEUP, 0);
    const std::string scrolled =
        vh::Format("WINDOW\r\n%5d %5d\r\n", g_scrollPosition[0], g_scrollPosition[1]);
    ASSERT_NE(scrolled, window);
    Step();
    EXPECT_NE(vh::test::ReadWholeFile(folder_ + "/dam.wn2").find(scrolled), std::string::npos)
        << vh::test::ReadWholeFile(folder_ + "/dam.wn2");
}

TEST_F(Wendal1, AFailedSaveKeepsTheProgramAndItsQuestionAtExit) {
    const std::string data = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", data);
    Start("answer yes\n", data);
    Step();
    // A function number the data file cannot hold makes the save fail after its message.
    ScalarFields(g_nodes.Slot(1)).boundaryFunction = 150;
    g_modified = 1;
    EXPECT_FALSE(Close());
    EXPECT_EQ(g_modified, 1);
    EXPECT_NE(log_.str().find("Function numbers above 99 cannot be saved"), std::string::npos) << log_.str();
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/dam.wn2"));
    g_modified = 0;
    EXPECT_TRUE(Close());
}

TEST_F(Wendal1, TheCommandLinePathIsTakenWholeWithBlanksAndAnyLength) {
    const std::string dir = folder_ + "/" + std::string(240, 'd') + " with blanks";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/my dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", path);
    std::ofstream(folder_ + "/quit.script") << "wait idle\nquit\n";
    setenv("VARNHOLT_SCRIPT", (folder_ + "/quit.script").c_str(), 1);

    std::string argv1 = path;
    char program[] = "wendal1";
    char* argv[] = {program, argv1.data(), nullptr};
    EXPECT_EQ(RunDefineProgram(Program(), 2, argv), 0);
    // Read (a file that fails to read leaves a new untitled problem).
    EXPECT_EQ(g_dataFilePath, path);
    EXPECT_GT(path.size(), 260u);
    EXPECT_NE(Settings().find("File1=" + path), std::string::npos);
}

TEST_F(Wendal1, HelpShowsTheActiveToolsTopicOrTheContents) {
    std::vector<HelpRequest> requests;
    SetHelpViewer([&](const HelpRequest& r) {
        requests.push_back(r);
        return true;
    });
    Start(
        "command 57670\n"
        "command 172\n"
        "command 57670\n"
        "command 40012\n");
    while (Step()) {
    }
    SetHelpViewer(nullptr);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].command, kHelpFinder);
    EXPECT_EQ(requests[1].context, 11601);  // Draw Nodes
    EXPECT_EQ(requests[2].context, kUsingHelpContext);
}

TEST_F(Wendal1, TheToolbarsDialogAppliesEveryChangeAtOnce) {
    Start(
        "command 600\n"
        "command 40010\n"
        "select 2040 4\n"  // Mode, the fifth bar, shown again
        "check 2044 0\n"
        "check 2043 0\n"
        "click 2\n");
    Step();
    ASSERT_FALSE(vh::IsToolBarVisible(g_frameWindow, 600));
    Step();  // the dialog runs the rest of the script
    EXPECT_TRUE(vh::IsToolBarVisible(g_frameWindow, 600));
    EXPECT_EQ(Pane(1), "");
    ASSERT_TRUE(Close());
    EXPECT_NE(Settings().find("AnalysisPane=0"), std::string::npos);
    EXPECT_NE(Settings().find("ToolTips=0"), std::string::npos);

    Start("");
    EXPECT_EQ(Pane(1), "");
}

// A bar the user dragged to another side is there again at the next start.
TEST_F(Wendal1, ABarMovedToAnotherSideStaysThere) {
    Start("");
    vh::ToolBarMoved(g_frameWindow, 3043, vh::DockSide::Left);
    ASSERT_TRUE(Close());
    EXPECT_NE(Settings().find("Bar3043Side=2"), std::string::npos) << Settings();
    Start("");
    EXPECT_EQ(vh::ToolBarSide(g_frameWindow, 3043), vh::DockSide::Left);
    EXPECT_EQ(vh::ToolBarSide(g_frameWindow, 600), vh::DockSide::Top);
}

// Whether the product's help folder is there or not, the text without a page names what help was asked
// on: the dialog, the command, else the program.
TEST_F(Wendal1, TheHelpViewerNamesTheTopicWithoutAPage) {
    Start("click 1\n");
    const struct {
        int command;
        bool helpInstalled;
        const char* topic;
        const char* text;
    } cases[] = {
        {kHelpContext, true, "Grid", "No help page is installed for \"Grid\"."},
        {kHelpContext, false, "Grid", "No help page is installed for \"Grid\"."},
        {kHelpContext, false, "", "No help page is installed for \"Wendal DEFINE\"."},
        {kHelpFinder, false, "Help Topics", "No help page is installed for \"Help Topics\"."},
    };
    for (const auto& c : cases) {
        HelpRequest request;
        request.command = c.command;
        request.context = 11601;
        request.page = folder_ + "/11601.html";
        request.helpInstalled = c.helpInstalled;
        request.topic = c.topic;
        EXPECT_EQ(HelpPageText(request), c.text) << c.topic << " " << c.helpInstalled;
    }
    HelpRequest grid;
    grid.topic = "Grid";
    EXPECT_TRUE(ShowHelpInViewer(grid));  // the script's click closes it

    // The Help menu's commands name themselves as the menu shows them.
    std::vector<std::string> topics;
    SetHelpViewer([&topics](const HelpRequest& request) {
        topics.push_back(request.topic);
        return true;
    });
    for (const int command : {40011, 40012}) vh::SendMessage(g_frameWindow, WM_COMMAND, command);
    SetHelpViewer(nullptr);
    EXPECT_EQ(topics, (std::vector<std::string>{"Help Topics", "Using Help"}));
}

TEST_F(Wendal1, ViewTogglesRepaintAndFollowTheCoupling) {
    Start(
        "command 269\n"
        "command 270\n");
    Step();  // nodes off: node numbers go too
    EXPECT_EQ(State(269).check, 0);
    EXPECT_EQ(State(270).check, 0);
    Step();  // node numbers on: nodes come back
    EXPECT_EQ(State(269).check, 1);
    EXPECT_EQ(State(270).check, 1);
}

}  // namespace
