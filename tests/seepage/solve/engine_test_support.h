#pragma once
// A clean seepage engine per test, a recorder of its messages, and the steps that solve a loaded
// problem once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"
#include "testsupport/seepage_run_recorder.h"

struct RecordedMessage {
    int id;
    std::string extra;
};

class SeepageEngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static std::string Fixture(const std::string& name);
    // Loads a fixture of tests/fixtures/seepage_solve.
    int Load(const std::string& name);
    // Loads a copy of a fixture with one text replaced (the first occurrence), for files broken in one place.
    int LoadWithReplacement(const std::string& name, const std::string& from, const std::string& to);
    // The same with several texts replaced, each at its first occurrence.
    int LoadWithReplacements(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& replacements);
    // Set-up, initial conditions, boundary values, one assembly and solution of a steady problem.
    bool SolveSteadyOnce();

    std::string WriteTempFile(const std::string& name, const std::string& text);

    static std::vector<RecordedMessage>& Messages();
    int LastMessageId() const { return Messages().empty() ? 0 : Messages().back().id; }

    std::vector<std::string> tempFiles_;
    // The run under test: its problem, run state and channel, handed to the engine as one job.
    vh::seepage::SolverProblem problem_;
    vh::seepage::SeepageRunState run_;
    SeepageRunRecorder channel_;
    vh::seepage::SeepageJob job_{problem_, run_, channel_};

    // One node's head.
    float Head(int node) const { return problem_.nodeHeads[node - 1].head; }
};
