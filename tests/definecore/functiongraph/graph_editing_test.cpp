/*
 * Drives the graph with mouse, key and command messages and checks what reaches the host: points
 * added, dragged singly or as a group, moved by keys, clamped and deleted, with the selection
 * renumbered as the order changes. Each gesture goes from client pixels to page units to data
 * values, and the result comes back through the host's ReplacePoints or SelectPoints. Feedback
 * drawn between paints is read from drawnOutside. The fixture's host outlives each window, so
 * tests that open several reset its points and counters themselves.
 */
#include "definecore/functiongraph/graph_editing.h"

#include <cmath>
#include <limits>

#include "definecore/functiongraph/function_graph_window.h"
#include "definecore/functiongraph/graph_state.h"
#include "platform/ui/commands.h"
#include "platform/ui/window.h"
#include "tests/definecore/functiongraph/graph_test_support.h"
#include "testsupport/failing_allocation.h"

using namespace vh::definecore;
using graph_test::FunctionPoint;
using graph_test::GraphTest;

namespace {

// The graph of (0, 0), (5, 5) and (10, 10) on 384 pixels: both axes 0 to 10, and pixel (192, 192) is
// the point (5, 5), pixel (54, 330) the point (0, 0) as near as pixels go.
void ExpectPoints(const std::vector<FunctionPoint>& got, const std::vector<FunctionPoint>& want) {
    // A failed ASSERT leaves only this helper, which keeps the loop from reading past the shorter
    // list; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        // Only x and y are compared. The third member holds the slope of the fit, which changes
        // whenever a neighbour moves.
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4);
    }
}

TEST_F(GraphTest, AClickAddsAPointAsTheListWouldHoldItSortedIntoPlace) {
    Open();
    vh::InvokeCommand(vh::definecore::GraphWindow(), kCmdGraphAddPoint);
    Click(96, 288);  // page (254, 254): 1.52777... both ways, kept as "1.5278e+00"
    EXPECT_EQ(host.replacements, 1);
    ExpectPoints(host.points, {{0, 0, 0}, {1.5278f, 1.5278f, 0}, {5, 5, 0}, {10, 10, 0}});
    // Compared exactly, not nearly: the stored value must be the five-digit number itself and not
    // 1.52777 from the mouse position.
    EXPECT_EQ(host.points[1].x, 1.5278f);
    EXPECT_TRUE(host.selection.empty());

    // Two quick clicks are two points, the second a display's double click.
    Click(230, 192);
    // Windows sends this message in place of the second button-down, so a graph that handled only
    // WM_LBUTTONDOWN would lose the point. Pixel 380 is page unit 1005, and (1005 / 1016 - 0.14) /
    // 0.72 x 10 is 11.794, beyond the axis's end at 10.
    vh::definecore::GraphWindow()->Dispatch(WM_LBUTTONDBLCLK, MK_LBUTTON, vh::MAKELPARAM(380, 192));
    Release(380, 192);
    EXPECT_EQ(host.replacements, 3);
    ExpectPoints(
        host.points,
        {{0, 0, 0}, {1.5278f, 1.5278f, 0}, {5, 5, 0}, {6.3807f, 5, 0}, {10, 10, 0}, {11.794f, 5, 0}});
}

TEST_F(GraphTest, APointAddedOnTheXOfAnotherMovesAFixedPartOfTheAxisWhateverTheWindowSize) {
    struct Case {
        // 96 of 384 and 192 of 768 are both a quarter of the width, so the clicks agree in data
        // values though not in pixels.
        int side, x, y;
    } cases[] = {{384, 96, 288}, {768, 192, 576}};  // the same data point on both
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // The second point already has the x that the click will be rounded to, which forces the
        // new one aside: 1.5278 + 10 / 1000 is 1.5378.
        host.Use({{0, 0, 0}, {1.5278f, 3, 0}, {5, 5, 0}, {10, 10, 0}});
        Open(c.side);
        vh::InvokeCommand(vh::definecore::GraphWindow(), kCmdGraphAddPoint);
        Click(c.x, c.y);
        // A thousandth of the axis (0 to 10) to the right of the point it met.
        ExpectPoints(host.points,
                     {{0, 0, 0}, {1.5278f, 3, 0}, {1.5378f, 1.5278f, 0}, {5, 5, 0}, {10, 10, 0}});
        DestroyGraphWindow();
    }
}

TEST_F(GraphTest, AddedPointsKeepTheFunctionsLimitsAndOutOfMemoryChangesNothing) {
    Open();
    vh::InvokeCommand(vh::definecore::GraphWindow(), kCmdGraphAddPoint);
    host.clamp = [](float&, float& y) { y = std::min(y, 1.0f); };  // a fraction of 0 to 1
    Click(96, 288);
    ExpectPoints(host.points, {{0, 0, 0}, {1.5278f, 1, 0}, {5, 5, 0}, {10, 10, 0}});

    // Copied before the allocation failure is armed, since the copy needs memory of its own.
    const std::vector<FunctionPoint> before = host.points;
    host.clamp = [](float&, float&) { FailAllocationAfter(0); };  // the copy that would take the new point
    Click(96, 288);
    // Switched off before the checks, because Messages and the comparisons allocate too.
    FailAllocationAfter(-1);
    EXPECT_EQ(Messages(), "Error: Not enough memory available.\n");
    // The one replacement is that of the first click; the failed one never reached the host.
    EXPECT_EQ(host.replacements, 1);
    ExpectPoints(host.points, before);
}

TEST_F(GraphTest, DraggingAPointMovesItAndThePointListFollowsItsNewPlace) {
    struct Case {
        const char* name;
        // Pixel 230 is 608.5 page units, taken as 609, and (609 / 1016 - 0.14) / 0.72 x 10 gives
        // 6.3807.
        int releaseX, releaseY;
        std::vector<FunctionPoint> points;
        std::vector<int> selection;
    } cases[] = {
        {"along x", 230, 192, {{0, 0, 0}, {6.3807f, 5, 0}, {10, 10, 0}}, {1}},
        {"past the next point", 380, 192, {{0, 0, 0}, {10, 10, 0}, {11.794f, 5, 0}}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.Use({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}});
        Open();
        vh::Window* graph = vh::definecore::GraphWindow();
        drawnOutside.clear();
        Press(193, 191);  // within 2 mm of (5, 5): the pointer goes onto it
        ASSERT_FALSE(backend->CursorMoves().empty());
        // The press was one pixel off both ways; putting the pointer on the point keeps that
        // offset from becoming part of the move.
        EXPECT_EQ(backend->CursorMoves().back().client, (vh::Point{192, 192}));
        EXPECT_EQ(host.selection, std::vector<int>{1});
        EXPECT_EQ(graph->Cursor(), IDC_CROSS);
        Drag(210, 192);
        // An inverted line from the point to the pointer.
        ASSERT_FALSE(drawnOutside.empty());
        const vh::DrawCall& feedback = drawnOutside.back();
        EXPECT_EQ(feedback.op, vh::DrawOp::Line);
        EXPECT_EQ(feedback.state.rop2, R2_NOT);
        // The line starts at the point's old place, (5, 5) at page unit 508, for as long as the
        // button is down.
        EXPECT_EQ(feedback.points[0], (vh::Point{508, 508}));
        Release(c.releaseX, c.releaseY);
        EXPECT_EQ(host.replacements, 1);
        ExpectPoints(host.points, c.points);
        // The selection is an index, so a point that passes its neighbour must be selected under
        // its new number, here 2 instead of 1.
        EXPECT_EQ(host.selection, c.selection);
        EXPECT_EQ(graph->Cursor(), IDC_ARROW);
        DestroyGraphWindow();
        // The host belongs to the test and not to the window, so its count would otherwise run on
        // into the next case.
        host.replacements = 0;
    }
}

TEST_F(GraphTest, ADragThatEndsWhereItStartedOnlySelectsTheRowInTheList) {
    Open();
    Press(193, 191);
    // Released at (192, 192) and not at the pressed pixel, because the press moved the pointer
    // there; this is a drag of zero length.
    Release(192, 192);
    EXPECT_EQ(host.replacements, 0);
    ASSERT_FALSE(host.listSelections.empty());
    EXPECT_EQ(host.listSelections.back(), std::vector<int>{1});
}

TEST_F(GraphTest, ARectangleSelectsThePointsInsideAndTheGroupMovesTogether) {
    Open();
    Press(20, 370);  // no point near: a rectangle from (-1.22, -1.44)
    EXPECT_EQ(g_functionGraph.editing, kGraphRectangle);
    Drag(250, 130);
    Release(250, 130);  // to (7.09, 7.24)
    EXPECT_EQ(g_functionGraph.editing, kGraphSelecting);
    // (0, 0) and (5, 5) lie between the corners; (10, 10) is beyond 7.09 and 7.24.
    EXPECT_EQ(host.selection, (std::vector<int>{0, 1}));
    ASSERT_FALSE(host.listSelections.empty());
    EXPECT_EQ(host.listSelections.back(), (std::vector<int>{0, 1}));

    // Pressing one of them keeps both; the frame around them follows the pointer.
    drawnOutside.clear();
    Press(54, 330);
    EXPECT_EQ(host.selection, (std::vector<int>{0, 1}));
    Drag(100, 330);
    ASSERT_FALSE(drawnOutside.empty());
    EXPECT_EQ(drawnOutside.back().op, vh::DrawOp::Polyline);
    // Both move right by 5.427: the second passes (10, 10), and the numbers follow the new order.
    Release(204, 330);
    // The group moves by the distance dragged: 150 pixels are 397 page units, and 397 of the
    // frame's 731.5 is 5.427 of the axis's 10. Both ends are at pixel row 330, so y stays the
    // same.
    ExpectPoints(host.points, {{5.4270f, 0, 0}, {10, 10, 0}, {10.4270f, 5, 0}});
    EXPECT_EQ(host.selection, (std::vector<int>{0, 2}));
}

TEST_F(GraphTest, KeysMoveTheSelectionByTheirStepForEachRepeat) {
    struct Case {
        const char* name;
        unsigned key;
        // Passed on as the message's repeat count, so one message can stand for several steps. An
        // arrow step is 2 mm, or 20 page units: three are 60 / 731.5 x 10 = 0.8202.
        int repeat;
        FunctionPoint moved;
    } cases[] = {
        {"three steps right", VK_RIGHT, 3, {5.8202f, 5, 0}},  // 6 mm
        {"page up", VK_PRIOR, 1, {5, 6.3670f, 0}},            // 10 mm
        {"home", VK_HOME, 1, {3.6330f, 5, 0}},                // 10 mm left
        {"two steps down", VK_DOWN, 2, {5, 4.4532f, 0}},      // 4 mm
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.Use({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}});
        host.selection = {1};
        Key(c.key, c.repeat);
        ExpectPoints(host.points, {{0, 0, 0}, c.moved, {10, 10, 0}});
        EXPECT_EQ(host.selection, std::vector<int>{1});
    }
    Key(VK_DELETE);
    // The fake host only counts the request, so the points are still there for the checks below.
    EXPECT_EQ(host.deletes, 1);
    // Without a selection, or while adding, the keys do nothing.
    host.selection.clear();
    Key(VK_DELETE);
    vh::InvokeCommand(vh::definecore::GraphWindow(), kCmdGraphAddPoint);
    // Set after the switch to adding, which clears the selection; otherwise the keys would be
    // ignored for want of one.
    host.selection = {1};
    Key(VK_DELETE);
    Key(VK_RIGHT);
    EXPECT_EQ(host.deletes, 1);
    // The last case moved this point in y only, so an x other than 5 would mean that VK_RIGHT had
    // worked.
    EXPECT_EQ(host.points[1].x, 5.0f);
}

TEST_F(GraphTest, ABoundaryPointDraggedBeforeTimeZeroStaysAtTimeZero) {
    host.clamp = [](float& x, float&) { x = std::max(x, 0.0f); };
    Open();
    Press(54, 330);  // (0, 0)
    // 34 pixels left would make x negative and the clamp brings it back to 0; 30 pixels up are 79
    // page units, 79 / 731.5 x 10 = 1.0799.
    Release(20, 300);
    ExpectPoints(host.points, {{0, 1.0799f, 0}, {5, 5, 0}, {10, 10, 0}});
}

TEST_F(GraphTest, TheRightButtonEndsAddingOrClearsTheSelection) {
    Open();
    vh::Window* graph = vh::definecore::GraphWindow();
    vh::InvokeCommand(graph, kCmdGraphAddPoint);
    RightClick(100, 100);
    EXPECT_EQ(g_functionGraph.editing, kGraphSelecting);
    EXPECT_EQ(graph->Cursor(), IDC_ARROW);
    EXPECT_EQ(host.replacements, 0);

    Click(192, 192);
    ASSERT_EQ(host.selection, std::vector<int>{1});
    RightClick(100, 100);
    EXPECT_TRUE(host.selection.empty());
    ASSERT_FALSE(host.listSelections.empty());
    // The list receives an empty selection as a call of its own; without it the rows would stay
    // marked.
    EXPECT_TRUE(host.listSelections.back().empty());
    EXPECT_EQ(vh::GetCapture(), nullptr);
}

TEST_F(GraphTest, TheListsSelectionIsMirroredByInvertedMarkers) {
    Open();
    drawnOutside.clear();
    host.selection = {0, 2};
    // Inverting the same pixels twice restores them, so the old markers must be drawn again at
    // their old places before the new ones appear.
    ShowGraphSelection();
    host.selection = {2};
    ShowGraphSelection();
    // (0, 0) and (10, 10) drawn, then (0, 0) erased and (10, 10) erased and drawn again.
    std::vector<vh::Point> centres;
    for (const vh::DrawCall& c : drawnOutside)
        if (c.op == vh::DrawOp::Rectangle && c.state.rop2 == R2_NOT)
            centres.push_back({(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2});
    EXPECT_EQ(centres, (std::vector<vh::Point>{{142, 142}, {873, 873}, {142, 142}, {873, 873}, {873, 873}}));
}

}  // namespace

namespace {

// Points a data file can hold: the graph draws them and takes a new point without failing, and what it
// hands back stays in order.
TEST_F(GraphTest, ExtremeLoadedValuesAreDrawnAndEditedWithoutFault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // The first range, 6e38, is too wide for a float; in the last case no number of five
        // significant digits lies between the two x values.
        std::vector<FunctionPoint> points;
    } cases[] = {
        {"the ends of the float range", {{-3e38f, -3e38f, 0}, {3e38f, 3e38f, 0}}},
        {"a value that is not a number", {{0, nan, 0}, {1, 1, 0}}},
        {"x one float step apart", {{1, 0, 0}, {std::nextafter(1.0f, 2.0f), 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.Use(c.points);
        Open();
        EXPECT_FALSE(Paint().empty());
        vh::InvokeCommand(vh::definecore::GraphWindow(), kCmdGraphAddPoint);
        Click(192, 192);
        // The second click lands on the x of the first, so the order check below also covers
        // making room beside an existing point.
        Click(192, 192);
        EXPECT_EQ(host.replacements, 2);
        for (size_t i = 1; i < host.points.size(); ++i) {
            // A comparison with a NaN is false whatever the other value, so such pairs have no
            // order to check.
            if (!std::isnan(host.points[i].x) && !std::isnan(host.points[i - 1].x)) {
                EXPECT_GT(host.points[i].x, host.points[i - 1].x);
            }
        }
        EXPECT_FALSE(Paint().empty());
        DestroyGraphWindow();
        host.replacements = 0;
    }
}

}  // namespace
