// Wendal CONTOUR's graph data over result files written through the solver's layouts: a quantity along a
// picked line of a confined rectangle, against x and y, against time at nodes of a transient run, the
// all-data table, the messages when the choice is short, and the semi-log guard of the plot.
#include "seepage/contour/seepage_graph_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/nodegraph/graph_node_picking.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/reset/result_reset.h"
#include "framework/app/mode_state.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "seepage/contour/seepage_contour_traits.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/files/result_file_layouts.h"
#include "tests/framework/page/fake_view.h"
#include "testsupport/result_text_sink.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;
using namespace vh::seepage;

namespace {

// The confined rectangle: 11 columns at x = 0 .. 10 and 3 rows at y = 0 .. 2, 4-node elements of one
// material with a conductivity function. Each row is numbered from its middle outwards (x = 5, 4, 6, 3,
// 7, ...), so that the lowest-numbered node of a row is not at its end.
constexpr int kColumns = 11;
constexpr int kRows = 3;
constexpr float kXOrder[kColumns] = {5, 4, 6, 3, 7, 2, 8, 1, 9, 0, 10};

int NodeAt(int x, int y) {
    for (int i = 0; i < kColumns; ++i)
        if (kXOrder[i] == x) return y * kColumns + i + 1;
    return 0;
}

// Heads of steady confined flow from 20 at x = 0 to 15 at x = 10; at time t of a transient run every
// head is raised by t squared.
double HeadAt(float x, double time) {
    return 20.0 - 0.5 * x + time * time;
}

class SeepageGraphBuilders : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        vh::SetActiveStringTable(&g_wendal3StringTable);
        SetResultProductTraits(&traits_);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages_.push_back(text);
                return vh::DefaultMessageBoxAnswer(style);
            });
        folder_ = vh::test::MakeTestFolder("seepage_graph_");
        StartPage();
        vh::framework::ResetViewModeState();
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
        ResetGraphPicking();
        ResetGraphData();
        ResultProblem& p = g_resultProblem;
        p.nodes.resize(kColumns * kRows);
        for (int y = 0; y < kRows; ++y) {
            for (int i = 0; i < kColumns; ++i) {
                ResultNode& node = p.nodes[static_cast<std::size_t>(y * kColumns + i)];
                node.number = y * kColumns + i + 1;
                node.x = kXOrder[i];
                node.y = static_cast<float>(y);
                const vh::Point page = vh::framework::WorldToPage(node.x, node.y, 1);
                node.pageX = page.x;
                node.pageY = page.y;
            }
        }
        for (int y = 0; y + 1 < kRows; ++y) {
            for (int x = 0; x + 1 < kColumns; ++x) {
                ResultElement e;
                e.number = static_cast<std::int32_t>(p.elements.size()) + 1;
                const int corners[4] = {NodeAt(x + 1, y + 1), NodeAt(x, y + 1), NodeAt(x, y),
                                        NodeAt(x + 1, y)};
                for (int k = 0; k < 4; ++k) e.nodes[k] = corners[k];
                e.material = 1;
                e.integrationOrder = 4;
                p.elements.push_back(e);
            }
        }
        p.materials.resize(1);
        p.materials[0].number = 1;
        p.materials[0].model = 1;
        p.unitWeightOfWater = 10.0f;
        p.analysisView = kViewTwoDimensional;
    }
    void TearDown() override {
        ResetResultProblem(1, 0);
        ResetGraphData();
        vh::SetMessageBoxHandler(previous_);
        SetResultProductTraits(nullptr);
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // The head file of a step, written as the solver writes it, chosen as the problem's next step.
    void AddStep(int step, double time) {
        char name[32];
        std::snprintf(name, sizeof name, step < 0 ? "/rect.hin" : "/rect.h%02d", step);
        const std::string path = folder_ + name;
        SeepageResultHeader header;
        header.title = "Confined rectangle";
        header.step = step < 0 ? 0 : step;
        header.elapsedTime = time;
        vh::test::ResultTextSink sink;
        WriteSeepageResultHead(sink, header, SeepageResultKind::Head);
        vh::FixedRow row;
        for (const ResultNode& node : g_resultProblem.nodes)
            sink.Line(SeepageHeadRow(row, node.number, HeadAt(node.x, time), 0.01 * node.number, 0.0));
        vh::test::WriteWholeFile(path, sink.text_);
        g_resultProblem.steps.push_back({path, static_cast<float>(time), step});
    }

    void Choose(std::vector<std::int32_t> nodes, std::vector<std::int32_t> steps) {
        g_graphData.nodes = std::move(nodes);
        g_graphData.steps = std::move(steps);
        for (ResultNode& node : g_resultProblem.nodes) node.graphMark = 0;
        for (const std::int32_t n : g_graphData.nodes) g_resultProblem.nodes[n - 1].graphMark = 1;
    }
    void Graph(int quantity, int versus) {
        g_resultSettings.graph.quantity = quantity;
        g_resultSettings.graph.versus = versus;
    }
    void Press(int number, unsigned keys) {
        const ResultNode& node = g_resultProblem.nodes[number - 1];
        vh::framework::g_dragActive = 1;
        PickGraphNode(node.x, node.y, keys);
    }
    std::vector<std::int32_t> MarkedNodes() const {
        std::vector<std::int32_t> marked;
        for (const ResultNode& node : g_resultProblem.nodes)
            if (node.graphMark) marked.push_back(node.number);
        return marked;
    }

    FakeView view_{800, 600};
    SeepageContourTraits traits_;
    std::string folder_;
    std::vector<std::string> messages_;

  private:
    vh::MessageBoxHandler previous_;
};

// The middle row picked with two Shift clicks from its right end: the distance runs from that end, and
// the head falls along it as a straight line, whatever the numbering of the row.
TEST_F(SeepageGraphBuilders, HeadAlongAPickedLineOfAConfinedRectangleIsLinearInDistance) {
    g_resultProblem.analysisCode = kAnalysisSteadyState;
    AddStep(kStepSteadyState, 0.0);
    Press(NodeAt(10, 1), kGraphKeyShift);
    Press(NodeAt(0, 1), kGraphKeyShift);
    Choose(MarkedNodes(), {0});
    ASSERT_EQ(g_graphData.nodes.size(), 11u);
    Graph(0, kVersusDistance);
    ASSERT_EQ(BuildGraphVsDistance(nullptr), 1);
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(g_graphData.rows, 11);
    ASSERT_EQ(g_graphData.columns, 1);
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(g_graphData.nodes[r], NodeAt(10 - r, 1)) << r;
        EXPECT_DOUBLE_EQ(g_graphData.AxisAt(r, 0), r) << r;
        // Heads are kept as 32-bit floats.
        EXPECT_NEAR(g_graphData.ValueAt(r, 0), 15.0 + 0.5 * r, 1e-5) << r;
    }
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 0);  // a graph of one step loads it whole and keeps it
    // Pressure head against x is the head less the elevation 1.
    Graph(2, kVersusX);
    ASSERT_EQ(BuildGraphVsDistance(nullptr), 1);
    for (int r = 0; r < 11; ++r) {
        EXPECT_DOUBLE_EQ(g_graphData.AxisAt(r, 0), r);
        EXPECT_NEAR(g_graphData.ValueAt(r, 0), HeadAt(static_cast<float>(r), 0) - 1.0, 1e-5);
    }
}

TEST_F(SeepageGraphBuilders, AgainstYAColumnOfNodesGivesOnePointPerElevation) {
    g_resultProblem.analysisCode = kAnalysisSteadyState;
    AddStep(kStepSteadyState, 0.0);
    Choose({NodeAt(4, 2), NodeAt(4, 0), NodeAt(4, 1), NodeAt(5, 1)}, {0});
    Graph(1, kVersusY);  // pressure
    ASSERT_EQ(BuildGraphVsDistance(nullptr), 1);
    ASSERT_EQ(g_graphData.rows, 3);  // node (5, 1) shares y = 1 with (4, 1) and has the greater x
    for (int r = 0; r < 3; ++r) {
        EXPECT_DOUBLE_EQ(g_graphData.AxisAt(r, 0), r);
        EXPECT_NEAR(g_graphData.ValueAt(r, 0), (HeadAt(4, 0) - r) * 10.0, 1e-4);
    }
}

// A transient run: the graph against time at two nodes holds the head-file rows of each step, against
// the times the files carry; only the head file is read, and no step stays loaded.
TEST_F(SeepageGraphBuilders, AgainstTimeTheColumnsAreTheHeadFileRowsOfTheChosenNodes) {
    ResultProblem& p = g_resultProblem;
    p.analysisCode = kAnalysisTransient;
    const double times[] = {0.0, 0.5, 1.5, 4.0};
    AddStep(kStepInitialState, times[0]);
    for (int s = 1; s <= 3; ++s) AddStep(s, times[s]);
    for (StepFileRecord& step : p.steps) step.elapsedTime = -1;  // the files give the times
    const std::vector<std::int32_t> nodes = {NodeAt(2, 0), NodeAt(9, 2)};
    for (const int quantity : {0, 3}) {  // Total Head; Boundary Flux, from the head file alone
        SCOPED_TRACE(quantity);
        Choose(nodes, {0, 1, 2, 3});
        Graph(quantity, kVersusTime);
        ASSERT_EQ(BuildFieldGraphVsTime(nullptr), 1);
        EXPECT_TRUE(messages_.empty());
        ASSERT_EQ(g_graphData.rows, 4);
        ASSERT_EQ(g_graphData.columns, 2);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 2; ++c) {
                const ResultNode& node = p.nodes[nodes[c] - 1];
                EXPECT_DOUBLE_EQ(g_graphData.AxisAt(r, c), times[r]);
                const double expected = quantity == 0 ? HeadAt(node.x, times[r]) : 0.01 * node.number;
                EXPECT_NEAR(g_graphData.ValueAt(r, c), expected, 1e-4) << r << " " << c;
            }
        }
        EXPECT_EQ(FieldOf(p).loadedStep, -1);
    }
}

TEST_F(SeepageGraphBuilders, TheAllDataTableKeepsAStepLoadedOnlyWhenItIsTheOnlyOne) {
    ResultProblem& p = g_resultProblem;
    p.analysisCode = kAnalysisTransient;
    AddStep(1, 1.0);
    AddStep(2, 2.0);
    // The table takes the marked nodes in table order.
    Choose({NodeAt(0, 2), NodeAt(5, 0)}, {1});
    Graph(0, kVersusDistance);
    ASSERT_EQ(BuildFieldGraphAllData(nullptr), 1);
    ASSERT_EQ(g_graphData.rows, 2);
    ASSERT_EQ(g_graphData.columns, 1);
    EXPECT_TRUE(g_graphData.allData);
    EXPECT_EQ(g_graphData.nodes, (std::vector<std::int32_t>{NodeAt(5, 0), NodeAt(0, 2)}));
    EXPECT_DOUBLE_EQ(g_graphData.NodeX(0), 5);
    EXPECT_DOUBLE_EQ(g_graphData.NodeY(1), 2);
    EXPECT_NEAR(g_graphData.ValueAt(1, 0), HeadAt(0, 2.0), 1e-5);
    EXPECT_EQ(FieldOf(p).loadedStep, 1);
    Choose({NodeAt(5, 0)}, {0, 1});
    ASSERT_EQ(BuildFieldGraphAllData(nullptr), 1);
    EXPECT_NEAR(g_graphData.ValueAt(0, 0), HeadAt(5, 1.0), 1e-5);
    EXPECT_NEAR(g_graphData.ValueAt(0, 1), HeadAt(5, 2.0), 1e-5);
    EXPECT_EQ(FieldOf(p).loadedStep, -1);
}

// What each builder says when the choice is short; a steady state has nothing to graph against time and
// says nothing.
TEST_F(SeepageGraphBuilders, AShortChoiceIsReportedAndBuildsNothing) {
    ResultProblem& p = g_resultProblem;
    p.analysisCode = kAnalysisTransient;
    AddStep(1, 1.0);
    AddStep(2, 2.0);
    struct Case {
        const char* name;
        int (*build)(vh::Window*);
        int versus;
        std::vector<std::int32_t> nodes;
        std::vector<std::int32_t> steps;
        const char* message;
    };
    const Case cases[] = {
        {"one node along a line",
         BuildGraphVsDistance,
         kVersusDistance,
         {1},
         {0},
         "At least two nodes must be selected for the graph."},
        {"no step along a line",
         BuildGraphVsDistance,
         kVersusX,
         {1, 2},
         {},
         "At least one time step must be selected for the graph."},
        {"one step against time",
         BuildFieldGraphVsTime,
         kVersusTime,
         {1},
         {0},
         "At least two time steps must be selected for the graph."},
        {"no node against time",
         BuildFieldGraphVsTime,
         kVersusTime,
         {},
         {0, 1},
         "At least one node must be selected for the graph."},
        {"no node for all data",
         BuildFieldGraphAllData,
         kVersusDistance,
         {},
         {0},
         "At least one node must be selected for the graph."},
        {"no step for all data",
         BuildFieldGraphAllData,
         kVersusDistance,
         {1},
         {},
         "At least one time step must be selected for the graph."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        Choose(c.nodes, c.steps);
        Graph(0, c.versus);
        EXPECT_EQ(c.build(nullptr), 0);
        EXPECT_EQ(messages_, std::vector<std::string>{c.message});
    }
    p.analysisCode = kAnalysisSteadyState;
    messages_.clear();
    Choose({1}, {0});
    EXPECT_EQ(BuildFieldGraphVsTime(nullptr), 0);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(SeepageGraphBuilders, AMissingHeadFileIsReportedAndLeavesNoStepLoaded) {
    g_resultProblem.analysisCode = kAnalysisTransient;
    AddStep(1, 1.0);
    AddStep(2, 2.0);
    vh::test::WriteWholeFile(g_resultProblem.steps[1].resultPath, "only a title\r\n");
    Choose({1}, {0, 1});
    Graph(0, kVersusTime);
    EXPECT_EQ(BuildFieldGraphVsTime(nullptr), 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind("Cannot read head file.", 0), 0u) << messages_[0];
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, -1);
}

// The plot may draw a logarithmic vertical axis only over values above 0: pressures that reach 0 or
// below at the top of the rectangle keep it linear, heads allow it, and a graph against y is judged by
// its horizontal values.
TEST_F(SeepageGraphBuilders, SemiLogIsOfferedOnlyForValuesAboveZero) {
    g_resultProblem.analysisCode = kAnalysisSteadyState;
    AddStep(kStepSteadyState, 0.0);
    Choose({NodeAt(0, 0), NodeAt(0, 1), NodeAt(0, 2)}, {0});
    Graph(0, kVersusY);
    ASSERT_EQ(BuildGraphVsDistance(nullptr), 1);
    EXPECT_EQ(AreGraphValuesPositive(false), 1);
    EXPECT_EQ(AreGraphValuesPositive(true), 0);  // the y axis starts at 0
    // Pressure head at x = 10: 15 - y, all above 0; raise the nodes above the water and it is not.
    for (ResultNode& node : g_resultProblem.nodes) node.y *= 10;
    ComputeNodalPressures(g_resultProblem);
    Choose({NodeAt(10, 0), NodeAt(10, 1), NodeAt(10, 2)}, {0});
    Graph(2, kVersusDistance);
    ASSERT_EQ(BuildGraphVsDistance(nullptr), 1);
    // Measured from the lowest-numbered node, an end of the line: the bottom one first.
    EXPECT_NEAR(g_graphData.ValueAt(0, 0), 15.0, 1e-5);
    EXPECT_NEAR(g_graphData.ValueAt(2, 0), -5.0, 1e-5);
    EXPECT_EQ(AreGraphValuesPositive(false), 0);
}

}  // namespace
