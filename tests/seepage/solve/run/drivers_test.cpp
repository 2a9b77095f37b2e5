// The drivers' control of a run: which steps a transient run computes, Halt Iteration, Stop, passes that
// use up their iterations, and a steady run allowed no iteration.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::seepage;

namespace {

class DriversTest : public SeepageRunTest {
  protected:
    // Calls `action` at every graph point (after every solution) with the step and iteration.
    void OnEachIteration(std::function<void(int step, int iteration)> action) {
        channel_.onGraphPoint = [action](int step, int iteration, float, float) { action(step, iteration); };
    }
    // Iteration lines of the step in the convergence file.
    int IterationLines(const std::string& file, int step) const {
        const std::string text = ReadFile(PathOf(file));
        const std::string key =
            " StepNum: " + std::string(5 - std::to_string(step).size(), ' ') + std::to_string(step) + " ";
        int count = 0;
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++count;
        return count;
    }
    static int NotConvergedLines() {
        return static_cast<int>(std::count_if(
            PanelLines().begin(), PanelLines().end(),
            [](const std::string& line) { return line.find("Not converged") != std::string::npos; }));
    }
};

TEST_F(DriversTest, TransientRunStartsAfterTheCurrentStep) {
    const struct {
        int startStep;
        std::vector<int> computed;
    } cases[] = {{3, {3}}, {1, {1, 2, 3}}, {4, {}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(PrepareProblem(DrainingColumnProblem(3), "drain.wnd"));
        run_.startStep = c.startStep;
        run_.currentStep = c.startStep - 1;
        std::vector<int> steps;
        OnEachIteration([this, &steps](int step, int) {
            if (steps.empty() || steps.back() != step) steps.push_back(step);
            // What the windows read of the run while it goes on.
            EXPECT_EQ(channel_.currentStep.load(), step);
        });
        EXPECT_EQ(RunAnalysis(), 1) << c.startStep;
        EXPECT_EQ(steps, c.computed) << c.startStep;
        for (int step = 1; step <= 3; ++step) {
            const bool computed = std::find(c.computed.begin(), c.computed.end(), step) != c.computed.end();
            EXPECT_EQ(Exists(PathOf("drain.h0" + std::to_string(step))), computed)
                << c.startStep << " " << step;
        }
        EXPECT_EQ(Exists(PathOf("drain.cnv")), !c.computed.empty()) << c.startStep;
        TearDown();
        SetUp();
    }
}

// Halt Iteration pressed at the second iteration of step 1 ends that step's iterations only.
TEST_F(DriversTest, HaltEndsTheCurrentPassAndTheRunGoesOn) {
    ASSERT_TRUE(PrepareProblem(DrainingColumnProblem(2), "drain.wnd"));
    int haltButtonEnabled = 0;
    channel_.onHaltEnabled = [&haltButtonEnabled] { ++haltButtonEnabled; };
    OnEachIteration([this](int step, int iteration) {
        if (step == 1 && iteration == 2) channel_.haltRequested.store(1);
    });
    EXPECT_EQ(RunAnalysis(), 1);
    EXPECT_EQ(IterationLines("drain.cnv", 1), 2);
    EXPECT_GT(IterationLines("drain.cnv", 2), 2);
    EXPECT_EQ(NotConvergedLines(), 0);
    EXPECT_EQ(haltButtonEnabled, 2);  // once per pass
    EXPECT_TRUE(Exists(PathOf("drain.h01")));
    EXPECT_TRUE(Exists(PathOf("drain.h02")));
}

TEST_F(DriversTest, StopEndsTheRunWithoutTheFilesOfTheStoppedStep) {
    ASSERT_TRUE(PrepareProblem(DrainingColumnProblem(3), "drain.wnd"));
    OnEachIteration([this](int step, int) {
        if (step == 2) channel_.active.store(0);
    });
    EXPECT_EQ(RunAnalysis(), 0);
    EXPECT_TRUE(Exists(PathOf("drain.h01")));
    for (const char* ending : {"h02", "v02", "m02", "f02", "h03"})
        EXPECT_FALSE(Exists(PathOf(std::string("drain.") + ending)));
}

// Two iterations cannot bring the unsaturated column to the tolerance: each step says so in the panel, its
// results are still written, and the convergence file keeps the layout its readers know: the header, then
// only iteration lines, each pass opened by a line of three blanks.
TEST_F(DriversTest, StepOutOfIterationsIsReportedInThePanelAndStillWritten) {
    TestProblem problem = DrainingColumnProblem(2);
    problem.maxIterations = 2;
    ASSERT_TRUE(PrepareProblem(problem, "drain.wnd"));
    EXPECT_EQ(RunAnalysis(), 1);
    EXPECT_EQ(NotConvergedLines(), 2);
    std::istringstream file(ReadFile(PathOf("drain.cnv")));
    const std::regex iteration(
        R"( StepNum: +\d+ ItNum: +\d+ Vector Norm: \d\.\d{6}E[+-]\d{3}( %Change: +\d\.\d{4}E[+-]\d{3} )?\r)");
    std::vector<std::string> rows;
    int lineNumber = 0;
    for (std::string line; std::getline(file, line);) {
        if (++lineNumber > 8) rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 6u);  // two steps of a blank line and two iterations
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k % 3 == 0) {
            EXPECT_EQ(rows[k], "   \r") << k;
        } else {
            EXPECT_TRUE(std::regex_match(rows[k], iteration)) << rows[k];
        }
    }
    EXPECT_TRUE(Exists(PathOf("drain.h02")));
    EXPECT_TRUE(Messages().empty());
}

// A step whose files cannot all be written (a folder stands where one of them goes) keeps none of them;
// the steps saved before it keep theirs.
TEST_F(DriversTest, AStepWhoseFilesCannotAllBeWrittenKeepsNoneOfThem) {
    const struct {
        const char* name;
        bool steady;
        const char* blocked;
        std::vector<const char*> kept, gone;
    } cases[] = {
        {"steady, head file last", true, "strip.h00", {}, {"strip.m00", "strip.v00", "strip.f00"}},
        {"transient, flux file of step 2",
         false,
         "drain.f02",
         {"drain.h01", "drain.v01", "drain.f01", "drain.m01"},
         {"drain.h02", "drain.v02", "drain.m02", "drain.h03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.steady) {
            std::filesystem::copy_file(Fixture("strip.wnd"), PathOf("strip.wnd"));
            ASSERT_TRUE(PrepareRun(PathOf("strip.wnd")));
        } else {
            ASSERT_TRUE(PrepareProblem(DrainingColumnProblem(3), "drain.wnd"));
        }
        std::filesystem::create_directory(PathOf(c.blocked));
        EXPECT_EQ(RunAnalysis(), 0);
        EXPECT_FALSE(Messages().empty());
        for (const char* name : c.kept) EXPECT_TRUE(Exists(PathOf(name))) << name;
        for (const char* name : c.gone) EXPECT_FALSE(Exists(PathOf(name))) << name;
        TearDown();
        SetUp();
    }
}

TEST_F(DriversTest, SteadyRunWithoutIterationsWritesTheInitialHeads) {
    const std::string data = PathOf("strip.wnd");
    std::filesystem::copy_file(Fixture("strip.wnd"), data);
    ASSERT_TRUE(PrepareRun(data));
    problem_.maxIterations = 0;
    EXPECT_EQ(RunAnalysis(), 1);
    for (int node = 1; node <= 6; ++node) EXPECT_EQ(Head(node), problem_.nodes[node - 1].y);
    EXPECT_TRUE(Exists(PathOf("strip.h00")));
    EXPECT_FALSE(Exists(PathOf("strip.cnv")));
    EXPECT_EQ(NotConvergedLines(), 0);
}

}  // namespace
