// The convergence graph window of Wendal2 on the headless interface: opened after a run it shows the last
// step read back from the convergence file, greys the Graph button while it is open, and gives back the
// tables it loaded when it closes; the tables a stopped run still uses are left alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/base/message_box.h"
#include "platform/chart/chart_output.h"
#include "platform/ui/backend.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/commands.h"
#include "platform/ui/control.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/print_service.h"
#include "programs/wendal2/wendal2_traits.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/seepage_graph_source.h"
#include "solvecore/convergence_graph_source.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"

using namespace vh::seepage;

namespace {

char g_name[] = "wendal2_window_tests";

class Wendal2Graph : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "w2graph_XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        unsetenv("VARNHOLT_SCRIPT");
        data_ = folder_ + "/drainage.wnd";
        std::filesystem::copy_file(VH_EXAMPLES "/drainage.wnd", data_);
        vh::StartUi();
        char* argv[] = {g_name, data_.data(), nullptr};
        ASSERT_TRUE(wendal2::CreateSolverWindows(2, argv));
        vh::PumpPendingMessages();
    }
    void TearDown() override {
        if (vh::solvecore::g_solverWindows.main) vh::DestroyWindow(vh::solvecore::g_solverWindows.main);
        vh::ShutdownUi();
        std::filesystem::remove_all(folder_);
    }
    // Whether the tables hold the problem the graph loaded for itself.
    static bool LoadedForGraph() {
        return static_cast<SeepageGraphSource*>(vh::solvecore::Traits().GraphSource())->loadedForGraph;
    }
    // The program's graph and its mutex, as the graph window reaches them.
    static std::mutex& GraphMutex() { return vh::solvecore::Traits().GraphSource()->GraphMutex(); }
    static ConvergenceGraphState& Graph() { return vh::solvecore::Traits().GraphSource()->Graph(); }
    void RunToTheEnd() {
        const unsigned long before = vh::RunEndCount();
        vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelStart);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (vh::RunEndCount() == before && std::chrono::steady_clock::now() < deadline) {
            vh::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GT(vh::RunEndCount(), before);
    }
    bool GraphButtonEnabled() const {
        return vh::IsWindowEnabled(vh::GetDlgItem(vh::solvecore::g_solverWindows.panel, kPanelGraph));
    }

    std::string folder_;
    std::string data_;
};

TEST_F(Wendal2Graph, ShowsTheLastStepOfAnIdleProblemAndFreesWhatItLoaded) {
    EXPECT_FALSE(GraphButtonEnabled());  // no convergence file yet
    RunToTheEnd();
    EXPECT_TRUE(GraphButtonEnabled());

    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelGraph);
    ASSERT_NE(vh::solvecore::g_solverWindows.graph, nullptr);
    EXPECT_FALSE(GraphButtonEnabled());
    EXPECT_TRUE(LoadedForGraph());
    {
        std::lock_guard<std::mutex> lock(GraphMutex());
        EXPECT_EQ(Graph().step, 10);
        ASSERT_EQ(Graph().steps.size(), 10u);
        EXPECT_EQ(Graph().pointCount, Graph().stepIterations.back());
        EXPECT_GT(Graph().pointCount, 0);
    }

    vh::SendMessage(vh::solvecore::g_solverWindows.graph, WM_CLOSE);
    vh::PumpPendingMessages();
    EXPECT_EQ(vh::solvecore::g_solverWindows.graph, nullptr);
    EXPECT_FALSE(LoadedForGraph());
    EXPECT_TRUE(wendal2::ProgramRun().problem.nodes.empty());
    EXPECT_TRUE(GraphButtonEnabled());
}

// The graph of a finished problem spans the iterations the convergence file holds for the step, not the
// problem's maximum; Update reads the file again and starts from the first iteration.
TEST_F(Wendal2Graph, AnIdleGraphSpansTheIterationsTheFileHolds) {
    RunToTheEnd();
    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelGraph);
    ASSERT_NE(vh::solvecore::g_solverWindows.graph, nullptr);
    int recorded = 0;
    {
        std::lock_guard<std::mutex> lock(GraphMutex());
        ConvergenceGraphState& g = Graph();
        ASSERT_FALSE(g.stepIterations.empty());
        recorded = g.stepIterations.back();
        ASSERT_LT(recorded, wendal2::ProgramRun().problem.maxIterations);
        EXPECT_EQ(g.startIteration, 1);
        EXPECT_EQ(g.endIteration, recorded);
        g.startIteration = 3;
        g.endIteration = 4;
    }
    vh::SendMessage(vh::solvecore::g_solverWindows.graph, WM_COMMAND, 123);  // Update
    std::lock_guard<std::mutex> lock(GraphMutex());
    EXPECT_EQ(Graph().startIteration, 1);
    EXPECT_EQ(Graph().endIteration, recorded);
    EXPECT_EQ(Graph().pointCount, recorded);
}

// A reader that fails shows a message box; on a screen the graph window paints meanwhile and takes the
// graph's mutex, so the box must come while nobody holds it.
TEST_F(Wendal2Graph, AFailedReadIsReportedWithTheGraphDataUnlocked) {
    RunToTheEnd();
    std::filesystem::remove(vh::solvecore::Traits().GraphSource()->ConvergenceFilePath());
    std::vector<bool> lockedDuringBox;
    const vh::MessageBoxHandler previous =
        vh::SetMessageBoxHandler([&](vh::Window*, const std::string&, const std::string&, unsigned style) {
            bool locked = false;
            std::thread painter([&] {
                locked = !GraphMutex().try_lock();
                if (!locked) GraphMutex().unlock();
            });
            painter.join();
            lockedDuringBox.push_back(locked);
            return vh::DefaultMessageBoxAnswer(style);
        });
    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelGraph);
    ASSERT_NE(vh::solvecore::g_solverWindows.graph, nullptr);
    vh::SendMessage(vh::solvecore::g_solverWindows.graph, WM_COMMAND, 123);  // Update
    vh::SetMessageBoxHandler(previous);
    EXPECT_EQ(lockedDuringBox, (std::vector<bool>{false, false}));
}

// After Stop the calculation thread may still be at work until its end reaches the window: the tables
// it uses must stay, so neither Start nor opening a file is offered, and a press of Start changes nothing.
TEST_F(Wendal2Graph, AStoppedRunKeepsItsTablesUntilItsThreadHasEnded) {
    const unsigned long before = vh::RunEndCount();
    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelStart);
    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelStop);
    ASSERT_TRUE(vh::solvecore::IsRunThreadAlive());  // its end is handled only when messages are pumped
    EXPECT_FALSE(vh::IsWindowEnabled(vh::GetDlgItem(vh::solvecore::g_solverWindows.panel, kPanelStart)));
    vh::solvecore::UpdateMenuState();
    EXPECT_FALSE(vh::GetCommandState(vh::solvecore::g_solverWindows.main, kCmdOpenDataFile).enabled);

    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelStart);
    EXPECT_EQ(vh::RunEndCount(), before);
    EXPECT_FALSE(wendal2::ProgramRun().problem.nodes.empty());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (vh::RunEndCount() == before && std::chrono::steady_clock::now() < deadline) {
        vh::PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(vh::solvecore::IsRunThreadAlive());
    EXPECT_TRUE(vh::IsWindowEnabled(vh::GetDlgItem(vh::solvecore::g_solverWindows.panel, kPanelStart)));
    EXPECT_TRUE(vh::GetCommandState(vh::solvecore::g_solverWindows.main, kCmdOpenDataFile).enabled);
}

// The page a recorded call was drawn on, in device pixels.
vh::Rect OnPage(const vh::DrawCall& call) {
    vh::RecordingDc scratch(vh::RecordedPageInfo());
    const vh::Mapping& m = call.state.mapping;
    scratch.SetMapMode(m.mode);
    scratch.SetWindowExt(m.windowExt.cx, m.windowExt.cy);
    scratch.SetViewportExt(m.viewportExt.cx, m.viewportExt.cy);
    scratch.SetWindowOrg(m.windowOrg.x, m.windowOrg.y);
    scratch.SetViewportOrg(m.viewportOrg.x, m.viewportOrg.y);
    return scratch.LPtoDP(call.rect);
}

TEST_F(Wendal2Graph, PrintsTheGraphInItsProportionsAndCopiesIt) {
    RunToTheEnd();
    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, kPanelGraph);
    vh::Window* graph = vh::solvecore::g_solverWindows.graph;
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(vh::GetCommandState(graph, 121).enabled);
    EXPECT_TRUE(vh::GetCommandState(graph, 100).enabled);
    const vh::Rect client = graph->ClientRect();
    ASSERT_GT(client.Width(), 0);

    // The print dialog answered once, then cancelled.
    std::istringstream script("answer ok\n");
    std::vector<std::string> errors;
    std::ostringstream log;
    vh::InstallBackend(std::make_unique<vh::HeadlessBackend>(vh::ParseHeadlessScript(script, errors), log));
    vh::ClearRecordedPrintJobs();
    vh::ClearKeptClipboard();
    testing::internal::CaptureStdout();
    vh::SendMessage(graph, WM_COMMAND, 121);
    vh::SendMessage(graph, WM_COMMAND, 121);
    vh::SendMessage(graph, WM_COMMAND, 100);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "print: Convergence - drainage.wnd: 1 page\nclipboard: picture\n");
    EXPECT_EQ(log.str(), "dialog: print: headless\ndialog: print: cancelled\n");

    const auto& jobs = vh::RecordedPrintJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ(jobs[0].settings.printer, "headless");
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    const auto& calls = jobs[0].pages[0]->Calls();
    ASSERT_FALSE(calls.empty());
    // The graph's ground fills the width or the height of the page, centred, in the window's proportions.
    const vh::Rect placed = OnPage(calls.front());
    const vh::DeviceInfo page = vh::RecordedPageInfo();
    EXPECT_TRUE(placed.Width() == page.widthPixels || placed.Height() == page.heightPixels);
    EXPECT_NEAR(static_cast<double>(placed.Width()) / placed.Height(),
                static_cast<double>(client.Width()) / client.Height(), 0.01);
    EXPECT_NEAR(placed.left + placed.right, page.widthPixels, 1);
    EXPECT_NEAR(placed.top + placed.bottom, page.heightPixels, 1);
    bool titled = false, plotted = false;
    for (const vh::DrawCall& call : calls) {
        titled = titled || (call.op == vh::DrawOp::Text && call.text == "Step Number 10");
        plotted = plotted || call.op == vh::DrawOp::Polyline;
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(plotted);

    const vh::ClipboardContents& copied = vh::KeptClipboard();
    ASSERT_EQ(copied.kind, vh::ClipboardContents::Picture);
    EXPECT_EQ(copied.picture->Device().widthPixels, client.Width());
    EXPECT_EQ(copied.picture->Device().heightPixels, client.Height());
    vh::ClearRecordedPrintJobs();
    vh::ClearKeptClipboard();
}

}  // namespace
