/*
 * Checks how the view switches between tools and how the mouse, keyboard and focus end them. A
 * normal tool is started by ChooseToolMode; a transient one such as Zoom In is laid over it by
 * ChooseTransientMode, which remembers the interrupted tool and brings it back at the end. The
 * tests send window messages to the view and then read the shared globals for the mode, cursor,
 * capture, zoom and pointer. Further tests cover node drawing with grid snap, the notice to an
 * open tool dialog and the coordinate text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/draw_nodes_tool.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/frame_commands.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "tests/definecore/app/view_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

constexpr int kPolylineTestMode = 105;

class ViewModes : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        RegisterDrawNodesTool(kModeDrawNodes, 1180);
        // A bare tool that only counts: clicks rises with each button press it receives and ends
        // with each call of its end handler, so a test can tell that the tool itself was told, not
        // just that the mode changed.
        ModeTool polyline;
        polyline.promptId = 1220;
        polyline.buttonDown = [this](unsigned) { ++clicks; };
        polyline.end = [this] {
            ++ends;
            return false;
        };
        RegisterModeTool(kPolylineTestMode, polyline);
    }
    int clicks = 0;
    int ends = 0;
};

TEST_F(ViewModes, ChoosingTheActiveToolAgainEndsItWithTheArrow) {
    EXPECT_TRUE(ChooseToolMode(kModeDrawNodes));
    EXPECT_EQ(g_currentMode, kModeDrawNodes);
    EXPECT_EQ(g_viewCursor, IDC_CROSS);
    EXPECT_EQ(GetModePromptId(), 1180);
    // The result tells whether the tool is now running: true when it starts, false when the second
    // choice switches it off. Without a tool the prompt id is -1.
    EXPECT_FALSE(ChooseToolMode(kModeDrawNodes));
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_viewCursor, IDC_ARROW);
    EXPECT_EQ(GetModePromptId(), -1);
}

TEST_F(ViewModes, ATransientToolReturnsToTheToolItInterrupted) {
    struct Case {
        int first;          // the tool running before Zoom In (0: none)
        int afterZoomMode;  // the mode after Zoom In ends by a right click
        int afterZoomCursor;
    };
    const Case cases[] = {
        {kModeDrawNodes, kModeDrawNodes, IDC_CROSS},
        {kModeNone, kModeNone, IDC_ARROW},
        // Zoom In on top of Copy Selection saves nothing more: what Copy Selection interrupted returns.
        {kModeCopySelection, kModeNone, IDC_ARROW},
    };
    for (const Case& c : cases) {
        // Clears the mode and any saved tool, so that one case cannot hand its interrupted tool to
        // the next.
        ResetViewModeState();
        // Copy Selection is itself a transient mode and has to be started as one. For kModeNone
        // nothing is chosen, and Zoom In starts from the arrow.
        if (c.first == kModeCopySelection) {
            ChooseTransientMode(kModeCopySelection);
        } else if (c.first != kModeNone) {
            ChooseToolMode(c.first);
        }
        ChooseTransientMode(kModeZoomIn);
        EXPECT_EQ(g_currentMode, kModeZoomIn);
        EXPECT_EQ(g_viewCursor, kCursorZoomIn);
        // An interrupted tool still counts as active while Zoom In runs, and so does kModeNone
        // when there was no tool. An interrupted Copy Selection does not, because it will not come
        // back.
        EXPECT_EQ(IsModeActive(c.first), c.first != kModeCopySelection) << c.first;
        RightClick();
        EXPECT_EQ(g_currentMode, c.afterZoomMode) << c.first;
        EXPECT_EQ(g_viewCursor, c.afterZoomCursor) << c.first;
        // Once the tool is restored nothing may stay saved, or a later transient mode would return
        // to a stale tool.
        EXPECT_EQ(g_modeSaved, 0);
    }
}

TEST_F(ViewModes, ChoosingZoomInAgainEndsItAndRestoresTheTool) {
    ChooseToolMode(kModeDrawNodes);
    ChooseTransientMode(kModeZoomIn);
    ChooseTransientMode(kModeZoomIn);
    EXPECT_EQ(g_currentMode, kModeDrawNodes);
    EXPECT_EQ(g_viewCursor, IDC_CROSS);
}

TEST_F(ViewModes, ZoomInDragZoomsOnTheRectangleAndEnds) {
    const float zoomBefore = g_zoom;
    ChooseToolMode(kModeDrawNodes);
    ChooseTransientMode(kModeZoomIn);
    Drag(200, 150, 400, 300);
    // The rectangle is 200 by 150 pixels, a small part of the window, so fitting it to the window
    // must more than triple the zoom.
    EXPECT_GT(g_zoom, zoomBefore * 3.0f);
    EXPECT_EQ(g_currentMode, kModeDrawNodes);  // back to the interrupted tool
    EXPECT_EQ(vh::GetCapture(), nullptr);
    EXPECT_EQ(g_mouseCaptured, 0);
}

TEST_F(ViewModes, ARectangleWithoutWidthOrHeightKeepsTheMode) {
    // The drag starts at (200, 150): the first end point has the same x and so no width, the
    // second the same y and so no height. Neither can give a zoom factor, so the zoom stays and
    // the user can try again.
    for (const vh::Point end : {vh::Point{200, 300}, vh::Point{350, 150}}) {
        ResetViewModeState();
        const float zoomBefore = g_zoom;
        ChooseTransientMode(kModeZoomIn);
        Drag(200, 150, end.x, end.y);
        EXPECT_EQ(g_currentMode, kModeZoomIn);
        EXPECT_EQ(g_zoom, zoomBefore);
    }
}

TEST_F(ViewModes, PolylineToolsKeepTheCaptureBetweenClicksAndARightClickEndsThem) {
    ChooseToolMode(kPolylineTestMode);
    Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 100, 100);
    // The capture outlives the button release here, because the line continues to the next click.
    // It is only given up when the tool ends.
    EXPECT_EQ(vh::GetCapture(), g_viewWindow);
    Mouse(WM_LBUTTONDOWN, 150, 120, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 150, 120);
    EXPECT_EQ(clicks, 2);
    RightClick();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(vh::GetCapture(), nullptr);
}

TEST_F(ViewModes, EscapeEndsTheTool) {
    ChooseToolMode(kPolylineTestMode);
    // Escape goes through the tool's own end handler, just as the right click does.
    vh::SendMessage(g_viewWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(ends, 1);
}

TEST_F(ViewModes, LosingTheFocusToAnotherProgramWhileDraggingEndsTheTool) {
    vh::SetFocus(g_viewWindow);
    ChooseTransientMode(kModeZoomIn);
    Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    // Checked first, because the test is about losing the focus during a drag; without the capture
    // there would be no drag to break off.
    ASSERT_EQ(g_mouseCaptured, 1);
    // No focus window at all stands for the focus having gone to another program.
    vh::SetFocus(nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_mouseCaptured, 0);
}

TEST_F(ViewModes, FocusMovingInsideTheProgramKeepsTheTool) {
    // The window is a child of the frame, so the focus stays inside the program and the running
    // drag must survive.
    vh::Window* other = vh::CreateWindow(3, g_frameWindow, vh::DefWindowProc, vh::Rect{0, 0, 10, 10});
    vh::SetFocus(g_viewWindow);
    ChooseTransientMode(kModeZoomIn);
    Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    vh::SetFocus(other);
    EXPECT_EQ(g_currentMode, kModeZoomIn);
}

TEST_F(ViewModes, DrawNodesAddsANodeAtTheSnappedPoint) {
    // With a spacing of 1 both ways the snapped points are whole numbers, which is why the checks
    // below can compare with std::round.
    g_gridSpacing[0] = g_gridSpacing[1] = 1;
    g_gridSnap = 1;
    ChooseToolMode(kModeDrawNodes);
    Mouse(WM_MOUSEMOVE, 203, 305);
    Mouse(WM_LBUTTONDOWN, 203, 305, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 203, 305);
    ASSERT_EQ(g_nodes.Count(), 1);
    const NodeRecord& node = g_nodes.Slot(1);
    EXPECT_EQ(node.x, std::round(node.x));
    EXPECT_EQ(node.y, std::round(node.y));
    // The nearest grid point is at most half a step from the pointer; the small extra allows for
    // rounding.
    EXPECT_NEAR(node.x, g_pointerWorldRaw[0], 0.5 + 1e-6);
    EXPECT_EQ(g_modified, 1);
    // The tool stays on after a node, so several can be placed in a row.
    EXPECT_EQ(g_currentMode, kModeDrawNodes);
}

TEST_F(ViewModes, PointerMovesKeepTheRawAndTheSnappedPoint) {
    g_gridSpacing[0] = g_gridSpacing[1] = 1;
    Mouse(WM_MOUSEMOVE, 203, 305);
    const double rawX = g_pointerWorldRaw[0];
    // With snap off the two positions are the same.
    EXPECT_EQ(g_pointerWorld[0], rawX);
    g_gridSnap = 1;
    // The same pixel again, now with snap on: the raw position must not change, only the snapped
    // one.
    Mouse(WM_MOUSEMOVE, 203, 305);
    EXPECT_EQ(g_pointerWorldRaw[0], rawX);
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(g_pointerWorld[axis], std::round(g_pointerWorld[axis]));
        EXPECT_LE(std::abs(g_pointerWorld[axis] - g_pointerWorldRaw[axis]), 1.0);
    }
}

TEST_F(ViewModes, AViewToggleTellsTheOpenToolDialog) {
    std::vector<std::pair<vh::WPARAM, vh::LPARAM>> commands;
    // A plain window takes the place of the tool dialog. It notes each WM_COMMAND and passes
    // everything on to the default procedure.
    g_modelessDialog = vh::CreateWindow(
        7, nullptr,
        [&](vh::Window& w, unsigned message, vh::WPARAM wp, vh::LPARAM lp) -> vh::LRESULT {
            if (message == WM_COMMAND) commands.emplace_back(wp, lp);
            return vh::DefWindowProc(w, message, wp, lp);
        },
        vh::Rect{0, 0, 10, 10});
    NotifyViewToggle(269);
    // Pending messages are delivered before the check, so a notice that was posted rather than
    // sent is seen too.
    vh::PumpPendingMessages();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, static_cast<vh::WPARAM>(kViewToggleNotification));
    EXPECT_EQ(commands[0].second, 269);
}

TEST(CoordinateReadOut, ShowsSignificantDigitsAndTheUnitMark) {
    struct Case {
        double value;
        int units;
        const char* text;
    };
    const Case cases[] = {
        {12.5, kUnitsMetres, "X:  12.500m"},      {-3.25, kUnitsCentimetres, "X: -3.2500cm"},
        {2.5, kUnitsMillimetres, "X:  2.5000mm"}, {100, kUnitsFeet, "X:  100.00'"},
        {7, kUnitsInches, "X:  7.0000\""},        {7, 9, "X:  7.0000"},
    };
    // Five significant digits are asked for, so 12.5 gives 12.500 and 100 gives 100.00. A positive
    // number has a blank where the minus would stand, hence the two blanks after the colon. Unit 9
    // has no mark, so the number stands alone.
    for (const Case& c : cases) EXPECT_EQ(CoordinateText("X: ", c.value, 5, c.units), c.text) << c.value;
}

}  // namespace
