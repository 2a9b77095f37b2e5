/*
 * Checks how the convergence graph stores the norms of a run, decides when to redraw, and draws
 * them. Tests put points into a ConvergenceGraphState through StoreGraphPoint, then plot that
 * state on a LineChart that paints into a recording device context. Assertions read the recorded
 * calls and the returned layout, so no window is needed. The redraw test looks only at what
 * StoreGraphPoint returns and at the stored state.
 */
#include "seepage/solve/shell/convergence_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"
#include "platform/gdi/recording_dc.h"

using namespace vh::seepage;

extern const vh::StringTable g_wendal2StringTable;

namespace {

class ConvergenceGraph : public testing::Test {
  protected:
    // The chart's titles are compared as texts, so the string table must be active before anything
    // is drawn.
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal2StringTable);
        graph_ = ConvergenceGraphState{};
        SetGraphDefaults(graph_);
    }
    // Stores norms 10, 5, 2.5, ... for iterations 1..count of the step.
    void StorePoints(int count, int step = 0) {
        double norm = 10;
        for (int i = 1; i <= count; ++i, norm /= 2)
            StoreGraphPoint(graph_, step, i, static_cast<float>(norm));
    }
    // Plots the current graph_ on a new chart of 500 by 400. The caller supplies the recorder and
    // can inspect its calls afterwards.
    vh::ChartLayout Draw(int analysisType, vh::RecordingDc& dc) {
        vh::LineChart chart;
        chart.ClearData();
        PlotConvergenceGraph(chart, graph_, analysisType);
        return chart.Paint(dc, vh::Rect{0, 0, 500, 400});
    }
    // Takes the first polyline recorded as the curve; an empty result means that no line was
    // drawn.
    static std::vector<vh::Point> SeriesPoints(const vh::RecordingDc& dc) {
        for (const vh::DrawCall& c : dc.Calls())
            if (c.op == vh::DrawOp::Polyline) return c.points;
        return {};
    }
    // Matches a whole drawn string, not a part of one.
    static bool HasText(const vh::RecordingDc& dc, const std::string& text) {
        for (const vh::DrawCall& c : dc.Calls())
            if (c.op == vh::DrawOp::Text && c.text == text) return true;
        return false;
    }

    ConvergenceGraphState graph_;
};

// Both ends of the range count: with 8 iterations recorded, 3 to 6 draws 4 points. A range
// starting after the last recorded iteration draws nothing.
TEST_F(ConvergenceGraph, RangeOfIterationsChoosesWhatIsDrawn) {
    struct Case {
        const char* name;
        int recorded, start, end;
        size_t drawn;
    } cases[] = {
        {"whole run", 6, 1, 10, 6},
        {"ending iteration cuts the run", 25, 1, 10, 10},
        {"starting iteration beyond the run", 3, 5, 10, 0},
        {"middle of the run", 8, 3, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graph_ = ConvergenceGraphState{};
        StorePoints(c.recorded);
        graph_.startIteration = c.start;
        graph_.endIteration = c.end;
        vh::RecordingDc dc;
        vh::ChartLayout layout = Draw(2, dc);
        EXPECT_EQ(layout.drawn, c.drawn > 0);
        // A line needs two points, so a single drawn point would be expected to leave no polyline.
        EXPECT_EQ(SeriesPoints(dc).size(), c.drawn > 1 ? c.drawn : 0u);
    }
}

// Three points get marks at 1, 2, 3 and 4, with no fractions between iterations. The title depends
// on the analysis type: type 1 names the steady state, type 2 the step number.
TEST_F(ConvergenceGraph, ShortSteadyRunGetsWholeIterationMarks) {
    StorePoints(3);
    vh::RecordingDc dc;
    vh::ChartLayout layout = Draw(1, dc);
    EXPECT_EQ(layout.x.marks, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(HasText(dc, "Steady-State Analysis"));
    EXPECT_TRUE(HasText(dc, "Iteration #"));
    EXPECT_TRUE(HasText(dc, "Vector Norm"));

    graph_ = ConvergenceGraphState{};
    StorePoints(4, 3);
    // A second recorder keeps the texts of the first drawing out of this check.
    vh::RecordingDc transient;
    Draw(2, transient);
    EXPECT_TRUE(HasText(transient, "Step Number 3"));
}

TEST_F(ConvergenceGraph, LookFollowsTheOptions) {
    StorePoints(5);
    graph_.options = 0;  // no symbols, no colour, thin lines
    graph_.fontStyle = kGraphBold | kGraphItalic;
    graph_.textSize = 200;
    graph_.fontFace = "Courier New";
    vh::RecordingDc dc;
    Draw(2, dc);
    for (const vh::DrawCall& c : dc.Calls()) {
        if (c.op == vh::DrawOp::Polyline) {
            EXPECT_EQ(c.state.pen.color, vh::Rgb(0, 0, 0));
            EXPECT_EQ(c.state.pen.width, 0);
        }
        // A symbol would show up as a rectangle filled with a solid brush, so none may appear
        // anywhere in the drawing.
        EXPECT_FALSE(c.op == vh::DrawOp::Rectangle && c.state.brush.style == BS_SOLID) << "no symbols";
        if (c.op == vh::DrawOp::Text && c.text == "Step Number 0") {
            EXPECT_EQ(c.state.font.faceName, "Courier New");
            EXPECT_EQ(c.state.font.weight, FW_BOLD);
            EXPECT_EQ(c.state.font.italic, 1);
            EXPECT_EQ(c.state.font.height, -32);  // twice the standard height
        }
    }
}

// The interval counts from iteration 1: with an interval of 2, iterations 1, 3 and 5 redraw. An
// ending iteration of 3 still redraws at 3 but not at 4 or 5.
TEST_F(ConvergenceGraph, RedrawDuringARunFollowsTheUpdateRule) {
    struct Case {
        const char* name;
        bool windowOpen;
        int mode, every, end;
        std::vector<bool> redraws;  // after iterations 1..5
    } cases[] = {
        {"every iteration", true, kGraphUpdateAutomatically, 1, 10, {true, true, true, true, true}},
        {"every second", true, kGraphUpdateAutomatically, 2, 10, {true, false, true, false, true}},
        {"manual", true, kGraphUpdateManually, 1, 10, {false, false, false, false, false}},
        {"beyond the ending iteration",
         true,
         kGraphUpdateAutomatically,
         1,
         3,
         {true, true, true, false, false}},
        {"no window", false, kGraphUpdateAutomatically, 1, 10, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graph_ = ConvergenceGraphState{};
        graph_.windowOpen = c.windowOpen;
        graph_.updateMode = c.mode;
        graph_.updateEvery = c.every;
        graph_.endIteration = c.end;
        std::vector<bool> redraws;
        // The return value tells the caller whether to redraw now.
        for (int i = 1; i <= 5; ++i) redraws.push_back(StoreGraphPoint(graph_, 2, i, 1.0f / i));
        EXPECT_EQ(redraws, c.redraws);
    }
    // A new step starts its data over.
    StoreGraphPoint(graph_, 3, 1, 7.0f);
    // graph_ still holds step 2 from the last case, so a count of 1 shows that the change of step
    // dropped the older points.
    EXPECT_EQ(graph_.pointCount, 1);
    EXPECT_EQ(graph_.norms[0].size(), 1u);
    EXPECT_EQ(graph_.step, 3);
}

}  // namespace
