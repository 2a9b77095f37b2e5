// The convergence graph window of Wendal2 on the headless interface: opened after a run it shows the last
// step read back from the convergence file, greys the Graph button while it is open, and gives back the
// tables it loaded when it closes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/shell_state.h"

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
        if (wendal2::g_windows.main) vh::DestroyWindow(wendal2::g_windows.main);
        vh::ShutdownUi();
        std::filesystem::remove_all(folder_);
    }
    void RunToTheEnd() {
        const unsigned long before = vh::RunEndCount();
        vh::SendMessage(wendal2::g_windows.panel, WM_COMMAND, kPanelStart);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (vh::RunEndCount() == before && std::chrono::steady_clock::now() < deadline) {
            vh::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GT(vh::RunEndCount(), before);
    }
    bool GraphButtonEnabled() const {
        return vh::IsWindowEnabled(vh::GetDlgItem(wendal2::g_windows.panel, kPanelGraph));
    }

    std::string folder_;
    std::string data_;
};

TEST_F(Wendal2Graph, ShowsTheLastStepOfAnIdleProblemAndFreesWhatItLoaded) {
    EXPECT_FALSE(GraphButtonEnabled());  // no convergence file yet
    RunToTheEnd();
    EXPECT_TRUE(GraphButtonEnabled());

    vh::SendMessage(wendal2::g_windows.panel, WM_COMMAND, kPanelGraph);
    ASSERT_NE(wendal2::g_windows.graph, nullptr);
    EXPECT_FALSE(GraphButtonEnabled());
    EXPECT_EQ(g_solverShell.loadedForGraph, 1);
    {
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        EXPECT_EQ(g_convergenceGraph.step, 10);
        ASSERT_EQ(g_convergenceGraph.steps.size(), 10u);
        EXPECT_EQ(g_convergenceGraph.pointCount, g_convergenceGraph.stepIterations.back());
        EXPECT_GT(g_convergenceGraph.pointCount, 0);
    }

    vh::SendMessage(wendal2::g_windows.graph, WM_CLOSE);
    vh::PumpPendingMessages();
    EXPECT_EQ(wendal2::g_windows.graph, nullptr);
    EXPECT_EQ(g_solverShell.loadedForGraph, 0);
    EXPECT_TRUE(g_solverProblem.nodes.empty());
    EXPECT_TRUE(GraphButtonEnabled());
}

}  // namespace
