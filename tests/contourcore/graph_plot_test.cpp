// The graph of the Draw Graph dialog's data as the chart receives it: titles, rotation, legend, the look
// of the series, fonts and the logarithmic scale's guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"

// Defined in another source file. SetUp makes it the active table before anything is plotted, and
// the titles and "Node" legend texts compared below depend on that.
extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;

namespace {

// The settings, the data tables, the problem's steps and the active string table are globals
// shared with other tests. Each test therefore starts from reset state and hands back cleared
// state.
class GraphPlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        ResetResultSettings();
        ResetGraphData();
        // Times 0.5, 2 and 10 at indices 0 to 2. Fill hands out these indices, and the legend test
        // expects these times as text.
        g_resultProblem.steps = {{"a.h01", 0.5f, 1}, {"a.h02", 2.0f, 2}, {"a.h03", 10.0f, 3}};
    }
    void TearDown() override {
        g_resultProblem.steps.clear();
        ResetGraphData();
        vh::SetActiveStringTable(nullptr);
    }

    // rows x columns of values; the axis table holds the row's distance in every column.
    static void Fill(int rows, int columns, double first = 1.0) {
        // The ASSERT needs a function returning void, and a failure leaves only Fill, not the test
        // that called it.
        ASSERT_TRUE(SizeGraphData(rows, columns, false));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Row 0 is at distance 0, which is not above zero. The logarithmic tests use this
                // to make the axis table unfit for a log scale.
                g_graphData.AxisAt(r, c) = 2.0 * r;
                // Columns lie 10 apart. Fill(3, 2, 0.5) gives 0.5, 1.5, 2.5 and 10.5, 11.5, 12.5,
                // so the smallest value is the first argument.
                g_graphData.ValueAt(r, c) = first + r + 10.0 * c;
            }
        g_graphData.steps.clear();
        g_graphData.nodes.clear();
        // The remainder keeps each index within the three steps of SetUp, also for fifteen
        // columns.
        for (int c = 0; c < columns; ++c) g_graphData.steps.push_back(c % 3);
        for (int r = 0; r < rows; ++r) g_graphData.nodes.push_back(r + 7);
    }

    // Tests keep the returned reference and call Plot again without taking a new one, so they rely
    // on GraphChart giving the same object after each plot. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    static const vh::LineChart& Plot() {
        EXPECT_EQ(PlotGraph(nullptr, true), 1);
        return GraphChart();
    }

    static GraphSettings& Graph() { return g_resultSettings.graph; }
};

TEST_F(GraphPlotTest, TitlesNameTheQuantityAndAxisAndAGraphAgainstYIsTurnedWithItsAxisTitlesExchanged) {
    Fill(3, 1);
    Graph().quantity = 2;
    Graph().versus = kVersusDistance;
    const vh::LineChart& chart = Plot();
    EXPECT_EQ(chart.GraphTitle(), "Pressure Head vs. Distance");
    EXPECT_EQ(chart.LeftTitle(), "Pressure Head");
    EXPECT_EQ(chart.BottomTitle(), "Distance");
    // The plot notes which quantity and axis its titles were made for; a later plot with the same
    // pair leaves edited titles alone, as the next test checks.
    EXPECT_EQ(Graph().titledQuantity, 2);
    EXPECT_EQ(Graph().titledVersus, kVersusDistance);
    EXPECT_EQ(Graph().lineFlags & kGraphRotated, 0);
    EXPECT_EQ(chart.YData(), g_graphData.values);
    EXPECT_EQ(chart.XData(), g_graphData.axis);

    Graph().versus = kVersusY;
    Plot();
    EXPECT_EQ(chart.GraphTitle(), "Pressure Head vs. Y");
    EXPECT_EQ(chart.LeftTitle(), "Y");
    EXPECT_EQ(chart.BottomTitle(), "Pressure Head");
    EXPECT_EQ(Graph().verticalTitle, "Y");
    EXPECT_EQ(Graph().horizontalTitle, "Pressure Head");
    EXPECT_NE(Graph().lineFlags & kGraphRotated, 0);
    // The heights go up the page, the quantity across it.
    EXPECT_EQ(chart.YData(), g_graphData.axis);
    EXPECT_EQ(chart.XData(), g_graphData.values);

    // Going back to an unrotated axis must also take the rotation bit out again, since the bit
    // stays in the settings between plots.
    Graph().versus = kVersusX;
    Plot();
    EXPECT_EQ(Graph().lineFlags & kGraphRotated, 0);
    EXPECT_EQ(chart.LeftTitle(), "Pressure Head");
    EXPECT_EQ(chart.BottomTitle(), "X");
}

TEST_F(GraphPlotTest, TitlesTheUserEditedStayUntilTheQuantityOrTheAxisChanges) {
    Fill(3, 1);
    // The edits have to follow a first plot, which has made the titles and noted their quantity
    // and axis.
    Plot();
    Graph().graphTitle = "Heads along the toe drain";
    Graph().verticalTitle = "Head (m)";
    Graph().horizontalTitle = "Along the drain (m)";
    const vh::LineChart& chart = Plot();
    EXPECT_EQ(chart.GraphTitle(), "Heads along the toe drain");
    EXPECT_EQ(chart.LeftTitle(), "Head (m)");
    EXPECT_EQ(chart.BottomTitle(), "Along the drain (m)");

    // A new quantity discards the edited texts: the graph title and the vertical title are both
    // made afresh.
    Graph().quantity = 1;
    Plot();
    EXPECT_EQ(chart.GraphTitle(), "Pressure vs. Distance");
    EXPECT_EQ(Graph().verticalTitle, "Pressure");
}

TEST_F(GraphPlotTest, LegendNamesEachStepsTimeAcrossNodesAndEachNodeAgainstTime) {
    Fill(4, 3);
    Graph().lineFlags |= kGraphLegend;
    const vh::LineChart& chart = Plot();
    // Columns 0 to 2 carry steps 0 to 2, so the texts are 0.5, 2 and 10 with four decimals and a
    // three-digit exponent on every platform.
    EXPECT_EQ(chart.LegendTexts(), (std::vector<std::string>{"5.0000e-001", "2.0000e+000", "1.0000e+001"}));

    Graph().versus = kVersusTime;
    // Against time a column is a node, so three numbers replace the four from Fill. They are out
    // of order to show that the legend follows the columns and does not sort.
    g_graphData.nodes = {12, 5, 300};
    Plot();
    EXPECT_EQ(chart.LegendTexts(), (std::vector<std::string>{"Node 12", "Node 5", "Node 300"}));

    // One series has no legend (Draw Graph clears the bit for it).
    Graph().lineFlags &= ~kGraphLegend;
    Plot();
    EXPECT_TRUE(chart.LegendTexts().empty());
}

TEST_F(GraphPlotTest, SeriesTakeSymbolsColoursAndLineStylesByColumn) {
    // Fifteen columns run past the end of both cycles: symbols start again with 7 at column 10,
    // colours with 4 at column 14. Colour 7 does not occur.
    Fill(2, 15);
    Graph().lineFlags = kGraphSymbols | kGraphColor | kGraphThickLines;
    Graph().axisFlags = kGraphGridLines;
    const vh::LineChart& chart = Plot();
    // Column:                      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14
    const std::vector<int> symbols{7, 6, 2, 3, 4, 5, 8, 9, 0, 1, 7, 6, 2, 3, 4};
    const std::vector<int> colours{4, 1, 2, 3, 0, 5, 6, 8, 9, 10, 11, 12, 13, 14, 4};
    EXPECT_EQ(chart.Symbols(), symbols);
    EXPECT_EQ(chart.Colors(), colours);
    EXPECT_EQ(chart.LineStyles(), std::vector<int>(15, 1));
    EXPECT_EQ(chart.Options(),
              vh::kChartBaseOption | vh::kChartSymbols | vh::kChartGrid | vh::kChartThickLines);

    // Without kGraphColor the monochrome option is set. Styled lines repeat after five styles, and
    // thick lines set every style to 1 even when styled lines are asked for as well.
    struct Case {
        const char* name;
        std::int32_t lineFlags;
        std::int32_t axisFlags;
        unsigned options;
        std::vector<int> styles;
    } cases[] = {
        {"styled lines",
         kGraphStyledLines | kGraphColor,
         0,
         vh::kChartBaseOption | vh::kChartStyledLines,
         {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
        {"thick lines win over styled", kGraphStyledLines | kGraphThickLines | kGraphColor, 0,
         vh::kChartBaseOption | vh::kChartThickLines, std::vector<int>(15, 1)},
        {"plain lines in black",
         0,
         kGraphGridLines,
         vh::kChartBaseOption | vh::kChartGrid | vh::kChartMonochrome,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph().lineFlags = c.lineFlags;
        Graph().axisFlags = c.axisFlags;
        Plot();
        EXPECT_EQ(chart.Options(), c.options);
        // The plain case comes after one that left fifteen styles in the chart, so its empty list
        // also shows that a plot removes the styles of the one before.
        EXPECT_EQ(chart.LineStyles(), c.styles);
    }
}

// Fractions are dropped, not rounded: two thirds of 100 is 66.67 and gives 66, and 80.9 gives a
// title of 80 and other texts of 53.
TEST_F(GraphPlotTest, TitleFontTakesTheSizeAndTheOtherTextsTwoThirdsOfIt) {
    Fill(2, 1);
    struct Case {
        float size;
        std::int32_t flags;
        int title, others, style;
    } cases[] = {
        {100, 0, 100, 66, 0},
        {150, kGraphFontBold, 150, 100, vh::kChartFontBold},
        {80.9f, kGraphFontBold | kGraphFontItalic, 80, 53, vh::kChartFontBold | vh::kChartFontItalic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Graph().fontSize = c.size;
        Graph().fontFlags = c.flags;
        Graph().fontFace = "Liberation Serif";
        const vh::LineChart& chart = Plot();
        EXPECT_EQ(chart.TextFont(vh::kChartTitleFont).size, c.title);
        EXPECT_EQ(chart.TextFont(vh::kChartTitleFont).style, c.style);
        EXPECT_EQ(chart.TextFont(vh::kChartTitleFont).face, "Liberation Serif");
        for (int element : {vh::kChartAxisTitleFont, vh::kChartLegendFont, vh::kChartLabelFont}) {
            EXPECT_EQ(chart.TextFont(element).size, c.others);
            EXPECT_EQ(chart.TextFont(element).style, c.style);
        }
    }
}

TEST_F(GraphPlotTest, SemiLogNeedsEveryVerticalValueAboveZeroElseItIsClearedForLaterPlots) {
    Fill(3, 2, 0.5);
    Graph().axisFlags = kGraphSemiLog | kGraphGridLines;
    const vh::LineChart& chart = Plot();
    EXPECT_EQ(chart.Scale(), vh::kChartLogarithmic);
    // A scale that can be drawn leaves the user's flag as it was.
    EXPECT_EQ(Graph().axisFlags, kGraphSemiLog | kGraphGridLines);

    // Rotated, the axis table (distances from 0) gives the vertical axis.
    Graph().versus = kVersusY;
    Plot();
    EXPECT_EQ(chart.Scale(), vh::kChartLinear);
    EXPECT_EQ(Graph().axisFlags, kGraphGridLines);

    Graph().versus = kVersusDistance;
    // The rotated plot has cleared the semi-log bit, so it must be set again before the next
    // check.
    Graph().axisFlags = kGraphSemiLog;
    // One value barely below zero in the last row and column is enough, so the whole table has to
    // be searched.
    g_graphData.ValueAt(2, 1) = -1e-9;
    Plot();
    EXPECT_EQ(chart.Scale(), vh::kChartLinear);
    EXPECT_EQ(Graph().axisFlags, 0);
    // The data is unchanged and the bit is already gone, so the scale stays linear.
    Plot();
    EXPECT_EQ(chart.Scale(), vh::kChartLinear);
}

// The argument tells whether the graph is rotated: false looks at the values, true at the axis
// table.
TEST_F(GraphPlotTest, ValuesArePositiveOnlyWhenTheSmallestOfTheVerticalTableIsAboveZero) {
    Fill(2, 2, 1.0);
    EXPECT_EQ(AreGraphValuesPositive(false), 1);
    EXPECT_EQ(AreGraphValuesPositive(true), 0);  // the first distance is 0
    // Exactly zero counts as not positive, as it has no logarithm.
    g_graphData.ValueAt(1, 1) = 0.0;
    EXPECT_EQ(AreGraphValuesPositive(false), 0);
    ResetGraphData();
    EXPECT_EQ(AreGraphValuesPositive(false), 0);  // nothing to show on any scale
}

TEST_F(GraphPlotTest, GraphDataTablesAreSizedForTheBuildOrLeftEmpty) {
    ASSERT_TRUE(SizeGraphData(3, 2, true));
    EXPECT_EQ(g_graphData.axis.size(), 6u);  // every x, then every y
    EXPECT_EQ(g_graphData.values.size(), 6u);
    ASSERT_TRUE(SizeGraphData(3, 4, false));
    EXPECT_EQ(g_graphData.axis.size(), 12u);
    // A refused size also empties the 3 by 4 tables made just before, so no old data is left under
    // a failed call.
    EXPECT_FALSE(SizeGraphData(-1, 2, false));
    EXPECT_EQ(g_graphData.rows, 0);
    EXPECT_TRUE(g_graphData.values.empty());
}

}  // namespace
