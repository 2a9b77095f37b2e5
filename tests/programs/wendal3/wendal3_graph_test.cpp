// Wendal CONTOUR's graph window, its Graph Options and the Graph Data dialog, driven on the headless
// interface over a graph of three points and two steps.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/graph/graph_data_dialog.h"
#include "contourcore/graph/graph_data_export.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/print_service.h"
#include "platform/ui/window.h"
#include "tests/programs/wendal3/wendal3_session.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

// Checks the graph window, its options and the data dialog by playing a script of user steps
// against them and comparing chart, settings, clipboard and files afterwards. The data path runs
// through globals: StartWithGraph fills g_graphData, g_resultProblem and g_resultSettings, and the
// window and the export read them from there. StartWithGraph comes first in a session, tests then
// adjust the globals, and only after that open the window and call RunAll, or call ShowData. A
// test that needs a second session ends the first with FinishProgram and clears running_.
class Wendal3Graph : public Wendal3Session {
  protected:
    // Total head at three points along a line through steps 1 and 2, the second on 2.5 % larger heads.
    void StartWithGraph(const std::string& script) {
        // The script is handed over before the data exists; its steps need the table below and an
        // open window or dialog, so tests play them later.
        Start(script);
        // The times 0.25 and 1500 come back as the time row of the all-data table, and the step
        // numbers 1 and 2 as the column titles Head1 and Head2.
        g_resultProblem.steps = {{folder_ + "/dam.h01", 0.25f, 1}, {folder_ + "/dam.h02", 1500.0f, 2}};
        g_resultSettings.graph.quantity = 0;
        g_resultSettings.graph.versus = kVersusDistance;
        // Three rows for the points and two columns for the steps. An ASSERT in a helper leaves
        // only that helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test
        // as well.
        ASSERT_TRUE(SizeGraphData(3, 2, false));
        const double axis[3] = {0.0, 2.5, 7.125};
        // The 2.5 % holds for the first two rows (9.5 x 1.025 = 9.7375). The third departs from
        // it: -0.125 rules out a logarithmic axis, and 1.0e5 exercises a larger exponent in the
        // exported text.
        const double heads[3][2] = {{10.0, 10.25}, {9.5, 9.7375}, {-0.125, 1.0e5}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                // Each column carries its own copy of the axis, so the same distance is written
                // once per step.
                g_graphData.AxisAt(r, c) = axis[r];
                g_graphData.ValueAt(r, c) = heads[r][c];
            }
        g_graphData.nodes = {4, 9, 17};
        // These are indices into g_resultProblem.steps, not step numbers: index 0 leads to step
        // number 1, which the column titles show.
        g_graphData.steps = {0, 1};
    }

    void OpenGraph() {
        ASSERT_EQ(OpenGraphWindow(*g_frameWindow, "Total Head vs. Distance"), 1);
        ASSERT_NE(GraphWindow(), nullptr);
    }

    int ShowData() {
        // RunAll plays whatever steps the dialog has left, so the clipboard and the files are
        // compared only once the script has ended.
        const int result = ShowGraphDataDialog(g_frameWindow);
        RunAll();
        return result;
    }

    std::string Log() const { return log_.str(); }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
    static std::string Clipboard() { return vh::KeptClipboard().text; }
};

// ---- the graph window ----

TEST_F(Wendal3Graph, TheWindowOpensBesideItsOwnerWithTheGraphTitleAndPlotsAnewInPlace) {
    ASSERT_NO_FATAL_FAILURE(StartWithGraph(""));
    ASSERT_NO_FATAL_FAILURE(OpenGraph());
    vh::Window* window = GraphWindow();
    EXPECT_EQ(window->Text(), "Total Head vs. Distance");
    EXPECT_EQ(window->Owner(), g_frameWindow);
    const vh::Rect owner = vh::ScreenRect(g_frameWindow), rect = vh::ScreenRect(window);
    EXPECT_EQ(rect.top, owner.top);
    EXPECT_EQ(rect.Width(), 350);
    // Either side of the owner will do, but the two windows must share an edge exactly, with
    // neither gap nor overlap.
    EXPECT_TRUE(rect.right == owner.left || rect.left == owner.right);
    EXPECT_TRUE(GraphChart().IsDrawn());

    // Another build redraws the same window.
    g_resultSettings.graph.quantity = 1;
    ASSERT_EQ(OpenGraphWindow(*g_frameWindow, "Pressure vs. Distance"), 1);
    // The same pointer proves that the second build reused the window instead of creating another
    // one.
    EXPECT_EQ(GraphWindow(), window);
    EXPECT_EQ(window->Text(), "Pressure vs. Distance");
    EXPECT_EQ(GraphChart().GraphTitle(), "Pressure vs. Distance");

    CloseGraphWindow();
    EXPECT_EQ(GraphWindow(), nullptr);
}

TEST_F(Wendal3Graph, TheWindowsMenuCopiesPrintsAndClosesTheGraph) {
    // The steps address the graph by part of its title, so the window has to be open under that
    // title before RunAll plays them.
    ASSERT_NO_FATAL_FAILURE(StartWithGraph(
        "command 210 Total Head\nanswer ok\ncommand 200 Total Head\ncommand 108 Total Head\n"));
    ASSERT_NO_FATAL_FAILURE(OpenGraph());
    // Print jobs and clipboard outlast a single action. Clearing them before the steps run makes
    // the count of one job, and the picture, the result of this script alone.
    vh::ClearRecordedPrintJobs();
    vh::ClearKeptClipboard();
    RunAll();
    EXPECT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Picture);
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u) << Log();
    const vh::PrintedDocument& job = vh::RecordedPrintJobs()[0];
    EXPECT_TRUE(job.completed);
    ASSERT_EQ(job.pages.size(), 1u);
    const auto& calls = job.pages[0]->Calls();
    // The title may be drawn at any place in the page's sequence of calls, so the whole page is
    // searched for it.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const vh::DrawCall& call) { return call.text == "Total Head vs. Distance"; }));
    EXPECT_EQ(GraphWindow(), nullptr);
}

// ---- Graph Options ----

TEST_F(Wendal3Graph, OptionsKeepEditedTitlesTurnTheGraphAndKeepStyledAndThickLinesApart) {
    ASSERT_NO_FATAL_FAILURE(StartWithGraph(
        "command 120 Total Head\nset 810 Heads along the drain\nclick 819\nclick 817\nclick 1\n"));
    g_graphData.ValueAt(2, 0) = 0.5;  // every head above 0: Semi-Log may be chosen
    ASSERT_NO_FATAL_FAILURE(OpenGraph());
    RunAll();
    const GraphSettings& graph = g_resultSettings.graph;
    EXPECT_EQ(graph.graphTitle, "Heads along the drain");
    // Turned: the quantity along the bottom, the distance upwards.
    EXPECT_EQ(graph.horizontalTitle, "Total Head");
    EXPECT_EQ(graph.verticalTitle, "Distance");
    // Compared as a whole value, so a thick-lines flag left on beside the styled one would fail
    // here.
    EXPECT_EQ(graph.lineFlags,
              kGraphSymbols | kGraphColor | kGraphStyledLines | kGraphLegend | kGraphRotated);
    const vh::LineChart& chart = GraphChart();
    EXPECT_EQ(chart.GraphTitle(), "Heads along the drain");
    EXPECT_EQ(chart.LeftTitle(), "Distance");
    // The turned chart takes the distances as its vertical data, so the swap reaches the plotted
    // values and not just the titles.
    EXPECT_EQ(chart.YData(), g_graphData.axis);
    // The mask keeps both line options; equality with the styled one alone shows that thick lines
    // are off in the chart too.
    EXPECT_EQ(chart.Options() & (vh::kChartStyledLines | vh::kChartThickLines), vh::kChartStyledLines);

    // The edited title stays for the same quantity and axis, and goes with another quantity.
    ASSERT_EQ(OpenGraphWindow(*g_frameWindow, "Total Head vs. Distance"), 1);
    EXPECT_EQ(chart.GraphTitle(), "Heads along the drain");
    // The caller's title was ignored just above because quantity and axis were unchanged. A new
    // quantity drops the edited title and, as the last check shows, the rotation as well.
    g_resultSettings.graph.quantity = 2;
    ASSERT_EQ(OpenGraphWindow(*g_frameWindow, "Pressure Head vs. Distance"), 1);
    EXPECT_EQ(chart.GraphTitle(), "Pressure Head vs. Distance");
    EXPECT_EQ(g_resultSettings.graph.lineFlags & kGraphRotated, 0);
}

TEST_F(Wendal3Graph, OptionsOfferSemiLogOnlyForPositiveValuesAndTakeTheFontAsAPercentage) {
    // The third point's head is below 0: Semi-Log cannot be checked.
    ASSERT_NO_FATAL_FAILURE(
        StartWithGraph("command 120 Total Head\nclick 642\nfont 24 bold Liberation Serif\nclick 813\n"));
    g_resultSettings.graph.axisFlags = kGraphSemiLog | kGraphGridLines;
    ASSERT_NO_FATAL_FAILURE(OpenGraph());
    EXPECT_EQ(g_resultSettings.graph.axisFlags, kGraphGridLines);  // the plot itself cleared it
    // The plot has just cleared Semi-Log, so it is set again to make the options dialog meet the
    // flag with a negative head still in the table.
    g_resultSettings.graph.axisFlags = kGraphSemiLog | kGraphGridLines;
    RunAll();
    EXPECT_TRUE(Logged("dialog: font: Liberation Serif 24 bold")) << Log();
    EXPECT_TRUE(Logged("error: line 4")) << Log();  // Semi-Log is disabled
    // The first session is ended and marked as ended before another starts within the same test.
    FinishProgram();
    running_ = false;

    ASSERT_NO_FATAL_FAILURE(
        StartWithGraph("command 120 Total Head\nclick 642\nfont 24 bold Liberation Serif\n"
                       "click 814\nclick 1\n"));
    // A known starting percentage, so that the 200 expected below can only come from the font
    // chosen in the dialog.
    g_resultSettings.graph.fontSize = 100;
    ASSERT_NO_FATAL_FAILURE(OpenGraph());
    RunAll();
    const GraphSettings& graph = g_resultSettings.graph;
    EXPECT_EQ(graph.fontFace, "Liberation Serif");
    EXPECT_EQ(graph.fontFlags, kGraphFontBold);
    EXPECT_FLOAT_EQ(graph.fontSize, 200);  // 24 points are 32 pixels, twice the screen's 16
    EXPECT_EQ(graph.axisFlags, 0);         // the grid was unchecked; Semi-Log was never offered
    EXPECT_EQ(GraphChart().TextFont(vh::kChartTitleFont).size, 200);
    // The title font takes the percentage as it is, while the labels are smaller: 133 is about two
    // thirds of 200.
    EXPECT_EQ(GraphChart().TextFont(vh::kChartLabelFont).size, 133);
}

// ---- Graph Data ----

TEST_F(Wendal3Graph, DataIsCopiedExactlyWithEachDelimiter) {
    // Each number carries its sign, four decimals and a three-digit exponent, so -0.125 becomes
    // -1.2500e-001. Point numbers count from 1 and are plain.
    const std::string rows[3][4] = {
        {"1", "+0.0000e+000", "+1.0000e+001", "+1.0250e+001"},
        {"2", "+2.5000e+000", "+9.5000e+000", "+9.7375e+000"},
        {"3", "+7.1250e+000", "-1.2500e-001", "+1.0000e+005"},
    };
    // The steps choose the delimiter in the dialog, delimiter is the text expected between cells,
    // and stored is the character the settings must keep. An empty custom delimiter is stored as a
    // zero character.
    struct Case {
        const char* name;
        const char* steps;
        std::string delimiter;
        char stored;
    } cases[] = {
        {"tab", "click 800\n", "\t", '\t'},
        {"comma", "click 801\n", ",", ','},
        {"space", "click 802\n", " ", ' '},
        {"custom", "click 803\nset 804 ;\n", ";", ';'},
        {"typing chooses custom", "set 804 |\n", "|", '|'},
        {"custom left empty", "click 803\nset 804 \n", "", '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartWithGraph(std::string(c.steps) + "click 805\nclick 2\n"));
        // Without this, the text copied by the case before could stand in for a copy that never
        // happened.
        vh::ClearKeptClipboard();
        ShowData();
        const std::string& d = c.delimiter;
        // The last line ends in \r\n like the others, and no delimiter follows the final column.
        std::string expected = "Pt #" + d + "Distance" + d + "Head1" + d + "Head2\r\n";
        for (const auto& row : rows) expected += row[0] + d + row[1] + d + row[2] + d + row[3] + "\r\n";
        EXPECT_EQ(Clipboard(), expected) << Log();
        EXPECT_EQ(g_resultSettings.graph.delimiter, c.stored);
        FinishProgram();
        running_ = false;
    }
}

TEST_F(Wendal3Graph, SelectedOnlyExportsTheChosenRowsAndNoneLeavesTheHeader) {
    // The restriction to selected rows is switched on while no row is selected, so the export must
    // give the header alone and not fall back to all rows.
    ASSERT_NO_FATAL_FAILURE(StartWithGraph("click 801\ncheck 807 1\nclick 805\nclick 2\n"));
    ShowData();
    EXPECT_EQ(Clipboard(), "Pt #,Distance,Head1,Head2\r\n");
    FinishProgram();
    running_ = false;

    // Rows are selected by index from 0, so 0 and 2 are points 1 and 3. They keep their own
    // numbers in the export and are not renumbered.
    ASSERT_NO_FATAL_FAILURE(
        StartWithGraph("click 801\ncheck 807 1\nselect 606 0\nselect 606 2\nclick 805\nclick 2\n"));
    ShowData();
    EXPECT_EQ(Clipboard(),
              "Pt #,Distance,Head1,Head2\r\n"
              "1,+0.0000e+000,+1.0000e+001,+1.0250e+001\r\n"
              "3,+7.1250e+000,-1.2500e-001,+1.0000e+005\r\n");
}

TEST_F(Wendal3Graph, AllDataTableListsEachNodesPlaceAndTheStepTimes) {
    ASSERT_NO_FATAL_FAILURE(StartWithGraph("click 803\nset 804 \nclick 805\nclick 2\n"));
    // Replaces the three-point table with one whose axis holds two coordinates per node, stored as
    // all x and then all y: node 4 lies at (1, -3.5) and node 9 at (2, 0).
    ASSERT_TRUE(SizeGraphData(2, 2, true));
    g_graphData.nodes = {4, 9};
    const double xy[4] = {1.0, 2.0, -3.5, 0.0};  // x of both nodes, then y
    std::copy(xy, xy + 4, g_graphData.axis.begin());
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) g_graphData.ValueAt(r, c) = 100.0 * r + c;
    EXPECT_EQ(GraphDataHeading(), "Node\tX Coordinate\tY Coordinate\tHead1\tHead2");
    // Row 0 is the time row, so the nodes start at row 1 and row 2 is node 9, with the values 100
    // and 101.
    EXPECT_EQ(GraphDataRowText(0), "    -\t---Elapsed--\t--Time----->\t+2.5000e-001\t+1.5000e+003");
    EXPECT_EQ(GraphDataRowText(2), "    9\t+2.0000e+000\t+0.0000e+000\t+1.0000e+002\t+1.0100e+002");
    // A null selection exports every row. The padding that the list text puts before the node
    // number is dropped here.
    EXPECT_EQ(GraphDataExportLines(',', nullptr),
              (std::vector<std::string>{"Node,X Coordinate,Y Coordinate,Head1,Head2",
                                        "-,---Elapsed--,--Time----->,+2.5000e-001,+1.5000e+003",
                                        "4,+1.0000e+000,-3.5000e+000,+0.0000e+000,+1.0000e+000",
                                        "9,+2.0000e+000,+0.0000e+000,+1.0000e+002,+1.0100e+002"}));
    // Selected indices count the time row as 0. Choosing it alone gives two lines: the heading and
    // that row.
    const std::vector<int> timeRowOnly{0};
    EXPECT_EQ(GraphDataExportLines(',', &timeRowOnly).size(), 2u);
    ShowData();
    // Without a delimiter the time row starts with a 0 and the values run together.
    EXPECT_EQ(Clipboard(),
              "NodeX CoordinateY CoordinateHead1Head2\r\n"
              "0---Elapsed----Time----->+2.5000e-001+1.5000e+003\r\n"
              "4+1.0000e+000-3.5000e+000+0.0000e+000+1.0000e+000\r\n"
              "9+2.0000e+000+0.0000e+000+1.0000e+002+1.0100e+002\r\n");
}

TEST_F(Wendal3Graph, AGraphAgainstTimeTitlesItsColumnsWithTheNodes) {
    ASSERT_NO_FATAL_FAILURE(StartWithGraph(""));
    // Against time the columns stand for nodes, so the titles take 4, 9 and 17 from the node list.
    // Against a coordinate, further down, they stand for steps and take the step numbers.
    g_resultSettings.graph.versus = kVersusTime;
    g_resultSettings.graph.quantity = 4;
    ASSERT_TRUE(SizeGraphData(2, 3, false));
    g_graphData.nodes = {4, 9, 17};
    EXPECT_EQ(GraphDataExportLines(',', nullptr)[0], "Pt #,Time,XVel4,XVel9,XVel17");
    // The initial state's step number shows as 0.
    g_resultSettings.graph.versus = kVersusX;
    ASSERT_TRUE(SizeGraphData(2, 2, false));
    g_resultProblem.steps[0].stepNumber = -1;
    EXPECT_EQ(GraphDataExportLines(',', nullptr)[0], "Pt #,X-Coordinate,XVel0,XVel2");
}

TEST_F(Wendal3Graph, EveryLineIsExportedWholeHoweverManyColumnsItHas) {
    const std::string path = folder_ + "/wide.txt";
    ASSERT_NO_FATAL_FAILURE(StartWithGraph("click 805\nclick 806\nfile " + path + "\nclick 2\n"));
    // 400 steps of 13 characters a value: lines far longer than any buffer of the export.
    constexpr int kColumns = 400;
    // The added entries are copies of the second step and share its number, so the loop below
    // gives each its own.
    g_resultProblem.steps.resize(kColumns, g_resultProblem.steps[1]);
    // The distances are not filled in again after this, and both expected rows show 0, so sizing
    // must not leave the old 2.5 behind.
    ASSERT_TRUE(SizeGraphData(2, kColumns, false));
    g_graphData.steps.clear();
    for (int c = 0; c < kColumns; ++c) {
        g_graphData.steps.push_back(c);
        g_resultProblem.steps[static_cast<std::size_t>(c)].stepNumber = c + 1;
        // The half added in the second row sets the rows apart: column 3 holds 3 in the first and
        // 3.5 in the second.
        for (int r = 0; r < 2; ++r) g_graphData.ValueAt(r, c) = c + 0.5 * r;
    }
    std::string expected = "Pt #\tDistance";
    for (int c = 0; c < kColumns; ++c) expected += "\tHead" + std::to_string(c + 1);
    expected += "\r\n";
    for (int r = 0; r < 2; ++r) {
        expected += std::to_string(r + 1) + "\t+0.0000e+000";
        for (int c = 0; c < kColumns; ++c) {
            char value[32];
            // Here printf writes two exponent digits, as in +3.5000e+00. The zero inserted before
            // the last two characters turns that into +3.5000e+000; values up to 399.5 need no
            // larger exponent.
            std::snprintf(value, sizeof value, "\t%+11.4e", c + 0.5 * r);
            std::string text = value;
            // Three-digit exponents, as every number the programs write.
            text.insert(text.size() - 2, "0");
            expected += text;
        }
        expected += "\r\n";
    }
    ShowData();
    EXPECT_EQ(Clipboard(), expected);
    // Copy and save ran in one visit to the dialog and must produce the same text, byte for byte.
    EXPECT_EQ(vh::test::ReadWholeFile(path), expected) << Log();
}

TEST_F(Wendal3Graph, SaveAsReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    const std::string path = folder_ + "/heads.txt";
    // The old file is far longer than the new text, so any part of it that survived the save would
    // show up in the comparison.
    vh::test::WriteWholeFile(path, std::string(5000, 'x') + "\r\n");
    ASSERT_NO_FATAL_FAILURE(StartWithGraph("click 801\nclick 806\nfile " + path + "\nclick 2\n"));
    ShowData();
    EXPECT_TRUE(Logged("file: save: " + path)) << Log();
    EXPECT_EQ(vh::test::ReadWholeFile(path),
              "Pt #,Distance,Head1,Head2\r\n"
              "1,+0.0000e+000,+1.0000e+001,+1.0250e+001\r\n"
              "2,+2.5000e+000,+9.5000e+000,+9.7375e+000\r\n"
              "3,+7.1250e+000,-1.2500e-001,+1.0000e+005\r\n");
    // Counts each entry whose name contains "heads", so a leftover beside the saved file under a
    // name derived from it would raise the count to 2.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        if (entry.path().filename().string().find("heads") != std::string::npos) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(Wendal3Graph, ASaveThatCannotCreateItsFileSaysSo) {
    // The parent folder does not exist, so the file cannot be created. The save must report that,
    // and no file may appear at the path.
    const std::string path = folder_ + "/missing-folder/heads.txt";
    ASSERT_NO_FATAL_FAILURE(StartWithGraph("click 806\nfile " + path + "\nclick 2\n"));
    ShowData();
    EXPECT_TRUE(Logged("Cannot open file.")) << Log();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
