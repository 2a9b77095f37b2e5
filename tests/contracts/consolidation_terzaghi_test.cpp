// Both sides of a consolidation run in one process, each on its own thread over one shared block, as the
// two programs run it: the stress solver's driver and the seepage solver's, on the same mesh, against
// Terzaghi's one-dimensional consolidation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ipc/coupled_run.h"
#include "platform/ipc/session_id.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/run/consolidation_driver.h"
#include "seepage/solve/run/convergence.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_consolidation.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_property_functions.h"
#include "testsupport/seepage_run_recorder.h"
#include "testsupport/seepage_test_problem.h"
#include "testsupport/test_folder.h"

namespace {

using namespace std::chrono_literals;

// The column: 10 m of 20 square-ish elements 1 m wide, E 1e4, nu 0.3 (M 13 461.5), k 1e-6 m/s.
constexpr int kRows = 20;
constexpr double kHeight = 10, kLoad = 100, kGammaW = 9.807, kPermeability = 1e-6;
constexpr double kConstrained = 1e4 * 0.7 / (1.3 * 0.4);
constexpr double kCv = kPermeability * kConstrained / kGammaW;

// Terzaghi's degree of consolidation and excess pore pressure (Z from the drained top, over H).
double DegreeOfConsolidation(double tv) {
    double sum = 0;
    for (int m = 0; m < 200; ++m) {
        const double M = std::numbers::pi * (2 * m + 1) / 2;
        sum += 2 / (M * M) * std::exp(-M * M * tv);
    }
    return 1 - sum;
}
double ExcessPressure(double z, double tv) {
    double sum = 0;
    for (int m = 0; m < 200; ++m) {
        const double M = std::numbers::pi * (2 * m + 1) / 2;
        sum += 2 / M * std::sin(M * z) * std::exp(-M * M * tv);
    }
    return sum;
}

// What the stress side reports at the end of each step's one iteration.
class StepChannel : public vh::stress::StressRunChannel {
  public:
    void ShowMessage(int id, std::string_view) override { messages.push_back(id); }
    void GraphNorms(int step, int, float, float) override {
        if (onStep) onStep(step);
    }
    std::vector<int> messages;
    std::function<void(int)> onStep;
};

struct Sample {
    double tv, settlement, middle, base;
};

}  // namespace

TEST(ConsolidationContract, BothSolversTogetherFollowTerzaghi) {
    const std::string folder = vh::test::MakeTestFolder("consolidation_");
    // Time steps log-spaced from a time factor of 1e-4 to past 3, where the column has settled.
    TestProblem t = RectangleProblem(1, kRows, 1.0f, static_cast<float>(kHeight));
    t.analysisType = vh::seepage::kConsolidation;
    t.unitWeightOfWater = static_cast<float>(kGammaW);
    t.maxIterations = 1;
    const double tvToSeconds = kHeight * kHeight / kCv;
    double dt = 1e-4 * tvToSeconds, elapsed = 0;
    while (elapsed / tvToSeconds < 3.0) {
        elapsed += dt;
        t.timeSteps.push_back({static_cast<float>(dt), static_cast<float>(elapsed), 0});
        dt *= 1.1;
    }
    t.conductivityFunctions = {ConstantFunction(static_cast<float>(kPermeability))};
    t.waterContentFunctions = {ConstantFunction(0.3f)};
    t.materialWaterContent = 1;
    // Drained at the top: the head there stays at the ground.
    for (TestNode& node : t.nodes) {
        if (node.y == static_cast<float>(kHeight)) {
            node.boundaryType = 1;
            node.boundaryValue = static_cast<float>(kHeight);
        }
    }
    SeepageRunRecorder seepageChannel;
    vh::seepage::SolverProblem seepage;
    vh::seepage::SeepageRunState seepageRun;
    vh::seepage::SeepageJob seepageJob{seepage, seepageRun, seepageChannel};
    std::vector<int> seepageMessages;
    seepageChannel.onMessage = [&](int id, std::string_view) { seepageMessages.push_back(id); };
    vh::seepage::InitializeModelArrays(seepageJob, 0);
    vh::seepage::InitializeModelArrays(seepageJob, 1);
    vh::seepage::ResetSeepageConvergence(seepageRun);
    seepageChannel.active.store(1);
    seepage.dataFilePath = folder + "/column_w.wnd";
    ASSERT_TRUE(WriteTextFile(seepage.dataFilePath, t.DataFileText()));
    ASSERT_TRUE(vh::seepage::LoadDataFile(seepageJob));
    seepageRun.currentStep = 0;
    ASSERT_TRUE(vh::seepage::SetUpSeepageRun(seepageJob));
    // Hydrostatic with the water table at the ground: only the excess pressures drive the flow.
    for (vh::seepage::NodeHeadRecord& h : seepage.nodeHeads)
        h.head = h.previousHead = static_cast<float>(kHeight);

    // The same mesh for the stress side.
    using namespace vh::stress;
    StressProblem problem;
    StressRunState run;
    StepChannel channel;
    channel.active.store(true);
    StressJob job(problem, run, channel);
    problem.dataFilePath = folder + "/column_s.stv";
    problem.analysisType = kConsolidationCode;
    problem.view = 1;
    problem.unitWeightWater = static_cast<float>(kGammaW);
    problem.symmetricMatrix = 0;
    problem.maxIterations = 1;
    StressSolverMaterial material;
    material.model = kLinearElastic;
    material.parameterType = kEffectiveParameters;
    material.p[0] = 1e4f;
    material.q[0] = 0.3f;
    problem.materials = {material};
    for (const vh::seepage::TimeStepRecord& step : seepage.timeSteps)
        problem.timeSteps.push_back({step.increment, step.elapsedTime, 0});
    StressSolverFunction load;
    load.boundaryKind = kNodalYForce;
    load.pointCount = 2;
    load.points = {{0, static_cast<float>(-kLoad / 2), 0}, {1e9f, static_cast<float>(-kLoad / 2), 0}};
    problem.boundaryFunctions = {load};
    for (const vh::seepage::SolverNode& n : seepage.nodes) {
        StressSolverNode node;
        node.x = n.x;
        node.y = n.y;
        if (node.x == 0 || node.x == 1) node.xType = kDisplacementCondition;
        if (node.y == 0) node.xType = node.yType = kDisplacementCondition;
        if (node.y == static_cast<float>(kHeight)) {
            node.yType = kForceCondition;
            node.yFunction = 1;
        }
        problem.nodes.push_back(node);
    }
    for (const vh::seepage::SolverElement& e : seepage.elements) {
        StressSolverElement element;
        std::copy(e.nodes, e.nodes + 8, element.nodes);
        element.thickness = 1;
        element.material = 1;
        element.integrationOrder = e.integrationOrder;
        problem.elements.push_back(element);
    }
    StressRunWork work;
    ASSERT_GT(NumberStressEquations(job), 0);
    UpdateElementActivity(job, 0);
    ASSERT_TRUE(CountElementsByModel(job) && BuildStressEquationLayout(job, work.layout) &&
                PrepareStressProblem(job, work.layout) && work.system.LayOut(job, work.layout));

    // The block and the two ends of the gate, as the coupled run's start makes them.
    auto regions = StressConsolidationRegions(job, work);
    regions.push_back({vh::kTurnRegionName, sizeof(vh::TurnGateState)});
    std::unique_ptr<vh::SharedBlock> block = vh::SharedBlock::Create(vh::MakeSessionId(), "cons", regions);
    ASSERT_TRUE(block);
    auto* turn = static_cast<vh::TurnGateState*>(block->Region(vh::kTurnRegionName));
    ASSERT_TRUE(vh::TurnGate::Initialise(turn, vh::TurnSide::Master, 0));
    vh::TurnGate masterGate(turn, vh::TurnSide::Master, [] { return true; });
    vh::TurnGate peerGate(turn, vh::TurnSide::Peer, [] { return true; });
    ConsolidationLink link;
    link.gate = &masterGate;
    link.block = block.get();
    ASSERT_EQ(LayOutStressConsolidation(job, work, link), 1);
    vh::seepage::SeepageConsolidationLink peer;
    peer.gate = &peerGate;
    peer.block = block.get();

    // The top's settlement and the excess pressure at mid-height and at the base after every step.
    std::vector<Sample> samples;
    const auto nodeAt = [&](float y) {
        for (int n = 0; n < problem.NodeCount(); ++n) {
            if (problem.nodes[static_cast<std::size_t>(n)].x == 0 &&
                problem.nodes[static_cast<std::size_t>(n)].y == y)
                return n;
        }
        return -1;
    };
    const int top = nodeAt(static_cast<float>(kHeight)), middle = nodeAt(static_cast<float>(kHeight / 2)),
              base = nodeAt(0);
    ASSERT_TRUE(top >= 0 && middle >= 0 && base >= 0);
    channel.onStep = [&](int step) {
        const int q = run.numbering.nodes[static_cast<std::size_t>(top)].equation[vh::fe::kFieldY];
        const double settlement = -(run.totalDisplacement[static_cast<std::size_t>(q)] +
                                    work.vectors.stepDisplacement[static_cast<std::size_t>(q)]);
        const double tv = problem.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime / tvToSeconds;
        samples.push_back({tv, settlement, link.view.pressureHeads[middle] * kGammaW,
                           link.view.pressureHeads[base] * kGammaW});
    };

    std::thread seepageThread([&] {
        // Done, the partner waits for the master to end the exchange; failed, it ends it.
        if (vh::seepage::RunSeepageConsolidation(seepageJob, peer) == 1) {
            peerGate.Await(20s);
        } else {
            peerGate.Close();
        }
    });
    const int result = RunConsolidationAnalysis(job, work, link);
    EndConsolidationLink(link);
    seepageThread.join();
    for (int id : seepageMessages) ADD_FAILURE() << "seepage message " << id;
    ASSERT_EQ(result, 1) << (channel.messages.empty() ? 0 : channel.messages[0]);
    EXPECT_TRUE(seepageMessages.empty()) << seepageMessages[0];
    ASSERT_EQ(samples.size(), problem.timeSteps.size());

    // The load goes into the water at once, and the column settles as the water leaves.
    EXPECT_NEAR(samples[0].base / kLoad, 1.0, 0.01);
    const double final = kLoad * kHeight / kConstrained;
    for (const Sample& s : samples) {
        if (s.tv < 0.01) continue;
        EXPECT_NEAR(s.settlement / final, DegreeOfConsolidation(s.tv), 0.02) << "Tv " << s.tv;
        EXPECT_NEAR(s.middle / kLoad, ExcessPressure(0.5, s.tv), 0.02) << "Tv " << s.tv;
        EXPECT_NEAR(s.base / kLoad, ExcessPressure(1.0, s.tv), 0.02) << "Tv " << s.tv;
    }
    EXPECT_NEAR(samples.back().settlement, final, 0.005 * final);
}
