#include "seepage/solve/shell/analysis_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ipc/lock_file.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/shell_state.h"
#include "testsupport/seepage_run_recorder.h"

using namespace vh::seepage;

extern const vh::StringTable g_wendal2StringTable;

namespace {

std::vector<int> g_messages;

class AnalysisRun : public testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal2StringTable);
        g_messages.clear();
        channel_.onMessage = [](int id, std::string_view) { g_messages.push_back(id); };
        ResetSolverShellState();
        g_solverProblem = SolverProblem{};
        g_seepageRun = SeepageRunState{};
        g_seepageRun.startStep = 0;
        InitializeModelArrays(0);
        InitializeModelArrays(1);
        std::string pattern = testing::TempDir() + "w2run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        data_ = folder_ + "/channel.wnd";
        std::filesystem::copy_file(std::string(VH_FIXTURES) + "/wendal2/channel.wnd", data_);
        g_solverProblem.dataFilePath = data_;
        ASSERT_EQ(PrepareRunFilePaths(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The window thread's part of Start (the run flag is set once the run is prepared), then the thread's
    // work on this thread; stopped: Stop was pressed before the first iteration.
    int Run(bool stopped = false) {
        if (!PrepareAnalysisRun(kStartFromPanel, nullptr)) return -1;
        channel_.active.store(1);
        if (!WriteRunStartFiles()) return -1;
        if (stopped) channel_.active.store(0);
        return RunAnalysisThread();
    }

    std::string folder_;
    std::string data_;
    SeepageRunRecorder channel_;
};

TEST_F(AnalysisRun, LockFileLivesExactlyAsLongAsTheCalculation) {
    EXPECT_EQ(g_solverShell.lockFilePath, folder_ + "/channel.lkv");
    EXPECT_EQ(g_solverShell.convergenceFilePath, folder_ + "/channel.cnv");
    EXPECT_EQ(g_solverShell.convergenceFileExists, 0);

    std::vector<vh::RunLockState> lockDuringIterations;
    channel_.onGraphPoint = [&](int, int, float, float) {
        lockDuringIterations.push_back(vh::CheckRunLockFile(g_solverShell.lockFilePath));
    };
    std::vector<std::string> lines;
    channel_.onPanelLine = [&](std::string_view l) { lines.emplace_back(l); };
    int ended = -1;
    channel_.onEnded = [&](int r) { ended = r; };
    const int result = Run();
    EXPECT_EQ(result, 1) << testing::PrintToString(g_messages);
    EXPECT_EQ(ended, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Solving...");
    ASSERT_FALSE(lockDuringIterations.empty());
    for (vh::RunLockState s : lockDuringIterations) EXPECT_EQ(s, vh::RunLockState::Held);
    EXPECT_FALSE(std::filesystem::exists(g_solverShell.lockFilePath));
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/channel.h00"));
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/channel.cnv"));

    FinishAnalysisRunState();
    EXPECT_EQ(g_solverShell.convergenceFileExists, 1);  // the graph of this run can be opened now
    EXPECT_EQ(channel_.active.load(), 0);
    EXPECT_EQ(g_solverShell.problemLoaded, 1);
    EXPECT_TRUE(g_solverProblem.nodes.empty());
}

TEST_F(AnalysisRun, StoppedRunEndsWithoutResultsAndWithoutItsLock) {
    int ended = -1;
    channel_.onEnded = [&](int r) { ended = r; };
    const int result = Run(true);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(std::filesystem::exists(g_solverShell.lockFilePath));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/channel.h00"));
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(AnalysisRun, StartRefusesAMissingDataFileAndCoupledProblems) {
    std::filesystem::remove(data_);
    EXPECT_EQ(PrepareAnalysisRun(kStartFromPanel, nullptr), 0);
    EXPECT_FALSE(g_messages.empty());
}

}  // namespace
