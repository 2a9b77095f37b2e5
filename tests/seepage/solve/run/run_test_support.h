#pragma once
// A clean seepage solver per test in its own temporary folder, recorders of its messages and panel lines,
// and the preparation a run goes through before its driver starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"
#include "testsupport/seepage_run_recorder.h"
#include "testsupport/seepage_test_problem.h"

struct RecordedMessage {
    int id;
    std::string extra;
};

class SeepageRunTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the test's own folder.
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
    static std::string Fixture(const std::string& name);

    // Writes the problem as name (in the test's folder) and prepares a run of it.
    bool PrepareProblem(const TestProblem& problem, const std::string& name = "dam.wnd");
    // Loads the data file and sets up the tables, the initial heads, the equation storage and the flux
    // sections, as the program does before its calculation starts.
    bool PrepareRun(const std::string& dataFile);
    // The driver of the loaded analysis kind.
    int RunAnalysis();

    static std::string ReadFile(const std::string& path);
    static bool Exists(const std::string& path);
    static std::vector<RecordedMessage>& Messages();
    static std::vector<std::string>& PanelLines();
    bool HasMessage(int id) const;

    std::string folder_;
    // The run under test: its problem, run state and channel, handed to the engine as one job.
    vh::seepage::SolverProblem problem_;
    vh::seepage::SeepageRunState run_;
    SeepageRunRecorder channel_;
    vh::seepage::SeepageJob job_{problem_, run_, channel_};

    // One node's head.
    float Head(int node) const { return problem_.nodeHeads[node - 1].head; }
};
