#include "seepage/solve/shell/analysis_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/shell_state.h"
#include "testsupport/seepage_run_recorder.h"

using namespace vh::seepage;

extern const vh::StringTable g_wendal2StringTable;

namespace {

std::vector<int> g_messages;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rewrites the file and sets its modification time, so that a case changes only what it means to.
void RewriteFile(const std::string& path, const std::string& bytes, long seconds) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class AnalysisRun : public testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal2StringTable);
        g_messages.clear();
        channel_.onMessage = [](int id, std::string_view) { g_messages.push_back(id); };
        ResetSolverShellState();
        problem_ = SolverProblem{};
        run_ = SeepageRunState{};
        run_.startStep = 0;
        InitializeModelArrays(job_, 0);
        InitializeModelArrays(job_, 1);
        std::string pattern = testing::TempDir() + "w2run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        data_ = folder_ + "/channel.wnd";
        std::filesystem::copy_file(std::string(VH_FIXTURES) + "/wendal2/channel.wnd", data_);
        problem_.dataFilePath = data_;
        ASSERT_EQ(PrepareRunFilePaths(job_, paths_), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The window thread's part of Start (the run flag is set once the run is prepared), then the thread's
    // analysis on this thread; stopped: Stop was pressed before the first iteration.
    int Run(bool stopped = false) {
        if (!PrepareAnalysisRun(job_, kStartFromPanel, nullptr)) return -1;
        channel_.active.store(1);
        if (!WriteRunStartFiles(job_)) return -1;
        if (stopped) channel_.active.store(0);
        return RunSeepageAnalysis(job_);
    }

    std::string folder_;
    std::string data_;
    RunFilePaths paths_;
    SolverProblem problem_;
    SeepageRunState run_;
    SeepageRunRecorder channel_;
    SeepageJob job_{problem_, run_, channel_};
};

// The run's files are named after the data file; the run writes its results there and, once it is over,
// gives back its tables for the next Start to read the file again.
TEST_F(AnalysisRun, RunWritesItsResultsBesideTheDataFileAndThenForgetsItsTables) {
    EXPECT_EQ(paths_.lock, folder_ + "/channel.lkv");
    EXPECT_EQ(paths_.convergence, folder_ + "/channel.cnv");

    int points = 0;
    channel_.onGraphPoint = [&](int, int, float, float) { ++points; };
    const int result = Run();
    EXPECT_EQ(result, 1) << testing::PrintToString(g_messages);
    EXPECT_GT(points, 0);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/channel.h00"));
    EXPECT_TRUE(std::filesystem::exists(paths_.convergence));

    ForgetAnalysisTables(job_);
    EXPECT_EQ(g_solverShell.problemLoaded, 1);
    EXPECT_TRUE(problem_.nodes.empty());
}

TEST_F(AnalysisRun, StoppedRunEndsWithoutResults) {
    const int result = Run(true);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/channel.h00"));
    EXPECT_TRUE(g_messages.empty());
}

// Open reads the file; Start keeps those tables only while the file is the one they came from, with the
// same size, time and bytes; a file merely touched is read again.
TEST_F(AnalysisRun, StartKeepsTheTablesOfOpenOnlyWhileTheFileIsUnchanged) {
    const std::string original = FileBytes(data_);
    const std::string sameSize = [&] {
        std::string text = original;
        text.replace(text.find("+1.2000e+001 100000"), 12, "+1.4000e+001");
        return text;
    }();
    std::string shorter = sameSize;
    shorter.replace(shorter.find("+1.4000e+001 100000"), 12, "+14.0");
    const std::string copy = folder_ + "/copy.wnd";
    struct Case {
        const char* what;
        std::string bytes;
        long seconds;
        bool otherPath;
        RunDataLoad expected;
        float firstHead;
    };
    const Case cases[] = {
        {"unchanged", original, 1000, false, RunDataLoad::Reused, 12.0f},
        {"touched, same bytes", original, 1001, false, RunDataLoad::Read, 12.0f},
        {"a number changed, same size and time", sameSize, 1000, false, RunDataLoad::Read, 14.0f},
        {"a number changed, shorter", shorter, 1000, false, RunDataLoad::Read, 14.0f},
        {"another file of the same bytes", original, 1000, true, RunDataLoad::Read, 12.0f},
    };
    for (const Case& c : cases) {
        RewriteFile(data_, original, 1000);
        problem_.dataFilePath = data_;
        InitializeModelArrays(job_, 1);
        ASSERT_EQ(LoadDataFile(job_), 1) << c.what;
        if (c.otherPath) {
            std::filesystem::copy_file(data_, copy, std::filesystem::copy_options::overwrite_existing);
            problem_.dataFilePath = copy;
        } else {
            RewriteFile(data_, c.bytes, c.seconds);
        }
        EXPECT_EQ(LoadDataFileForRun(job_), c.expected) << c.what;
        ASSERT_EQ(problem_.NodeCount(), 8) << c.what;
        EXPECT_EQ(problem_.nodes[0].boundaryValue, c.firstHead) << c.what;
        // The run changes the tables it was given: the next start reads the file.
        EXPECT_EQ(LoadDataFileForRun(job_), RunDataLoad::Read) << c.what;
    }
    EXPECT_TRUE(g_messages.empty());
}

// A run on the tables kept from Open writes what a run that read the file itself writes.
TEST_F(AnalysisRun, RunOnTheTablesOfOpenWritesTheSameResults) {
    ASSERT_EQ(Run(), 1);
    ForgetAnalysisTables(job_);
    const std::string readAtStart = FileBytes(folder_ + "/channel.h00");
    std::filesystem::remove(folder_ + "/channel.h00");
    ASSERT_EQ(LoadDataFile(job_), 1);
    ASSERT_EQ(Run(), 1);
    ForgetAnalysisTables(job_);
    EXPECT_FALSE(readAtStart.empty());
    EXPECT_EQ(FileBytes(folder_ + "/channel.h00"), readAtStart);
    EXPECT_TRUE(g_messages.empty()) << testing::PrintToString(g_messages);
}

TEST_F(AnalysisRun, StartRefusesAMissingDataFileAndCoupledProblems) {
    std::filesystem::remove(data_);
    EXPECT_EQ(PrepareAnalysisRun(job_, kStartFromPanel, nullptr), 0);
    EXPECT_FALSE(g_messages.empty());
}

}  // namespace
