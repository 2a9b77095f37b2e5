// Bravik CONTOUR's graphs of the critical slip surface over a problem Bravik SOLVE has just solved: the
// numbers Graph Data saves are those of the slice-force file, the graph window names what it shows, and
// its options keep what the graph has no use for.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_options_dialog.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/app/help.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "slope/contour/shell/draw_slip_surfaces_dialog.h"
#include "slope/contour/shown_surfaces.h"
#include "tests/programs/bravik3/bravik3_session.h"
#include "tests/programs/bravik3/bravik3_solved_variants.h"

using namespace vh::contourcore;
using namespace vh::slope;

namespace {

class Bravik3Graphs : public Bravik3Solved {
  protected:
    static void SetUpTestSuite() {
        Bravik3Solved::SetUpTestSuite();
        // The general limit equilibrium method with its constant side function: Spencer's method.
        solvedOk_ =
            solvedOk_ && vh::test::SolveHomogeneousVariant(solved_, "gle", {vh::test::AnalysisRow(4, false)});
        // Spencer's method searching lambda, as Bravik DEFINE keys it in.
        solvedOk_ =
            solvedOk_ &&
            vh::test::SolveHomogeneousVariant(
                solved_, "spencer-search",
                {vh::test::AnalysisRow(2, false),
                 {14, " +0.0000e+000 +9.9900e+002 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000"}});
    }
    // File / New before the program finishes: the traits and the data file's path live on in the test's
    // process, and the next test's program starts without a problem.
    void TearDown() override {
        if (running_) {
            UseScript("command 101\n");
            RunAll();
        }
        Traits().Problem() = SlopeResultProblem{};
        Bravik3Solved::TearDown();
    }
    void StepTo(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Step()) << log_.str();
    }
    std::string Opened(const std::string& name) {
        return "command 102\nfile " + Data(name) + "\nanswer ok\n";
    }
};

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<double> Numbers(const std::string& line, char delimiter = ' ') {
    std::vector<double> numbers;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word, delimiter);) {
        if (word.find_first_not_of(' ') == std::string::npos) continue;
        numbers.push_back(std::stod(word));
    }
    return numbers;
}

// The rows of the slice-force file's table that follows the line beginning with `heading`, past its own
// heading and rule: each row's numbers.
std::vector<std::vector<double>> TableAfter(const std::vector<std::string>& lines,
                                            const std::string& heading) {
    std::vector<std::vector<double>> rows;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind(heading, 0) != 0) ++i;
    i += lines[i].rfind("SL#", 0) == 0 ? 2 : 3;  // a method's line comes before its heading
    for (; i < lines.size() && lines[i].find_first_not_of(' ') != std::string::npos; ++i) {
        if (lines[i].find("SL#") != std::string::npos) break;
        rows.push_back(Numbers(lines[i]));
    }
    return rows;
}

// Base Normal Stress against X, saved from Graph Data with commas: x is each slice's middle and the
// value its base normal force over its base length, as Bravik SOLVE wrote them for Bishop's method. The
// graph window is titled by the quantity and shows no legend for its one series.
TEST_F(Bravik3Graphs, GraphDataSavesTheSliceForceFilesNormalStressAgainstX) {
    const std::string saved = work_ + "/normal.txt";
    Start(Opened("homogeneous") +
          "command 155\nselect 780 5\nselect 781 1\ncommand 210 Base Normal Stress vs. X\n" +
          "click 788\nclick 801\nclick 806\nfile " + saved + "\nclick 2\nclick 2\n");
    RunAll();
    EXPECT_EQ(log_.str().find("error"), std::string::npos) << log_.str();
    EXPECT_EQ(GraphWindow(), nullptr);
    const GraphSettings& graph = g_resultSettings.graph;
    EXPECT_EQ(graph.graphTitle, "Base Normal Stress vs. X");
    EXPECT_EQ(graph.verticalTitle, "Base Normal Stress");
    EXPECT_EQ(graph.horizontalTitle, "X");
    EXPECT_EQ(graph.lineFlags & kGraphLegend, 0);

    const std::vector<std::string> frc = Lines(work_ + "/homogeneous.frc");
    const std::vector<std::vector<double>> geometry = TableAfter(frc, "SL#  X_Left");
    const std::vector<std::vector<double>> bishop = TableAfter(frc, "Bishop_Method");
    ASSERT_GT(geometry.size(), 5u);
    ASSERT_EQ(bishop.size(), geometry.size());

    const std::vector<std::string> out = Lines(saved);
    ASSERT_EQ(out.size(), geometry.size() + 1) << log_.str();
    EXPECT_EQ(out[0], "Pt #,X-Coordinate,Normal Stress");
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        SCOPED_TRACE(out[i + 1]);
        const std::vector<double> row = Numbers(out[i + 1], ',');
        ASSERT_EQ(row.size(), 3u);
        const std::vector<double>& g = geometry[i];  // number, x left, top, bottom, x right, top, bottom
        const double base = std::hypot(g[4] - g[1], g[6] - g[3]);
        EXPECT_EQ(row[0], static_cast<double>(i + 1));
        EXPECT_NEAR(row[1], (g[1] + g[4]) / 2, 1e-4 * std::fabs(row[1]));
        const double stress = bishop[i][1] / base;
        EXPECT_NEAR(row[2], stress, 1e-4 * std::fabs(stress) + 1e-9);
    }
}

// Interslice Forces are graphed at the slice sides, numbered by the third axis's "Interslice #", with a
// legend for their two series; another quantity puts "Slice #" back.
TEST_F(Bravik3Graphs, TheIntersliceForcesAreGraphedAtTheSlicesSides) {
    Start(
        Opened("homogeneous") +
        "command 155\nselect 781 2\nselect 780 9\ncommand 210 Interslice Forces vs. Interslice #\nclick 2\n");
    RunAll();
    const int slices = static_cast<int>(Traits().Problem().forces.slices.size());
    EXPECT_EQ(g_graphData.rows, slices + 1);
    EXPECT_EQ(g_graphData.columns, 2);
    EXPECT_EQ(g_resultSettings.graph.horizontalTitle, "Interslice #");
    EXPECT_NE(g_resultSettings.graph.lineFlags & kGraphLegend, 0);
    // The last side is the last slice's right side.
    const auto& last = Traits().Problem().forces.slices.back();
    EXPECT_FLOAT_EQ(static_cast<float>(g_graphData.AxisAt(slices, 0)), slices + 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(g_graphData.ValueAt(slices, 0)), -last[vh::slope::kSideRight + 1]);
    UseScript("command 155\nselect 780 3\ncommand 210 Base Friction Angle vs. Slice #\nclick 2\n");
    RunAll();
    EXPECT_EQ(g_graphData.rows, slices);
    EXPECT_EQ(g_resultSettings.graph.versus, 2);
    EXPECT_EQ(log_.str().find("error"), std::string::npos) << log_.str();
}

// Graph Options: the titles a user typed stay while only the options change, and a box the graph window
// does not offer is left as the user set it for the graphs that offer it.
TEST_F(Bravik3Graphs, GraphOptionsKeepTheFlagsTheGraphDoesNotOffer) {
    Start(Opened("homogeneous"));
    RunAll();
    g_resultSettings.graph.lineFlags |= kGraphSymbols;
    g_resultSettings.graph.axisFlags |= kGraphGridLines;
    g_graphData.rows = 0;
    ASSERT_TRUE(SizeGraphData(3, 1, false));
    for (int r = 0; r < 3; ++r) g_graphData.AxisAt(r, 0) = g_graphData.ValueAt(r, 0) = r + 1;
    // A graph that has no use for symbols.
    ASSERT_EQ(OpenGraphWindow(*vh::framework::g_frameWindow,
                              {"Strength vs. Distance", {}, kGraphOptionSymbols, 450, {}}),
              1);
    std::vector<int> help;
    vh::framework::SetHelpViewer([&help](const vh::framework::HelpRequest& r) {
        help.push_back(r.context);
        return true;
    });
    UseScript("command 120 Strength\nset 810 My own title\nclick 814\nhelp\nclick 1\n");
    RunAll();
    vh::framework::SetHelpViewer(nullptr);
    // Over a graph its tool leaves to the dialog's own help: that of the graph tools.
    EXPECT_EQ(help, std::vector<int>{31504});
    EXPECT_NE(g_resultSettings.graph.lineFlags & kGraphSymbols, 0) << log_.str();
    EXPECT_EQ(g_resultSettings.graph.axisFlags & kGraphGridLines, 0);
    EXPECT_EQ(g_resultSettings.graph.graphTitle, "My own title");
    EXPECT_EQ(GraphChart().GraphTitle(), "My own title");
}

// The lambda graph of the GLE method's critical surface: the moment and force factors against the lambdas
// tried cross where the two factors agree, at the lambda Spencer's method finds for the same surface.
TEST_F(Bravik3Graphs, TheLambdaGraphOfAGleSurfaceCrossesAtItsSpencerLambda) {
    Start(Opened("spencer-search"));
    RunAll();
    const std::vector<SlipSurfaceResult> spencer = Traits().Problem().surfaces.surfaces;
    UseScript(Opened("gle") + "command 154\nclick 787\ncommand 210 Factor of Safety vs. Lambda\n");
    RunAll();
    EXPECT_EQ(log_.str().find("error"), std::string::npos) << log_.str();
    ASSERT_NE(DrawSlipSurfacesDialog(), nullptr);
    ASSERT_NE(GraphWindow(), nullptr);
    // The Graph button waits while its graph shows.
    EXPECT_FALSE(vh::IsWindowEnabled(vh::GetDlgItem(DrawSlipSurfacesDialog(), 787)));
    EXPECT_EQ(GraphChart().LegendTexts(), (std::vector<std::string>{"Moment", "Force"}));
    EXPECT_EQ(GraphChart().BottomTitle(), "Lambda");
    const int slip = Traits().Problem().shown[3].number;
    ASSERT_GE(slip, 1);
    ASSERT_LE(slip, static_cast<int>(spencer.size()));

    const GraphDataTable& d = g_graphData;
    ASSERT_GE(d.rows, 3);
    ASSERT_EQ(d.columns, 2);
    int crossings = 0;
    double crossing = 0;
    for (int r = 0; r + 1 < d.rows; ++r) {
        EXPECT_LE(d.AxisAt(r, 0), d.AxisAt(r + 1, 0));
        const double a = d.ValueAt(r, 0) - d.ValueAt(r, 1);
        const double b = d.ValueAt(r + 1, 0) - d.ValueAt(r + 1, 1);
        if (a == 0 || (a < 0 && b > 0) || (a > 0 && b < 0)) {
            ++crossings;
            crossing = a == b ? d.AxisAt(r, 0)
                              : d.AxisAt(r, 0) + (d.AxisAt(r + 1, 0) - d.AxisAt(r, 0)) * a / (a - b);
        }
    }
    EXPECT_EQ(crossings, 1);
    // The factors are printed to three places: the crossing is as sure as their difference is.
    EXPECT_NEAR(crossing, spencer[static_cast<std::size_t>(slip - 1)].lambda, 0.01);

    // Each centre of the example has one radius: its one slip is listed. Another surface shown from the
    // view is listed in its place; Minimum shows the critical surface again; the command again ends the
    // tool with its dialog and graph.
    const vh::Control* slips = vh::GetDlgItem(DrawSlipSurfacesDialog(), 442);
    ASSERT_NE(slips, nullptr);
    EXPECT_EQ(slips->Count(), 1);
    EXPECT_EQ(slips->RowText(0), std::to_string(slip));
    ASSERT_TRUE(ShowSlipSurface(Traits().Problem(), 0));
    RefreshDrawSlipSurfacesDialog();
    EXPECT_EQ(slips->RowText(0), "1");
    // The first surface has no solution: the open graph cannot follow it, and says so.
    EXPECT_NE(log_.str().find("Unable to plot Lambda vs. Factor of Safety."), std::string::npos)
        << log_.str();
    // The graph closed by the user: the button opens it again.
    CloseGraphWindow();
    EXPECT_TRUE(vh::IsWindowEnabled(vh::GetDlgItem(DrawSlipSurfacesDialog(), 787)));
    UseScript("click 2023\n");
    RunAll();
    EXPECT_EQ(Traits().Problem().shown[3].number, slip);
    EXPECT_EQ(slips->RowText(0), std::to_string(slip));
    UseScript("command 154\n");
    RunAll();
    EXPECT_EQ(DrawSlipSurfacesDialog(), nullptr);
    EXPECT_EQ(GraphWindow(), nullptr);
}

}  // namespace
