// Wendal CONTOUR's shell on the headless interface: its frame with bars, status panes and an empty view,
// its command states with no problem open, the zoom and selection tools on its view, and the Grid
// dialog's notice.
#include <gtest/gtest.h>

#include <string>

#include "contourcore/extents/result_extents.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_program.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/app/view_window.h"
#include "framework/core/data_file_path.h"
#include "framework/metafile/drawing_export.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/palette/palette.h"
#include "framework/pictures/picture_list.h"
#include "framework/printing/print_options.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/print_service.h"
#include "tests/programs/wendal3/wendal3_session.h"
#include "testsupport/metafile_frame.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

class Wendal3 : public Wendal3Session {
  protected:
    void Drag(int x1, int y1, int x2, int y2) {
        vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(x1, y1));
        vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(x1, y1));
        vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, MK_LBUTTON, vh::MAKELPARAM(x2, y2));
        vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(x2, y2));
        backend_->Settle();
    }
};

TEST_F(Wendal3, StartsWithItsFrameBarsAndPanesOnAnEmptyProblem) {
    Start("");
    ASSERT_NE(g_frameWindow, nullptr);
    EXPECT_EQ(g_frameWindow->Text(), "Wendal CONTOUR - (untitled)");
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->toolBars.size(), 5u);  // standard, grid, zoom, view preferences, mode
    EXPECT_EQ(Pane(kPaneMessage), "For Help, press F1");
    EXPECT_EQ(Pane(kPaneAnalysis), "Step: (none)");
    EXPECT_EQ(Pane(kPaneX).substr(0, 3), "X: ");
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_TRUE(g_resultProblem.nodes.empty());
    EXPECT_EQ(g_currentMode, kModeNone);
    // The infinite-element flags start hidden; the other built-in flags are on.
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewInfiniteSymbols], 0);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodeNumbers], 0);
}

TEST_F(Wendal3, WithNoProblemOpenTheCommandsThatNeedOneAreDisabled) {
    Start("");
    struct Case {
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {kCmdResultNew, true},
        {kCmdResultHelpTopics, true},
        {kCmdAbout, true},
        {kCmdZoomDialog, true},
        {kCmdGridDialog, true},
        {kCmdResultRedraw, true},
        {kCmdPrint, true},
        {kCmdCopyAll, true},
        {kCmdResultZoomIn, true},
        {kCmdResultZoomPage, true},
        {kCmdSaveDefaultSettings, true},
        {285, true},  // View Material Colors
        {kCmdResultSave, false},
        {kCmdResultExport, false},
        {kCmdAxes, false},
        {kCmdTimeIncrements, false},
        {kCmdDrawContours, false},
        {kCmdGraph, false},
        {kCmdFlowPaths, false},
        {kCmdSketchLines, false},
        {kCmdModifyObjects, false},
        {kCmdResultPrintSelection, false},  // nothing drawn to print
        {kCmdResultZoomObjects, false},
    };
    for (const Case& c : cases) EXPECT_EQ(State(c.command).enabled, c.enabled) << c.command;
    // The toggles show their flags: nodes on, material colours off.
    EXPECT_EQ(State(280).check, 1);
    EXPECT_EQ(State(285).check, 0);
}

// The Mode bar begins with Default Mode and a separator: the button ends the tool under way and is
// checked while none is, or while a temporary tool runs over none.
TEST_F(Wendal3, DefaultModeEndsTheToolUnderWay) {
    Start("");
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    const vh::ToolBarResource* mode = nullptr;
    for (const vh::ToolBarResource* bar : bars->toolBars)
        if (bar->id == 600) mode = bar;
    ASSERT_NE(mode, nullptr);
    ASSERT_GE(mode->buttons.size(), 3u);
    EXPECT_EQ(mode->buttons[0], kCmdResultDefaultMode);
    EXPECT_EQ(mode->buttons[1], 0);

    auto defaultModeChecked = [this] {
        RunIdleUpdates();
        return State(kCmdResultDefaultMode).check;
    };
    g_resultProblem.nodes = {ResultNode{1, 0, 0}, ResultNode{2, 5, 5}};
    EXPECT_EQ(defaultModeChecked(), 1);
    RouteFrameCommand(kCmdResultZoomIn);
    EXPECT_EQ(defaultModeChecked(), 1);  // a temporary tool over none
    RouteFrameCommand(kCmdResultDefaultMode);
    EXPECT_EQ(g_currentMode, kModeNone);
    RouteFrameCommand(kCmdFlowPaths);
    ASSERT_EQ(g_currentMode, kModeFlowPaths);
    EXPECT_EQ(defaultModeChecked(), 0);
    RouteFrameCommand(kCmdResultDefaultMode);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(defaultModeChecked(), 1);
}

TEST_F(Wendal3, ZoomInTakesTheDraggedRectangleAndAClickOnlyErasesTheBand) {
    Start("");
    const float before = g_zoom;
    RouteFrameCommand(kCmdResultZoomIn);
    EXPECT_EQ(g_currentMode, kModeZoomIn);
    Drag(200, 200, 200, 260);  // no width: nothing to zoom to
    EXPECT_FLOAT_EQ(g_zoom, before);
    EXPECT_EQ(g_currentMode, kModeZoomIn);
    Drag(200, 200, 300, 280);
    EXPECT_GT(g_zoom, before);
    EXPECT_EQ(g_currentMode, kModeNone);
    RouteFrameCommand(kCmdResultZoomPage);
    RouteFrameCommand(kCmdResultZoomOut);
    EXPECT_EQ(g_currentMode, kModeNone);
}

TEST_F(Wendal3, PrintSelectionPrintsTheDraggedArea) {
    // Dragged up and to the right across a mesh, then the Print dialog's OK.
    Start("command 256\nmouse move 1 1\nmouse press 1 1\nmouse move 4 3\nmouse release 4 3\nclick 1\n");
    g_resultProblem.nodes = {ResultNode{1, 0, 0}, ResultNode{2, 5, 5}};
    vh::ClearRecordedPrintJobs();
    ASSERT_TRUE(Step());
    EXPECT_EQ(g_currentMode, kModePrintSelection);
    RunAll();
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u) << log_.str();
    EXPECT_TRUE(vh::RecordedPrintJobs()[0].completed);
    EXPECT_EQ(vh::RecordedPrintJobs()[0].settings.document, "Wendal CONTOUR");
    EXPECT_EQ(g_printOptions.areaChoice, kPrintAreaCustom);
    // The press is the lower-left corner, the release the upper-right, within a pixel's width.
    EXPECT_NEAR(g_printArea[0], 1, 0.02);
    EXPECT_NEAR(g_printArea[1], 1, 0.02);
    EXPECT_NEAR(g_printArea[2], 4, 0.02);
    EXPECT_NEAR(g_printArea[3], 3, 0.02);
    EXPECT_EQ(g_currentMode, kModeNone);
}

// Copy Selection puts the dragged area on the clipboard, and File / Export with Select Area writes it to
// the file chosen: each picture is framed to the rectangle, three units wide by two high.
TEST_F(Wendal3, CopySelectionAndExportOfASelectedAreaTakeTheDraggedArea) {
    const std::string drag = "mouse move 1 1\nmouse press 1 1\nmouse move 4 3\nmouse release 4 3\n";
    const std::string exported = folder_ + "/area.emf";
    Start("command 254\n" + drag + "command 103\nfile " + exported + "\n" + drag);
    g_resultProblem.nodes = {ResultNode{1, 0, 0}, ResultNode{2, 5, 5}};
    SetDataFilePath(folder_ + "/dam.wnd");  // Export needs a problem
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

TEST_F(Wendal3, ZoomObjectsTakesInTheSketchObjectsPicturesAndAxesTheViewShows) {
    Start("");
    g_resultProblem.nodes = {ResultNode{1, 0, 0}, ResultNode{2, 5, 5}};
    g_sketchLines.Append(SketchLine{1, -3, 1, 2, 9});
    PictureObject picture;
    picture.kind = kPictureBitmap;
    picture.x1 = 4;
    picture.y1 = -2;
    picture.x2 = 12;
    picture.y2 = 3;
    g_pictures.push_back(picture);
    struct Case {
        const char* shown;
        ResultViewFlag hidden;  // the flag taken away; nodes come back for every case
        float box[4];
    };
    const Case cases[] = {
        {"mesh, sketch and pictures", kResultViewAxes, {-3, -2, 12, 9}},
        {"no sketch objects", kResultViewSketchObjects, {0, -2, 12, 5}},
        {"no pictures", kResultViewPictures, {-3, 0, 5, 9}},
    };
    for (const Case& c : cases) {
        g_resultSettings.viewFlags[c.hidden] = 0;
        float out[4];
        ASSERT_EQ(GetObjectsExtents(out), 1) << c.shown;
        // The box is widened by a margin of 20 logical units on every side.
        const float mx = out[0] - c.box[0];
        EXPECT_LT(mx, 0) << c.shown;
        EXPECT_NEAR(out[2] - c.box[2], -mx, 1e-4) << c.shown;
        const float my = out[1] - c.box[1];
        EXPECT_NEAR(out[3] - c.box[3], -my, 1e-4) << c.shown;
        g_resultSettings.viewFlags[c.hidden] = 1;
    }
    // With the mesh hidden the sketch alone keeps Zoom Objects at work.
    g_resultProblem.nodes.clear();
    g_pictures.pop_back();
    EXPECT_TRUE(AnyVisibleResultObjects());
    RunIdleUpdates();
    EXPECT_TRUE(State(kCmdResultZoomObjects).enabled);
    g_resultSettings.viewFlags[kResultViewSketchObjects] = 0;
    EXPECT_FALSE(AnyVisibleResultObjects());
}

TEST_F(Wendal3, TheDrawingsPensAndBrushesLiveUntilTheViewEnds) {
    Start("");
    // What every drawing selects: the drawing colours' brushes, the default material colours' brushes,
    // solid, dotted and dashed one-pixel pens.
    ASSERT_TRUE(g_drawingObjects.created);
    struct PenCase {
        int index;
        int style;
        vh::ColorRef colour;
    };
    const PenCase pens[] = {{0, PS_SOLID, 0x02000000}, {3, PS_SOLID, 0x02FF0000}, {6, PS_DOT, 0x02007F00},
                            {8, PS_DASH, 0x02FF0000},  {9, PS_DOT, 0x020000FF},   {11, PS_DASH, 0x02000000}};
    for (const PenCase& c : pens) {
        const vh::Pen& pen = g_drawingObjects.pens[c.index];
        EXPECT_EQ(pen.style, c.style) << c.index;
        EXPECT_EQ(pen.color, c.colour) << c.index;
        EXPECT_EQ(pen.width, 1) << c.index;
    }
    EXPECT_EQ(g_drawingObjects.fixedBrushes[1].color, 0x02FFFFFFu);
    EXPECT_EQ(g_drawingObjects.materialBrushes[2].color, 0x0280FF80u);

    g_resultProblem.nodes = {ResultNode{1, 0, 0}};
    g_sketchLines.Append(SketchLine{1, 0, 0, 1, 1});
    DrawingViewProc(*g_viewWindow, WM_DESTROY, 0, 0);
    EXPECT_FALSE(g_drawingObjects.created);
    EXPECT_EQ(g_drawingObjects.pens[0], vh::Pen{});
    EXPECT_EQ(g_drawingObjects.fixedBrushes[1], vh::Brush{});
    EXPECT_TRUE(g_resultProblem.nodes.empty());
    EXPECT_EQ(g_sketchLines.Count(), 0);
}

TEST_F(Wendal3, TheGridDialogChangesTheGridWithoutReloadingTheProblem) {
    Start("set 254 2\ncheck 340 1\nclick 1\n");
    SetDataFilePath(folder_ + "/dam.wnd");
    g_resultProblem.steps.push_back({folder_ + "/dam.h00", 0, kStepSteadyState});
    RouteFrameCommand(kCmdGridDialog);
    RunAll();
    EXPECT_EQ(g_gridShown, 1);
    EXPECT_FLOAT_EQ(g_gridSpacing[0], 2);
    EXPECT_EQ(g_dataFilePath, folder_ + "/dam.wnd");
    EXPECT_EQ(g_resultProblem.steps.size(), 1u);
}

}  // namespace
