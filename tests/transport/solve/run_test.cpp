// The transient driver: the mass the boundary gives against the mass in the mesh, a restart against the
// uninterrupted run, steps whose iterations run out, and Stop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/transport/solve/transport_test_problem.h"
#include "transport/solve/transport_element_matrices.h"

namespace vh::transport::test {
namespace {

// After every step: the mass in the mesh and what the boundary's nodes have summed.
class MassRecorder final : public TransportStepResults {
  public:
    int Write(const TransportJob& job) override {
        ComputeElementMasses(job);
        totalMass.push_back(job.run.totalDissolved + job.run.totalAdsorbed);
        double summed = 0;
        for (std::size_t i = 0; i < job.problem.nodes.size(); ++i) {
            if (job.problem.nodes[i].boundaryKind != kNoBoundary)
                summed += job.problem.concentrations[i].sumMass;
        }
        boundaryMass.push_back(summed);
        if (stopAfter > 0 && static_cast<int>(totalMass.size()) == stopAfter) job.channel.active.store(false);
        return 1;
    }
    std::vector<double> totalMass, boundaryMass;
    int stopAfter = 0;
};

// A closed strip, still water and diffusion alone, fed at one corner node held at 1: the node's summed
// mass is the mass that has entered the strip: exactly with the backward step at every step; the central
// step leaves out of the boundary's residual the half of the free nodes' change it weights at the step's
// start, which the run outgrows.
TEST(TransportRun, TheBoundarysSummedMassIsTheMassThatEntered) {
    struct Case {
        double weight;
        double tolerance;
    };
    for (const Case c : {Case{kBackwardDifference, 1e-5}, Case{kCentralDifference, 0.01}}) {
        SCOPED_TRACE(c.weight);
        Strip s;
        s.columns = EvenColumns(1.0, 0.1);
        s.height = 0.1;
        s.darcyVelocity = 0;
        s.longitudinal = 0;
        s.diffusion = 0.01;
        s.inlet = false;
        s.timeWeight = c.weight;
        s.dt = 0.1;
        s.steps = 200;
        TransportProblem p = MakeStripProblem(s);
        p.nodes[0].boundaryKind = kConcentrationBoundary;
        p.nodes[0].storedValue = 1;
        UniformFlow flow = FlowOf(s, p);
        TransportRunChannel channel;
        MassRecorder masses;
        ASSERT_EQ(RunProblem(p, flow, channel, 1, &masses), 1);
        ASSERT_EQ(masses.totalMass.size(), 200u);
        ASSERT_GT(masses.totalMass.back(), 0);
        const std::size_t first = c.weight == kBackwardDifference ? 0 : 199;
        for (std::size_t k = first; k < masses.totalMass.size(); ++k)
            EXPECT_NEAR(masses.boundaryMass[k] / masses.totalMass[k], 1.0, c.tolerance) << k;
    }
}

// A run taken up again at step 6 from the concentrations of step 5 gives the uninterrupted run's
// concentrations with the central step, whose first step leans on the boundary's values of the step
// before: an inlet whose mass flux rises with time.
TEST(TransportRun, ARestartGivesTheUninterruptedRun) {
    Strip s;
    s.columns = EvenColumns(1.0, 0.05);
    s.inlet = false;
    s.timeWeight = kCentralDifference;
    s.steps = 10;
    const auto make = [&](int steps) {
        Strip cut = s;
        cut.steps = steps;
        TransportProblem p = MakeStripProblem(cut);
        BoundaryFunction rising;
        rising.points = {{0, 0, 0}, {1, 1, 0}};
        p.boundaryFunctions.push_back(rising);
        for (const int node : {1, 2}) {
            p.nodes[node - 1].boundaryKind = kMassFluxBoundary;
            p.nodes[node - 1].boundaryFunction = 1;
        }
        return p;
    };
    TransportProblem whole = make(10);
    UniformFlow flow = FlowOf(s, whole);
    TransportRunChannel channel;
    ASSERT_EQ(RunProblem(whole, flow, channel), 1);

    TransportProblem first = make(5);
    ASSERT_EQ(RunProblem(first, flow, channel), 1);
    TransportProblem rest = make(10);
    rest.concentrations = first.concentrations;
    ASSERT_EQ(RunProblem(rest, flow, channel, 6), 1);

    double largest = 0;
    for (const NodeConcentration& c : whole.concentrations) largest = std::max(largest, std::fabs(c.current));
    ASSERT_GT(largest, 0);
    for (std::size_t i = 0; i < whole.concentrations.size(); ++i) {
        EXPECT_NEAR(rest.concentrations[i].current, whole.concentrations[i].current, 1e-6 * largest) << i;
        EXPECT_NEAR(rest.concentrations[i].sumMass, whole.concentrations[i].sumMass, 1e-6 * largest) << i;
    }
}

// An adsorbing problem iterates; a step whose iterations run out is told and the run goes on.
TEST(TransportRun, StepsWhoseIterationsRunOutAreToldAndTheRunGoesOn) {
    struct Case {
        int maxIterations;
        int unconverged;
    };
    for (const Case c : {Case{1, 5}, Case{30, 0}}) {
        SCOPED_TRACE(c.maxIterations);
        Strip s;
        s.columns = EvenColumns(1.0, 0.05);
        s.dryDensity = 1.6;
        s.distribution = 0.5;
        s.steps = 5;
        s.maxIterations = c.maxIterations;
        TransportProblem p = MakeStripProblem(s);
        UniformFlow flow = FlowOf(s, p);
        TransportRunChannel channel;
        ASSERT_EQ(RunProblem(p, flow, channel), 1);
        EXPECT_EQ(channel.unconvergedSteps.load(), c.unconverged);
    }
}

TEST(TransportRun, StopEndsTheRunAtTheNextStep) {
    Strip s;
    s.columns = EvenColumns(1.0, 0.05);
    s.steps = 10;
    TransportProblem p = MakeStripProblem(s);
    UniformFlow flow = FlowOf(s, p);
    TransportRunChannel channel;
    MassRecorder recorder;
    recorder.stopAfter = 3;
    EXPECT_EQ(RunProblem(p, flow, channel, 1, &recorder), 0);
    EXPECT_EQ(recorder.totalMass.size(), 3u);
}

}  // namespace
}  // namespace vh::transport::test

namespace vh::transport::test {
namespace {

// A strip long enough that its elements are worked out on several threads gives the short strip's
// concentrations where the solute has reached in both.
TEST(TransportRun, ElementsWorkedOutOnThreadsGiveTheSequentialRun) {
    std::vector<double> near;
    for (const double length : {4.0, 460.0}) {
        Strip s;
        s.columns = EvenColumns(length, 0.05);
        s.timeWeight = kCentralDifference;
        s.steps = 20;
        TransportProblem p = MakeStripProblem(s);
        UniformFlow flow = FlowOf(s, p);
        TransportRunChannel channel;
        ASSERT_EQ(RunProblem(p, flow, channel), 1);
        for (const double x : {0.05, 0.1, 0.2, 0.3}) near.push_back(ConcentrationAt(p, x));
    }
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(near[4 + k], near[k], 1e-9) << k;
}

}  // namespace
}  // namespace vh::transport::test

namespace vh::transport::test {
namespace {

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

// The run's convergence file beside the data file: its header with the 54-character rule, a row per
// iteration, and a step whose iterations ran out said there as on the panel.
TEST(TransportRun, TheConvergenceFileHoldsEveryIterationAndSaysWhatDidNotConverge) {
    Strip s;
    s.columns = EvenColumns(1.0, 0.05);
    s.dryDensity = 1.6;
    s.distribution = 0.5;
    s.steps = 2;
    s.maxIterations = 2;
    s.tolerancePercent = 1e-9f;
    TransportProblem p = MakeStripProblem(s);
    // A curved isotherm: the capacity follows the iterate, so the iterations go on changing it.
    p.adsorptionFunctions[0].points = {{0, 0, 0}, {0.25f, 0.25f, 0}, {0.5f, 0.35f, 0}, {1, 0.5f, 0}};
    p.title = "Column";
    const std::string base = ::testing::TempDir() + "convergence_column_" + std::to_string(::getpid());
    p.dataFilePath = base + ".mrn";
    UniformFlow flow = FlowOf(s, p);
    TransportRunChannel channel;
    ASSERT_EQ(RunProblem(p, flow, channel), 1);
    const std::vector<std::string> lines = LinesOf(base + ".cnc");
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Column");
    EXPECT_EQ(lines[6], "Convergence information.");
    EXPECT_EQ(lines[7], std::string(54, '='));
    EXPECT_EQ(lines[8], "   ");
    EXPECT_EQ(lines[9].rfind(" StepNum:     1 ItNum:     1 Vector Norm: ", 0), 0u) << lines[9];
    EXPECT_EQ(lines[10].rfind(" StepNum:     1 ItNum:     2 Vector Norm: ", 0), 0u) << lines[10];
    EXPECT_NE(lines[10].find("%Change: "), std::string::npos);
    int notConverged = 0;
    for (const std::string& line : lines)
        notConverged += line.find("Not converged: step") != std::string::npos;
    EXPECT_EQ(notConverged, 2);
    EXPECT_EQ(channel.unconvergedSteps.load(), 2);
}

}  // namespace
}  // namespace vh::transport::test

namespace vh::transport::test {
namespace {

// Halt Iteration ends the step's iterations as if they had converged; the next step iterates again.
TEST(TransportRun, HaltEndsTheStepsIterationsAndTheNextStepIteratesAgain) {
    class Counting final : public TransportRunChannel {
      public:
        void GraphPoint(int step, int, float, float) override {
            if (static_cast<int>(perStep.size()) < step) perStep.resize(static_cast<std::size_t>(step));
            ++perStep[static_cast<std::size_t>(step - 1)];
        }
        std::vector<int> perStep;
    };
    Strip s;
    s.columns = EvenColumns(1.0, 0.05);
    s.dryDensity = 1.6;
    s.distribution = 0.5;
    s.steps = 2;
    s.maxIterations = 6;
    s.tolerancePercent = 1e-12f;
    TransportProblem p = MakeStripProblem(s);
    p.adsorptionFunctions[0].points = {{0, 0, 0}, {0.25f, 0.25f, 0}, {0.5f, 0.35f, 0}, {1, 0.5f, 0}};
    UniformFlow flow = FlowOf(s, p);
    Counting channel;
    channel.haltRequested.store(1);  // pressed before the first step's first iteration
    ASSERT_EQ(RunProblem(p, flow, channel), 1);
    ASSERT_EQ(channel.perStep.size(), 2u);
    EXPECT_EQ(channel.perStep[0], 1);
    EXPECT_GT(channel.perStep[1], 1);
}

}  // namespace
}  // namespace vh::transport::test
