// Two seepage runs at once, each on its own thread with its own problem, run state, channel and folder,
// write result files byte for byte the same as each run writes alone: nothing of one run (the convergence
// test's memory, the file writers' messages, the step's files) is kept where the other finds it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/drivers.h"
#include "seepage/solve/run/run_files.h"
#include "testsupport/seepage_test_problem.h"

using namespace vh::seepage;

namespace {

class RecordingChannel final : public SeepageRunChannel {
  public:
    void ShowMessage(int stringId, std::string_view extra) override {
        reports.push_back("message " + std::to_string(stringId) + " " + std::string(extra));
    }
    void PanelLine(std::string_view line) override { reports.emplace_back(line); }
    std::vector<std::string> reports;
};

// What a run leaves: its result, every file of its folder but the data file, and what it reported.
struct RunOutcome {
    int result = -1;
    std::map<std::string, std::string> files;
    std::vector<std::string> reports;
};

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Solves the data file in `folder` as the program's run does after Start: set-up, the step-0 files of a
// transient run, then the driver of its analysis; all on objects of its own.
RunOutcome SolveInFolder(const std::string& folder, const std::string& dataFileText) {
    SolverProblem problem;
    SeepageRunState run;
    RecordingChannel channel;
    const SeepageJob job{problem, run, channel};
    RunOutcome out;
    const std::string data = folder + "/problem.wnd";
    if (!WriteTextFile(data, dataFileText)) return out;
    InitializeModelArrays(job, 0);
    InitializeModelArrays(job, 1);
    ResetSeepageConvergence(run);
    channel.active.store(true);
    problem.dataFilePath = data;
    bool ready = LoadDataFile(job) != 0;
    run.currentStep = std::max(run.startStep - 1, 0);
    ready = ready && SetUpSeepageRun(job);
    if (ready && problem.analysisType == kTransient) ready = WriteInitialResultFiles(job) != 0;
    if (ready)
        out.result =
            problem.analysisType == kSteadyState ? RunSteadyStateAnalysis(job) : RunTransientAnalysis(job);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path() != data) out.files[entry.path().filename().string()] = Bytes(entry.path());
    }
    out.reports = channel.reports;
    return out;
}

class SideBySideRuns : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "sidebyside_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A new, empty folder for one run.
    std::string Folder() {
        const std::string folder = root_ + "/" + std::to_string(++folders_);
        std::filesystem::create_directory(folder);
        return folder;
    }

    std::string root_;
    int folders_ = 0;
};

TEST_F(SideBySideRuns, TwoRunsAtOnceWriteTheFilesEachWritesAlone) {
    const std::string dam = Bytes(std::string(VH_FIXTURES) + "/../../examples/seepage/dam.wnd");
    const std::string strip = Bytes(std::string(VH_FIXTURES) + "/seepage_run/strip.wnd");
    const std::string drainage = DrainingColumnProblem(4).DataFileText();
    ASSERT_FALSE(dam.empty());
    ASSERT_FALSE(strip.empty());
    const struct {
        const char* what;
        std::string first, second;
    } cases[] = {
        {"a dam with a seepage face beside a draining column", dam, drainage},
        {"the same strip twice", strip, strip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunOutcome firstAlone = SolveInFolder(Folder(), c.first);
        const RunOutcome secondAlone = SolveInFolder(Folder(), c.second);
        ASSERT_EQ(firstAlone.result, 1);
        ASSERT_EQ(secondAlone.result, 1);
        // The head, velocity, material and flux files of a step and the convergence file at least.
        ASSERT_GE(firstAlone.files.size(), 5u);
        ASSERT_GE(secondAlone.files.size(), 5u);
        for (int round = 0; round < 2; ++round) {
            RunOutcome first, second;
            const std::string firstFolder = Folder(), secondFolder = Folder();
            std::thread a([&] { first = SolveInFolder(firstFolder, c.first); });
            std::thread b([&] { second = SolveInFolder(secondFolder, c.second); });
            a.join();
            b.join();
            EXPECT_EQ(first.result, firstAlone.result);
            EXPECT_EQ(second.result, secondAlone.result);
            EXPECT_TRUE(first.files == firstAlone.files);
            EXPECT_TRUE(second.files == secondAlone.files);
            EXPECT_EQ(first.reports, firstAlone.reports);
            EXPECT_EQ(second.reports, secondAlone.reports);
        }
    }
}

}  // namespace
