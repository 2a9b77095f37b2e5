// The seepage side of the density-dependent coupling alone, against a master played on a thread of the
// test: the turns of a step, a step the master does not want solved, the master's notices, the end of the
// run by the master or by its death; water of uniform density and salt water under fresh at rest; the
// transport problem's time table read beside the data file.
#include "seepage/solve/run/density_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/string_table.h"
#include "platform/ipc/coupled_run.h"
#include "seepage/solve/engine/density_loads.h"
#include "seepage/solve/engine/velocities.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::seepage;
using namespace std::chrono_literals;
using vh::solvecore::DensityExchangeView;

namespace {

constexpr vh::StringEntry kDensityStrings[] = {
    {1104, "Halting iteration to complete current time step..."},
    {1105, "Halting iteration and writing files to complete time step..."},
    {4025, "Continued iterations."}};
constexpr vh::StringTable kDensityStringTable = {"wendal2", kDensityStrings, 3};

constexpr int kColumns = 4, kRows = 8;
constexpr float kWidth = 1, kHeight = 2;
constexpr float kReference = 35, kRelativeDensity = 1.025f;
constexpr float kConductivity = 1e-3f;

// A closed box, saturated, one head held at its top left corner.
TestProblem Box(int steps) {
    TestProblem box = RectangleProblem(kColumns, kRows, kWidth, kHeight);
    box.analysisType = kDensity;
    box.unitWeightOfWater = 1;
    box.conductivityFunctions = {ConstantFunction(kConductivity)};
    box.waterContentFunctions = {LinearFunction(0.3f, 1e-7f)};
    box.materialWaterContent = 1;
    box.hasWaterTable = true;
    // The box stands below the datum so that its heads lie near 0: their single-precision steps stay below
    // the speeds looked for.
    for (TestNode& node : box.nodes) node.y -= kHeight;
    box.waterTableElevation = 0.2f;
    box.referenceConcentration = kReference;
    box.relativeDensity = kRelativeDensity;
    TestNode& held = box.nodes[RectangleNode(kRows, 0, kRows) - 1];
    held.boundaryType = 1;
    held.boundaryValue = 0.2f;
    for (int s = 1; s <= steps; ++s) box.timeSteps.push_back({1.0f, static_cast<float>(s), 1});
    return box;
}

// What the master does at each turn of a step; returns the iterate word, and may end the run.
struct MasterPlay {
    int iterations = 3;             // iterations the master asks of every step
    int endAtStep = 0;              // the go-on word cleared at this step's start
    bool closeAtFirstTurn = false;  // the master dies: the gate closes under the partner
    int exitAdjustedAt = 0;         // word 5 at this iteration of step 1
    bool halt = false;              // word 1 through every step
    std::function<float(const TestNode&)> concentration = [](const TestNode&) { return kReference; };
};

class DensityRunTest : public SeepageRunTest {
  protected:
    void SetUp() override {
        SeepageRunTest::SetUp();
        vh::SetActiveStringTable(&kDensityStringTable);
    }

    // The block as the master lays it out for the loaded problem.
    bool MakeExchange() {
        points_ = SeepagePointsPerElement(problem_);
        std::size_t total = 0;
        for (int n : points_) total += static_cast<std::size_t>(n);
        auto regions = vh::solvecore::DensityRegions(total, problem_.nodes.size());
        regions.push_back({vh::kTurnRegionName, sizeof(vh::TurnGateState)});
        block_ = vh::SharedBlock::Create(vh::MakeSessionId(), "density", regions);
        if (!block_) return false;
        turn_ = static_cast<vh::TurnGateState*>(block_->Region(vh::kTurnRegionName));
        vh::TurnGate::Initialise(turn_, vh::TurnSide::Master, 0);
        partnerGate_.emplace(turn_, vh::TurnSide::Peer, [] { return true; });
        DensityExchangeView master;
        if (!vh::solvecore::LayOutDensityExchange(*block_, points_, problem_.nodes.size(), master))
            return false;
        link_.gate = &*partnerGate_;
        return vh::solvecore::OpenDensityExchange(*block_, points_, problem_.nodes.size(), link_.view);
    }

    // The master on its own thread: the turns as the transport solver takes them, logged.
    int Run(const TestProblem& box, const MasterPlay& play) {
        const int steps = static_cast<int>(box.timeSteps.size());
        std::thread master([&] {
            vh::TurnGate gate(turn_, vh::TurnSide::Master, [] { return true; });
            DensityExchangeView view = link_.view;
            view.Word(vh::solvecore::kWordGoOn) = 1;
            for (std::size_t i = 0; i < box.nodes.size(); ++i)
                view.nodes[i].concentration = play.concentration(box.nodes[i]);
            if (play.closeAtFirstTurn) {
                gate.Close();
                return;
            }
            bool stepStart = true;
            int step = 0, iteration = 0;
            for (;;) {
                if (!gate.HandOver(vh::solvecore::kDensityTurn) || gate.Await(20s) != vh::TurnWait::Ours) {
                    log_.push_back("lost");
                    return;
                }
                if (stepStart) {
                    if (step == steps) {
                        log_.push_back("done");
                        return;
                    }
                    ++step;
                    iteration = 0;
                    stepStart = false;
                    if (step == play.endAtStep) {
                        view.Word(vh::solvecore::kWordGoOn) = 0;
                        gate.HandOver(vh::solvecore::kDensityTurn);
                        log_.push_back("ended");
                        return;
                    }
                    view.Word(vh::solvecore::kWordIterate) = play.iterations > 0 ? 1 : 0;
                    view.Word(vh::solvecore::kWordHalt) = play.halt ? 1 : 0;
                    stepStart = play.iterations == 0;
                    continue;
                }
                ++iteration;
                log_.push_back("step " + std::to_string(step) + " iteration " + std::to_string(iteration));
                if (iteration == play.iterations && view.Word(vh::solvecore::kWordSeepageConverged))
                    log_.back() += " converged";
                if (step == 1 && iteration == play.exitAdjustedAt)
                    view.Word(vh::solvecore::kWordExitAdjusted) = 1;
                const bool more = iteration < play.iterations;
                view.Word(vh::solvecore::kWordIterate) = more ? 1 : 0;
                stepStart = !more;
            }
        });
        const int result = RunDensityAnalysis(job_, link_);
        if (result == 0) partnerGate_->Close();
        master.join();
        return result;
    }

    // The largest speed at the integration points over the conductivity, of the elements whose nodes all
    // hold one concentration (every element when `mixedToo`).
    double LargestRelativeSpeed(bool mixedToo = true) {
        double largest = 0;
        GaussPointVelocityRecord records[9];
        for (int e = 0; e < problem_.ElementCount(); ++e) {
            float low = 1e30f, high = -1e30f;
            for (int node : problem_.elements[e].nodes) {
                if (node <= 0) continue;
                low = std::min(low, problem_.nodes[node - 1].concentration);
                high = std::max(high, problem_.nodes[node - 1].concentration);
            }
            if (!mixedToo && high > low) continue;
            const int n = ComputeElementVelocities(job_, e, records);
            for (int g = 0; g < n; ++g)
                largest = std::max(
                    largest, std::hypot(static_cast<double>(records[g].vx), records[g].vy) / kConductivity);
        }
        return largest;
    }

    // The head's slope along the box's left side, from bottom to top.
    double HeadSlope(int column) {
        return (Head(RectangleNode(kRows, column, kRows)) - Head(RectangleNode(kRows, column, 0))) / kHeight;
    }

    std::vector<int> points_;
    std::unique_ptr<vh::SharedBlock> block_;
    vh::TurnGateState* turn_ = nullptr;
    std::optional<vh::TurnGate> partnerGate_;
    DensityPartnerLink link_;
    std::vector<std::string> log_;
};

TEST_F(DensityRunTest, UniformSaltWaterInAClosedBoxComesToRestUnderItsDensityGradient) {
    const TestProblem box = Box(2);
    ASSERT_TRUE(PrepareProblem(box, "box.wnd"));
    ASSERT_TRUE(MakeExchange());
    ASSERT_EQ(Run(box, {}), 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"step 1 iteration 1", "step 1 iteration 2",
                                              "step 1 iteration 3 converged", "step 2 iteration 1",
                                              "step 2 iteration 2", "step 2 iteration 3 converged", "done"}));
    EXPECT_LT(LargestRelativeSpeed(), 1e-6);
    for (int column : {0, kColumns})
        EXPECT_NEAR(HeadSlope(column), -(kRelativeDensity - 1), 1e-4 * (kRelativeDensity - 1)) << column;
    // What the master read: the partner's last heads and the velocities of the points.
    EXPECT_FLOAT_EQ(link_.view.nodes[0].head, Head(1));
    EXPECT_LT(std::fabs(link_.view.points[0].vy) / kConductivity, 1e-6);
    EXPECT_EQ(link_.view.points[4].element, 2);
    EXPECT_TRUE(Exists(PathOf("box.h01")) && Exists(PathOf("box.v02")) && Exists(PathOf("box.m02")));
}

TEST_F(DensityRunTest, SaltWaterUnderFreshWithALevelInterfaceStaysAtRest) {
    const TestProblem box = Box(1);
    ASSERT_TRUE(PrepareProblem(box, "layers.wnd"));
    ASSERT_TRUE(MakeExchange());
    MasterPlay play;
    play.concentration = [](const TestNode& node) { return node.y < -kHeight / 2 ? kReference : 0.0f; };
    ASSERT_EQ(Run(box, play), 1);
    // Within the row of elements the interface crosses, the velocities take the concentration at each
    // point while the buoyancy takes the element's mean: the water is at rest to a thousandth of the
    // buoyancy's own speed, Delta rho K, elsewhere.
    const double buoyancy = kRelativeDensity - 1;
    EXPECT_LT(LargestRelativeSpeed(false), 1e-3 * buoyancy);
    // Fresh water above the interface, salt water below it.
    const double upper =
        (Head(RectangleNode(kRows, 0, kRows)) - Head(RectangleNode(kRows, 0, kRows / 2 + 1))) /
        (kHeight / 2 - kHeight / kRows);
    EXPECT_NEAR(upper, 0, 1e-3 * buoyancy);
    const double lower = (Head(RectangleNode(kRows, 0, kRows / 2 - 1)) - Head(RectangleNode(kRows, 0, 0))) /
                         (kHeight / 2 - kHeight / kRows);
    EXPECT_NEAR(lower, -buoyancy, 1e-3 * buoyancy);
}

TEST_F(DensityRunTest, WithoutADensityExcessTheBoxIsHydrostatic) {
    TestProblem box = Box(1);
    box.relativeDensity = 1;
    ASSERT_TRUE(PrepareProblem(box, "fresh.wnd"));
    ASSERT_TRUE(MakeExchange());
    ASSERT_EQ(Run(box, {}), 1);
    EXPECT_NEAR(HeadSlope(0), 0, 1e-7);
    std::vector<float> loads;
    ASSERT_EQ(ComputeDensityNodeLoads(job_, loads), 1);
    for (float load : loads) EXPECT_EQ(load, 0.0f);
}

TEST_F(DensityRunTest, TheMastersWordsSteerTheStepsAndItsEndEndsTheRun) {
    struct Case {
        const char* name;
        MasterPlay play;
        int result;
        std::vector<std::string> log;
        std::vector<std::string> lines;
    } cases[] = {
        {"no iteration asked: the steps are written unsolved", {.iterations = 0}, 1, {"done"}, {}},
        {"the master ends the run at step 2",
         {.iterations = 1, .endAtStep = 2},
         0,
         {"step 1 iteration 1", "ended"},
         {}},
        {"the master dies", {.closeAtFirstTurn = true}, 0, {}, {}},
        {"the exit boundary adjusted",
         {.iterations = 2, .exitAdjustedAt = 1},
         1,
         {"step 1 iteration 1", "step 1 iteration 2 converged", "step 2 iteration 1",
          "step 2 iteration 2 converged", "done"},
         {"Continued iterations."}},
        {"Halt",
         {.iterations = 1, .halt = true},
         1,
         {"step 1 iteration 1", "step 2 iteration 1", "done"},
         {"Halting iteration and writing files to complete time step...",
          "Halting iteration and writing files to complete time step..."}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        log_.clear();
        const TestProblem box = Box(2);
        ASSERT_TRUE(PrepareProblem(box, "box.wnd"));
        ASSERT_TRUE(MakeExchange());
        EXPECT_EQ(Run(box, c.play), c.result);
        EXPECT_EQ(log_, c.log);
        std::vector<std::string> lines;  // the coupling's own, not the convergence rows
        for (const std::string& line : PanelLines())
            if (line.find('\t') == std::string::npos) lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(Exists(PathOf("box.h02")), c.result == 1);
    }
}

TEST_F(DensityRunTest, TheTransportProblemGivesTheTimeStepsAndTheIterationLimit) {
    const TestProblem box = Box(1);
    ASSERT_TRUE(PrepareProblem(box, "salt.wnd"));
    struct Case {
        const char* name;
        std::string mrn;  // empty: no transport file
        int result;
        int message;
    } cases[] = {
        {"good",
         " CTIME        3\r\n     1 +5.0000e-001 +5.0000e-001     0\r\n     2 +5.0000e-001 +1.0000e+000     "
         "1\r\n"
         "     3 +1.0000e+000 +2.0000e+000     1\r\n CONVERGE\r\n    25 +1.0000e-001\r\n",
         1, 0},
        {"no transport file", "", 0, 4021},
        {"a short time table",
         " CTIME        3\r\n     1 +5.0000e-001 +5.0000e-001     0\r\n CONVERGE\r\n    25 +1.0000e-001\r\n",
         0, 1150},
        {"no iteration limit",
         " CTIME        1\r\n     1 +5.0000e-001 +5.0000e-001     0\r\n CONVERGE\r\n x\r\n", 0, 1150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().clear();
        std::remove(PathOf("salt.mrn").c_str());
        if (!c.mrn.empty()) std::ofstream(PathOf("salt.mrn"), std::ios::binary) << c.mrn;
        EXPECT_EQ(ReadTransportTimeSteps(job_), c.result);
        if (c.message) {
            ASSERT_FALSE(Messages().empty());
            EXPECT_EQ(Messages().back().id, c.message);
        }
    }
    ASSERT_TRUE((std::ofstream(PathOf("salt.mrn"), std::ios::binary) << cases[0].mrn).good());
    ASSERT_EQ(ReadTransportTimeSteps(job_), 1);
    ASSERT_EQ(problem_.timeStepCount, 3);
    EXPECT_FLOAT_EQ(problem_.timeSteps[2].elapsedTime, 2.0f);
    EXPECT_EQ(problem_.timeSteps[0].saveFlag, 0);
    EXPECT_EQ(problem_.maxIterations, 25);
}

}  // namespace
