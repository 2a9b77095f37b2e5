/*
 * Puts the solver objects a test fixture holds back to a fresh state, loads a data file into them,
 * starts the matching driver and keeps what the run reports. Reports land in two file-level
 * vectors, shared by the tests of the program, so SetUp has to empty them. PrepareRun or
 * PrepareProblem must succeed before RunAnalysis, which picks its driver from the loaded analysis
 * type. Some tests call TearDown and SetUp in mid-body to solve several meshes or time steps.
 */
#include "tests/seepage/solve/run/run_test_support.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/string_table.h"
#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/drivers.h"

using namespace vh::seepage;

namespace {

std::vector<RecordedMessage> g_messages;
std::vector<std::string> g_panelLines;

void RecordMessage(int id, std::string_view extra) {
    // The text is copied because a string_view does not own its characters, which may be gone once
    // the callback returns.
    g_messages.push_back({id, std::string(extra)});
}

constexpr vh::StringEntry kStrings[] = {{1084, "Deleting old output files..."}};
constexpr vh::StringTable kStringTable = {"wendal2", kStrings, 1};

}  // namespace

void SeepageRunTest::SetUp() {
    g_messages.clear();
    g_panelLines.clear();
    vh::SetActiveStringTable(&kStringTable);
    channel_.onMessage = &RecordMessage;
    channel_.onPanelLine = [](std::string_view line) { g_panelLines.emplace_back(line); };
    channel_.onGraphPoint = nullptr;
    channel_.onHaltEnabled = nullptr;
    // Assigning fresh values keeps the same objects in place, so job_, built once from them, still
    // reaches the state the test reads.
    run_ = SeepageRunState{};
    problem_ = SolverProblem{};
    InitializeModelArrays(job_, 0);
    InitializeModelArrays(job_, 1);
    ResetSeepageConvergence(run_);
    channel_.haltRequested.store(0);
    channel_.active.store(1);
    std::string pattern = ::testing::TempDir() + "seeprun_XXXXXX";
    // mkdtemp overwrites the six X characters in place, so folder_ can take the path only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
}

void SeepageRunTest::TearDown() {
    channel_.active.store(0);
    // With an error code passed in, a failed removal is ignored instead of throwing out of
    // TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string SeepageRunTest::Fixture(const std::string& name) {
    return std::string(VH_FIXTURES) + "/seepage_run/" + name;
}

bool SeepageRunTest::PrepareProblem(const TestProblem& problem, const std::string& name) {
    const std::string path = PathOf(name);
    return WriteTextFile(path, problem.DataFileText()) && PrepareRun(path);
}

bool SeepageRunTest::PrepareRun(const std::string& dataFile) {
    problem_.dataFilePath = dataFile;
    if (!LoadDataFile(job_)) return false;
    // One less than startStep but not below zero: 5 gives 4, while 1 and 0 both give 0.
    run_.currentStep = std::max(run_.startStep - 1, 0);
    return SetUpSeepageRun(job_) != 0;
}

int SeepageRunTest::RunAnalysis() {
    return problem_.analysisType == kSteadyState ? RunSteadyStateAnalysis(job_) : RunTransientAnalysis(job_);
}

std::string SeepageRunTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    // A file that cannot be opened inserts nothing, so the caller gets an empty string.
    buffer << in.rdbuf();
    return buffer.str();
}

bool SeepageRunTest::Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::vector<RecordedMessage>& SeepageRunTest::Messages() {
    return g_messages;
}

std::vector<std::string>& SeepageRunTest::PanelLines() {
    return g_panelLines;
}

bool SeepageRunTest::HasMessage(int id) const {
    return std::any_of(g_messages.begin(), g_messages.end(),
                       [id](const RecordedMessage& m) { return m.id == id; });
}
