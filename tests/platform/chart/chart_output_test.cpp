// Printing and copying a graph: placed on the page with the window's proportions, on the recorded
// print jobs and clipboard of a run without a display.
#include "platform/chart/chart_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/recording_dc.h"
#include "platform/ui/clipboard.h"

namespace {

using vh::DrawCall;
using vh::DrawOp;
using vh::Rect;
using vh::Size;

// Four points of one series, shared by the tests that follow. A failing ASSERT returns only from
// this helper, not from the test that called it.
void DefineGraph(vh::LineChart& chart) {
    const std::vector<double> norms{10, 4, 1, 0.5}, iterations{1, 2, 3, 4};
    chart.BeginDataDefinition();
    chart.SetGraphTitle("Step Number 3");
    chart.SetBottomTitle("Iteration #");
    chart.SetLeftTitle("Vector Norm");
    chart.SetLegendTexts({"Step 3"});
    ASSERT_TRUE(chart.SetYData(4, 1, norms.data()));
    ASSERT_TRUE(chart.SetXData(4, iterations.data()));
    chart.DrawGraph(vh::kChartLinear, vh::kChartBaseOption | vh::kChartGrid | vh::kChartSymbols, 0);
    chart.EndDataDefinition();
}

// A recorded call's logical rectangle in the device pixels of its page.
Rect OnDevice(const DrawCall& call, const Rect& logical) {
    vh::RecordingDc scratch(vh::RecordedPageInfo());
    // Each recorded call carries the mapping in force when it was drawn, so its coordinates can be
    // converted afterwards on a fresh device context.
    const vh::Mapping& m = call.state.mapping;
    // The mode goes first: in GDI the fixed modes ignore extents, so setting those earlier would
    // have no effect.
    scratch.SetMapMode(m.mode);
    scratch.SetWindowExt(m.windowExt.cx, m.windowExt.cy);
    scratch.SetViewportExt(m.viewportExt.cx, m.viewportExt.cy);
    scratch.SetWindowOrg(m.windowOrg.x, m.windowOrg.y);
    scratch.SetViewportOrg(m.viewportOrg.x, m.viewportOrg.y);
    return scratch.LPtoDP(logical);
}

// The graph grows by the smaller of the two page ratios and is centred in the other direction. For
// 600x400 on 2550x3300 that is min(4.25, 8.25) = 4.25: the height becomes 1700 and the top (3300 -
// 1700) / 2 = 800. A graph or page without area gives an empty rectangle.
TEST(ChartOutput, PlacesTheGraphOnThePageKeepingItsProportions) {
    struct Case {
        Size graph, page;
        Rect placed;
    } cases[] = {
        {{600, 400}, {2550, 3300}, {0, 800, 2550, 2500}},   // wide graph, portrait page: full width
        {{300, 900}, {2550, 3300}, {725, 0, 1825, 3300}},   // tall graph: full height
        {{850, 1100}, {2550, 3300}, {0, 0, 2550, 3300}},    // the page's own proportions
        {{1000, 400}, {3300, 2550}, {0, 615, 3300, 1935}},  // landscape page
        {{0, 400}, {2550, 3300}, {}},                       // a minimised window has nothing to place
        {{600, 400}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        const Rect placed = vh::PlaceGraphOnPage(c.graph, c.page);
        EXPECT_EQ(placed, c.placed) << c.graph.cx << "x" << c.graph.cy;
    }
}

TEST(ChartOutput, PrintsOnePageWithTheWholeGraphInsideThePlacedArea) {
    // Recorded jobs outlast a test, so they are cleared here and again at the end; otherwise the
    // count of one below could include another test's job.
    vh::ClearRecordedPrintJobs();
    vh::LineChart chart;
    DefineGraph(chart);
    vh::PrintJobSettings settings;
    settings.document = "Convergence - dam.wnd";
    // Copies are only passed on as a setting: the job still holds one page, and the printed line
    // says so.
    settings.copies = 3;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(vh::PrintChart(chart, Size{600, 400}, settings));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "print: Convergence - dam.wnd: 1 page\n");

    const auto& jobs = vh::RecordedPrintJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].settings.copies, 3);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    const auto& calls = jobs[0].pages[0]->Calls();
    ASSERT_FALSE(calls.empty());
    // The same graph and page sizes as in the first case of the placement test.
    const Rect placed{0, 800, 2550, 2500};
    ASSERT_EQ(calls.front().op, DrawOp::FillRect);  // the white ground covers the placed area exactly
    EXPECT_EQ(OnDevice(calls.front(), calls.front().rect), placed);
    bool titled = false;
    for (const DrawCall& call : calls) {
        titled = titled || (call.op == DrawOp::Text && call.text == "Step Number 3");
        for (const vh::Point& p : call.points) {
            // OnDevice converts rectangles, so a point goes in as one without width or height.
            // Points on the edge of the area count as inside.
            const Rect at = OnDevice(call, Rect{p.x, p.y, p.x, p.y});
            EXPECT_TRUE(at.left >= placed.left && at.left <= placed.right && at.top >= placed.top &&
                        at.top <= placed.bottom)
                << "call " << static_cast<int>(call.op) << " at " << at.left << "," << at.top;
        }
    }
    EXPECT_TRUE(titled);

    // The page holds the window's drawing call for call, only scaled by the mapping.
    vh::RecordingDc window(vh::DeviceInfo{600, 400, 96, 96});
    // The page starts with its white ground, so the window has to as well, or the two lists of
    // calls would be shifted by one.
    window.FillRect(Rect{0, 0, 600, 400}, vh::WhiteBrush());
    chart.Paint(window, Rect{0, 0, 600, 400});
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(calls.size(), window.Calls().size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, window.Calls()[i].op) << i;
        // These are logical coordinates, before any mapping. They can match the window's exactly
        // because the enlargement to the page lies in the mapping alone.
        EXPECT_EQ(calls[i].points, window.Calls()[i].points) << i;
        EXPECT_EQ(calls[i].rect, window.Calls()[i].rect) << i;
        EXPECT_EQ(calls[i].text, window.Calls()[i].text) << i;
    }
    vh::ClearRecordedPrintJobs();
}

TEST(ChartOutput, NothingIsPrintedForAnEmptyWindow) {
    vh::ClearRecordedPrintJobs();
    vh::LineChart chart;
    DefineGraph(chart);
    vh::PrintJobSettings settings;
    settings.document = "Graph";
    testing::internal::CaptureStdout();
    // An empty window makes the call fail, yet the job is still recorded, without pages, and
    // reported as cancelled.
    EXPECT_FALSE(vh::PrintChart(chart, Size{0, 0}, settings));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "print: Graph: cancelled\n");
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
    EXPECT_TRUE(vh::RecordedPrintJobs()[0].pages.empty());
    vh::ClearRecordedPrintJobs();
}

TEST(ChartOutput, CopiesThePictureTheWindowShows) {
    // The kept clipboard outlasts a test like the print jobs, hence the clearing at both ends.
    vh::ClearKeptClipboard();
    vh::LineChart chart;
    DefineGraph(chart);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(vh::CopyChart(chart, Size{480, 360}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "clipboard: picture\n");

    const vh::ClipboardContents& kept = vh::KeptClipboard();
    // Stops the test for other kinds of contents, since the picture is dereferenced next.
    ASSERT_EQ(kept.kind, vh::ClipboardContents::Picture);
    // The copy has the window's own size in pixels; unlike a printed page it is not enlarged.
    EXPECT_EQ(kept.picture->Device().widthPixels, 480);
    EXPECT_EQ(kept.picture->Device().heightPixels, 360);
    vh::RecordingDc window(vh::DeviceInfo{480, 360, 96, 96});
    // Same order as in the copied picture, ground first and then the chart, so that equal indexes
    // mean the same call.
    window.FillRect(Rect{0, 0, 480, 360}, vh::WhiteBrush());
    chart.Paint(window, Rect{0, 0, 480, 360});
    ASSERT_EQ(kept.picture->Calls().size(), window.Calls().size());
    for (size_t i = 0; i < window.Calls().size(); ++i) {
        EXPECT_EQ(kept.picture->Calls()[i].op, window.Calls()[i].op) << i;
        EXPECT_EQ(kept.picture->Calls()[i].points, window.Calls()[i].points) << i;
        EXPECT_EQ(kept.picture->Calls()[i].text, window.Calls()[i].text) << i;
    }
    vh::ClearKeptClipboard();
}

}  // namespace
