// Wendal CONTOUR's Draw Graph dialog on the headless interface, over small solved problems whose head
// files were written through the solver's layouts: the steps it offers, the versus choice with and
// without a steady state, Graph... and the graph window, a short choice, and the picking mode that lasts
// as long as the dialog.
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/nodegraph/draw_graph_dialog.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/core/data_file_path.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "seepage/files/result_file_layouts.h"
#include "tests/programs/wendal3/wendal3_session.h"
#include "testsupport/result_text_sink.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

class Wendal3DrawGraph : public Wendal3Session {
  protected:
    // Nodes 1-4 along y = 0 and 5-8 along y = 1, three square elements; step s (by its number) has a
    // head file with head 10 + s + node x.
    void StartWithProblem(const std::string& script, int analysis, const std::vector<int>& steps) {
        Start(script);
        SetDataFilePath(folder_ + "/dam.wnd");
        ResultProblem& p = g_resultProblem;
        p.nodes.clear();
        for (int i = 0; i < 8; ++i)
            p.nodes.push_back(ResultNode{i + 1, static_cast<float>(i % 4), static_cast<float>(i / 4)});
        p.elements = {ResultElement{1, {6, 5, 1, 2}, 0, 0, 1, 4}, ResultElement{2, {7, 6, 2, 3}, 0, 0, 1, 4},
                      ResultElement{3, {8, 7, 3, 4}, 0, 0, 1, 4}};
        p.materials.assign(1, ResultMaterial{});
        p.materials[0].number = 1;
        p.materials[0].model = 1;
        p.analysisCode = analysis;
        p.steps.clear();
        for (const int s : steps) {
            const std::string path =
                folder_ + (s < 0 ? std::string("/dam.hin") : vh::Format("/dam.h%02d", s));
            WriteHeads(path, s);
            p.steps.push_back({path, static_cast<float>(s < 0 ? 0 : s), s});
        }
        FieldOf(p).loadedStep = -1;
    }

    void WriteHeads(const std::string& path, int step) {
        vh::FixedRow row;
        vh::test::ResultTextSink head;
        vh::seepage::SeepageResultHeader header;
        header.title = "Fixture";
        header.step = step < 0 ? 0 : step;
        header.elapsedTime = step < 0 ? 0 : step;
        vh::seepage::WriteSeepageResultHead(head, header, vh::seepage::SeepageResultKind::Head);
        for (int n = 1; n <= 8; ++n)
            head.Line(
                vh::seepage::SeepageHeadRow(row, n, 10.0 + (step < 0 ? 0 : step) + (n - 1) % 4, 0.0, 0.0));
        vh::test::WriteWholeFile(path, head.text_);
    }

    void Mark(const std::vector<int>& nodes) {
        for (ResultNode& node : g_resultProblem.nodes) node.graphMark = 0;
        for (const int n : nodes) g_resultProblem.nodes[n - 1].graphMark = 1;
    }

    vh::Control* Item(int id) const {
        vh::Dialog* dialog = DrawGraphDialog();
        return dialog ? dialog->Item(id) : nullptr;
    }
    std::vector<std::string> StepLines() const {
        std::vector<std::string> lines;
        if (vh::Control* list = Item(607))
            for (int r = 0; r < list->Count(); ++r) lines.push_back(list->RowText(r));
        return lines;
    }
    std::string Log() const { return log_.str(); }
};

TEST_F(Wendal3DrawGraph, ASteadyStateOffersNoTimeAndOneFixedStepLine) {
    StartWithProblem("click 2\n", kAnalysisSteadyState, {0});
    g_resultSettings.viewFlags[kResultViewNodes] = 0;
    RouteFrameCommand(kCmdGraph);
    ASSERT_NE(DrawGraphDialog(), nullptr);
    EXPECT_EQ(g_modelessDialog, DrawGraphDialog());
    EXPECT_EQ(g_currentMode, kModeGraphNodes);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 1);  // the nodes to pick are shown
    EXPECT_EQ(Item(780)->Count(), 14);
    EXPECT_EQ(Item(780)->RowText(13), "Vol. W.C. Fn. Slope");
    ASSERT_EQ(Item(781)->Count(), 3);
    EXPECT_EQ(Item(781)->RowText(2), "Y-Coordinate");
    EXPECT_EQ(StepLines(), std::vector<std::string>{"    0\tSteady-State"});
    EXPECT_TRUE(Item(607)->IsSelected(0));
    EXPECT_FALSE(vh::IsWindowEnabled(Item(607)));
    EXPECT_FALSE(vh::IsWindowEnabled(Item(785)));
    EXPECT_EQ(vh::GetDlgItemText(DrawGraphDialog(), 605), "1 of 1 selected.");
    // Done closes the dialog and ends the picking mode.
    RunAll();
    EXPECT_EQ(DrawGraphDialog(), nullptr);
    EXPECT_EQ(g_modelessDialog, nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
}

// Lines in order of time, the steady state's among them; against time the steady state has no place and
// comes back, chosen, when another axis is chosen.
TEST_F(Wendal3DrawGraph, TimeTakesTheSteadyStateLineAwayAndAnotherAxisBringsItBack) {
    StartWithProblem("click 786\nselect 781 3\nselect 781 0\n", kAnalysisTransient, {2, -1, 0, 1});
    RouteFrameCommand(kCmdGraph);
    const std::string init = "    (init)\t" + vh::Format("%11.4e", 0.0);
    const std::vector<std::string> all = {"    0\tSteady-State", init, vh::Format("%5d\t%11.4e", 1, 1.0),
                                          vh::Format("%5d\t%11.4e", 2, 2.0)};
    EXPECT_EQ(StepLines(), all);
    EXPECT_EQ(vh::GetDlgItemText(DrawGraphDialog(), 605), "4 of 4 selected.");
    Step();  // None
    EXPECT_EQ(vh::GetDlgItemText(DrawGraphDialog(), 605), "0 of 4 selected.");
    Step();  // Time
    EXPECT_EQ(StepLines(), std::vector<std::string>(all.begin() + 1, all.end()));
    Step();  // Distance
    EXPECT_EQ(StepLines(), all);
    EXPECT_TRUE(Item(607)->IsSelected(0));
    EXPECT_FALSE(Item(607)->IsSelected(1));
}

TEST_F(Wendal3DrawGraph, GraphBuildsTheChosenStepsAndShowsThemInTheGraphWindow) {
    StartWithProblem("select 781 1\nclick 787\nclick 786\nselect 607 2\nclick 787\nclick 2\n",
                     kAnalysisTransient, {-1, 1, 2});
    RouteFrameCommand(kCmdGraph);
    Mark({2, 3, 1});  // as picked on the drawing
    Step();
    Step();  // Graph... against x over every step
    ASSERT_NE(GraphWindow(), nullptr) << Log();
    EXPECT_EQ(g_graphData.rows, 3);
    EXPECT_EQ(g_graphData.columns, 3);
    EXPECT_NE(g_resultSettings.graph.lineFlags & kGraphLegend, 0);
    EXPECT_DOUBLE_EQ(g_graphData.ValueAt(2, 2), 10.0 + 2 + 2);  // node 3 (x = 2) in step 2
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, -1);
    Step();
    Step();  // step 2 alone
    Step();
    EXPECT_EQ(g_graphData.columns, 1);
    EXPECT_EQ(g_resultSettings.graph.lineFlags & kGraphLegend, 0);  // one series: no legend
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 2);
    ASSERT_NE(GraphWindow(), nullptr);
    // Done closes the graph window with the dialog, and the marks with the mode; the choice stays.
    RunAll();
    EXPECT_EQ(GraphWindow(), nullptr);
    EXPECT_EQ(g_resultProblem.nodes[1].graphMark, 0);
    EXPECT_EQ(g_graphData.nodes, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(g_resultSettings.graph.versus, kVersusX);
}

TEST_F(Wendal3DrawGraph, AShortChoiceIsToldAndNoWindowOpens) {
    StartWithProblem("click 787\nanswer ok\n", kAnalysisTransient, {1, 2});
    RouteFrameCommand(kCmdGraph);
    Mark({4});
    RunAll();
    EXPECT_NE(Log().find("At least two nodes must be selected for the graph."), std::string::npos) << Log();
    EXPECT_EQ(GraphWindow(), nullptr);
}

// Choosing Draw / Graph again ends the mode, which closes the dialog keeping its choices; reopening shows
// them with the marks again and every step line chosen.
TEST_F(Wendal3DrawGraph, ReopeningKeepsTheQuantityVersusAndMarks) {
    StartWithProblem("select 780 2\nselect 781 1\nclick 786\n", kAnalysisTransient, {1, 2});
    RouteFrameCommand(kCmdGraph);
    Mark({5, 6});
    RunAll();
    RouteFrameCommand(kCmdGraph);
    EXPECT_EQ(DrawGraphDialog(), nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_resultProblem.nodes[4].graphMark, 0);
    RouteFrameCommand(kCmdGraph);
    ASSERT_NE(DrawGraphDialog(), nullptr);
    EXPECT_EQ(Item(780)->CurSel(), 2);
    EXPECT_EQ(Item(781)->CurSel(), 1);
    EXPECT_EQ(g_resultProblem.nodes[4].graphMark, 1);
    EXPECT_EQ(g_resultProblem.nodes[5].graphMark, 1);
    EXPECT_EQ(vh::GetDlgItemText(DrawGraphDialog(), 605), "2 of 2 selected.");
}

TEST_F(Wendal3DrawGraph, AllDataOnlyTurnsTheGraphButtonAndTheAxisChoiceOff) {
    StartWithProblem("check 821 1\ncheck 821 0\n", kAnalysisTransient, {1, 2});
    RouteFrameCommand(kCmdGraph);
    Step();
    EXPECT_FALSE(vh::IsWindowEnabled(Item(787)));
    EXPECT_FALSE(vh::IsWindowEnabled(Item(781)));
    EXPECT_EQ(Item(781)->CurSel(), -1);
    EXPECT_EQ(g_resultSettings.graph.viewAllDataOnly, 1);
    Step();
    EXPECT_TRUE(vh::IsWindowEnabled(Item(787)));
    EXPECT_EQ(Item(781)->CurSel(), kVersusDistance);
}

}  // namespace
