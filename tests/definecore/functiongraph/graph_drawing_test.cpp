/*
 * Checks what the function graph draws: how axis ranges are rounded, which labels, grid lines,
 * curve pieces, markers and arrows come out, and how moved points or a two-colour device change
 * them. The tests fill the fixture's host and open the window, then read either the shared state
 * (g_functionGraph, g_axisLabelCache) or the recorded draw calls. Expected positions are page
 * units with y growing upwards; a value maps into the plot frame, 140 to 860 thousandths of the
 * page, and is cut to a whole unit.
 */
#include "definecore/functiongraph/graph_drawing.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "definecore/functiongraph/function_graph_window.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/functiongraph/graph_surface.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/palette/palette.h"
#include "tests/definecore/functiongraph/graph_test_support.h"

using namespace vh::definecore;
using namespace vh::framework;
using graph_test::FunctionPoint;
using graph_test::GraphTest;
using graph_test::LinesWithPen;

namespace {

// The graph's client area in these tests: 384 pixels, 1016 page units; the plot frame runs from page
// unit 142 to 873 both ways.
constexpr int kFrameLow = 142;
// 1016 x 0.860 is 873.76 and 1016 x 0.140 is 142.24; both are cut, not rounded, hence 873 rather
// than 874.
constexpr int kFrameHigh = 873;

// A number without an object gives an empty list, so a missing label shows up as a failed
// comparison and not as a null access.
std::vector<std::string> Texts(int number) {
    std::vector<std::string> out;
    if (const GraphObject* o = FindGraphObject(number))
        for (const GraphText& t : o->texts) out.push_back(t.text);
    return out;
}

// The fields of the result are object numbers to hand to Texts; -1 marks a part that this side
// does not have.
const AxisObjects& PlotAxis(int side) {  // 0 left, 1 right, 2 top, 3 bottom
    return g_axisLabelCache.sides[kGraphLayerPlotWindow][side];
}

// R2_NOT inverts the pixels beneath it, which is how a selected point's marker is told from the
// ordinary marker of the same shape.
std::vector<vh::DrawCall> Ops(const std::vector<vh::DrawCall>& calls, vh::DrawOp op, bool inverted) {
    std::vector<vh::DrawCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [&](const vh::DrawCall& c) { return c.op == op && (c.state.rop2 == R2_NOT) == inverted; });
    return out;
}

TEST_F(GraphTest, RangesAreRoundedAroundThePointsAndALogarithmicAxisStepsByDecades) {
    struct Range {
        float min, max;
        double increment;
        // Counts the steps, not the labels: 0 to 10 by 2 is five steps with six numbers.
        int count;
    };
    struct Case {
        const char* name;
        std::vector<FunctionPoint> points;
        // On a logarithmic axis the points already hold the power of ten, so -7 to -3 means four
        // decades.
        int yKind;
        // A tenth of zero would still be an empty range, so points all at zero get -1 to 1
        // instead.
        Range x, y;
    } cases[] = {
        {"linear", {{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}, kGraphAxisLinear, {0, 10, 2, 5}, {0, 10, 2, 5}},
        {"conductivity in decades",
         {{-100, -7, 0}, {-40, -5.5f, 0}, {0, -3, 0}},
         kGraphAxisLogarithmic,
         {-100, 0, 20, 5},
         {-7, -3, 1, 4}},
        // One value is opened by a tenth either way (4.5 to 5.5) before it is rounded.
        {"all points at one value",
         {{0, 5, 0}, {10, 5, 0}},
         kGraphAxisLinear,
         {0, 10, 2, 5},
         {4.5f, 5.5f, 0.5, 2}},
        {"all points at zero", {{0, 0, 0}, {10, 0, 0}}, kGraphAxisLinear, {0, 10, 2, 5}, {-1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setup.yAxisKind = c.yKind;
        host.Use(c.points);
        Open();
        const FunctionGraphState& g = g_functionGraph;
        for (auto [got, want] : {std::pair{g.x, c.x}, std::pair{g.y, c.y}}) {
            EXPECT_FLOAT_EQ(static_cast<float>(got.exactMin), want.min);
            EXPECT_FLOAT_EQ(got.min, want.min);
            EXPECT_FLOAT_EQ(got.max, want.max);
            EXPECT_DOUBLE_EQ(got.increment, want.increment);
            EXPECT_EQ(got.count, want.count);
        }
        // Opening while a graph is open only shows the existing window, so each case closes its
        // own to get one built from its points and axis kind.
        DestroyGraphWindow();
    }
}

TEST_F(GraphTest, NumbersAndTitlesStandBelowAndLeftOnly) {
    host.setup.yAxisKind = kGraphAxisLogarithmic;
    host.Use({{-100, -7, 0}, {0, -3, 0}});
    Open();
    EXPECT_EQ(Texts(PlotAxis(3).numbers),
              (std::vector<std::string>{"-100", "-80", "-60", "-40", "-20", "0"}));
    EXPECT_EQ(Texts(PlotAxis(0).numbers), (std::vector<std::string>{"-7", "-6", "-5", "-4", "-3"}));
    EXPECT_EQ(Texts(PlotAxis(3).title), std::vector<std::string>{"Pressure"});
    EXPECT_EQ(Texts(PlotAxis(0).title), std::vector<std::string>{"Conductivity (log10)"});
    EXPECT_GT(PlotAxis(1).ticks, 0);
    EXPECT_GT(PlotAxis(2).ticks, 0);
    EXPECT_EQ(PlotAxis(1).numbers, -1);
    EXPECT_EQ(PlotAxis(2).numbers, -1);
    // The texts are drawn on the window, and the drawing's own surface is back afterwards.
    std::vector<std::string> drawn;
    for (const vh::DrawCall& c : Paint())
        if (c.op == vh::DrawOp::Text) drawn.push_back(c.text);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Pressure"), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "-7"), 1);
    EXPECT_EQ(g_graphObjects.surface.fontSizeMode, 0);
}

TEST_F(GraphTest, AConductivityGridHasALineAtTwoToTenTimesEachPowerOfTen) {
    host.setup.yAxisKind = kGraphAxisLogarithmic;
    host.Use({{-100, -7, 0}, {0, -3, 0}});
    Open();
    const std::vector<vh::DrawCall> grid = LinesWithPen(Paint(), DrawingPen(7));
    // Multisets keep duplicates, so a grid line drawn twice at one place raises the count instead
    // of going unnoticed.
    std::multiset<int> rows, columns;
    for (const vh::DrawCall& c : grid) {
        if (c.points[0].y == c.points[1].y) {
            EXPECT_EQ(c.points[0].x, kFrameLow);
            EXPECT_EQ(c.points[1].x, kFrameHigh);
            rows.insert(c.points[0].y);
        } else {
            columns.insert(c.points[0].x);
        }
    }
    // Each decade gives its multiples 2 to 10, and its 10 is the next decade's 1, so no line is
    // doubled and the bottom edge at 10^-7 is not among them.
    EXPECT_EQ(rows.size(), 36u);  // four decades of nine
    EXPECT_EQ(columns.size(), 5u);
    // 2 x 10^-7: log10(2) of the first of four decades up the frame, 720 thousandths of 1016 units.
    const int twice = static_cast<int>(1016 * (140 + 720 * std::log10(2.0) / 4) * 0.001);
    EXPECT_EQ(rows.count(twice), 1u);
    EXPECT_EQ(rows.count(kFrameHigh), 1u);  // 10^-3
}

TEST_F(GraphTest, TheCurveRunsThroughThePointsInPiecesWithMarkersAndEndArrows) {
    host.setup.startMarker = kGraphEndHorizontalArrow;
    host.setup.endMarker = kGraphEndSlopeArrow;
    Open();
    host.selection = {1};
    const std::vector<vh::DrawCall> calls = Paint();
    // Points (0, 0), (5, 5), (10, 10): 138 pixels between points make 46 pieces, at most 20 of them.
    const std::vector<vh::DrawCall> curve = Ops(calls, vh::DrawOp::Polyline, false);
    ASSERT_EQ(curve.size(), 1u);
    // The two spans share the middle point, so 2 x 20 pieces have 41 corners and index 20 is (5,
    // 5).
    ASSERT_EQ(curve[0].points.size(), 41u);
    EXPECT_EQ(curve[0].points.front(), (vh::Point{kFrameLow, kFrameLow}));
    EXPECT_EQ(curve[0].points[20], (vh::Point{508, 508}));
    EXPECT_EQ(curve[0].points.back(), (vh::Point{kFrameHigh, kFrameHigh}));
    // Point markers 4 pixels (11 page units) square; the selected point's inverted 6 pixels (16 units).
    const std::vector<vh::DrawCall> markers = Ops(calls, vh::DrawOp::Rectangle, false);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[1].rect.right - markers[1].rect.left, 11);
    const std::vector<vh::DrawCall> selected = Ops(calls, vh::DrawOp::Rectangle, true);
    ASSERT_EQ(selected.size(), 1u);
    // 508 less 8 and plus 8; top is the larger number because y grows upwards.
    EXPECT_EQ(selected[0].rect, (vh::Rect{500, 516, 516, 500}));
    // A shaft of four marker sides: left from the first point, along the slope (45 degrees) beyond the last.
    const std::vector<vh::DrawCall> arrows = Ops(calls, vh::DrawOp::Polygon, false);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].points[0], (vh::Point{kFrameLow - 44, kFrameLow}));
    // The shaft is 4 x 11 = 44 units long; at 45 degrees each direction gets 44 x 0.7071 = 31.1,
    // with one unit allowed for rounding.
    EXPECT_NEAR(arrows[1].points[0].x, kFrameHigh + 31, 1);
    EXPECT_NEAR(arrows[1].points[0].y, kFrameHigh + 31, 1);
}

TEST_F(GraphTest, ASmoothedCurveIsDrawnFromItsCopyWithMarkersOnTheEnteredPoints) {
    // Each y differs from the entered one at the same x, so a shape's position tells which list it
    // was drawn from.
    host.smoothed = {{0, 1, 0}, {5, 4, 0}, {10, 9, 0}};
    Open();
    const std::vector<vh::DrawCall> calls = Paint();
    const std::vector<vh::DrawCall> curve = Ops(calls, vh::DrawOp::Polyline, false);
    ASSERT_EQ(curve.size(), 1u);
    // y 1 of 0 to 10: 140 + 72 thousandths.
    EXPECT_EQ(curve[0].points.front(), (vh::Point{kFrameLow, static_cast<int>(1016 * 0.212)}));
    const std::vector<vh::DrawCall> markers = Ops(calls, vh::DrawOp::Rectangle, false);
    ASSERT_EQ(markers.size(), 3u);
    // A marker 11 units wide centred on 142 starts at 137, five units before its point.
    EXPECT_EQ(markers[0].rect.left + 5, kFrameLow);  // the entered (0, 0)
    EXPECT_EQ(markers[0].rect.bottom + 5, kFrameLow);
}

TEST_F(GraphTest, PointsMovedBeyondTheAxesWidenThemAtTheNextPaint) {
    Open();
    // Use changes the host's list without telling the window, so the paint itself has to find that
    // 25 lies outside the 0 to 10 set at opening.
    host.Use({{0, 0, 0}, {5, 5, 0}, {25, 10, 0}});
    Paint();
    EXPECT_GE(g_functionGraph.x.max, 25);
    EXPECT_LE(g_functionGraph.x.min, 0);
}

TEST_F(GraphTest, ATwoColourDeviceGetsBlackPens) {
    Open();
    vh::RecordingDc mono(vh::DeviceInfo{384, 384, 96, 96, 2});
    PrepareGraphDc(mono, 1016);
    DrawFunctionGraph(mono, GraphDrawingFor(mono, 1016, 1016, true));
    int lines = 0;
    for (const vh::DrawCall& c : mono.Calls()) {
        if (c.op != vh::DrawOp::Line && c.op != vh::DrawOp::Polyline) continue;
        ++lines;
        // The mask keeps the red, green and blue bytes, the only ones that decide whether the pen
        // is black.
        EXPECT_EQ(c.state.pen.color & 0xFFFFFF, 0u);
    }
    // Without this the loop would also pass for a drawing that has no lines.
    EXPECT_GT(lines, 0);
}

}  // namespace
