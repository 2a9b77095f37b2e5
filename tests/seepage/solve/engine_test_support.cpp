/*
 * Gives each engine test an empty problem and run state, and turns fixture files into loaded
 * problems. `SetUp` must run before a load, because it replaces the problem and run state and then
 * initialises the model arrays on them. The engine's messages go through the channel into one list
 * shared by the whole process, which the tests read back. A test either loads a fixture as it is
 * or loads an edited temporary copy, which `TearDown` deletes.
 */
#include "tests/seepage/solve/engine_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_job.h"

using namespace vh::fe;
using namespace vh::seepage;

std::vector<RecordedMessage>& SeepageEngineTest_Messages();

namespace {
// `extra` is copied into a string because a view does not own its characters, and tests read the
// entry after this call has returned.
void RecordMessage(int id, std::string_view extra) {
    SeepageEngineTest_Messages().push_back({id, std::string(extra)});
}
}  // namespace

std::vector<RecordedMessage>& SeepageEngineTest_Messages() {
    static std::vector<RecordedMessage> messages;
    return messages;
}

std::vector<RecordedMessage>& SeepageEngineTest::Messages() {
    return SeepageEngineTest_Messages();
}

void SeepageEngineTest::SetUp() {
    // The list outlives each test, so it is emptied here. Tests that loop over cases call `SetUp`
    // again; `tempFiles_` is kept, so files of earlier rounds are still deleted.
    Messages().clear();
    channel_.onMessage = &RecordMessage;
    run_ = SeepageRunState{};
    problem_ = SolverProblem{};
    InitializeModelArrays(job_, 0);
    InitializeModelArrays(job_, 1);
    channel_.active.store(1);
}

void SeepageEngineTest::TearDown() {
    for (const std::string& path : tempFiles_) std::remove(path.c_str());
    channel_.active.store(0);
}

std::string SeepageEngineTest::Fixture(const std::string& name) {
    return std::string(VH_FIXTURES) + "/seepage_solve/" + name;
}

int SeepageEngineTest::Load(const std::string& name) {
    problem_.dataFilePath = Fixture(name);
    return LoadDataFile(job_);
}

std::string SeepageEngineTest::WriteTempFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
    // Binary mode keeps the "\r\n" endings as given. The temporary stream closes at the end of
    // this statement, so the file is complete before its path is used.
    std::ofstream(path, std::ios::binary) << text;
    tempFiles_.push_back(path);
    return path;
}

int SeepageEngineTest::LoadWithReplacement(const std::string& name, const std::string& from,
                                           const std::string& to) {
    return LoadWithReplacements(name, {{from, to}});
}

int SeepageEngineTest::LoadWithReplacements(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::ifstream in(Fixture(name), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // Replacements apply in order to the text already changed, so a later `from` can match what an
    // earlier one put in. One that is not found fails the test, but the load still goes ahead.
    for (const auto& [from, to] : replacements) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    problem_.dataFilePath = WriteTempFile(name, text);
    return LoadDataFile(job_);
}

bool SeepageEngineTest::SolveSteadyOnce() {
    SeepageRunState& run = run_;
    if (!SetUpSeepageRun(job_) || !SetStepBoundaryValues(job_) || !AssembleSteadySeepageSystem(job_))
        return false;
    const int n = problem_.NodeCount();
    if (!SolveSeepageSystem(job_)) return false;
    // The solution comes back in `rightHandSide`; the old head moves to `previousHead` before it
    // is overwritten.
    for (int i = 0; i < n; ++i) {
        problem_.nodeHeads[i].previousHead = problem_.nodeHeads[i].head;
        problem_.nodeHeads[i].head = run.rightHandSide[i];
    }
    return true;
}
