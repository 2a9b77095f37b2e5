// The stress side of a consolidation run alone: against a seepage partner played on a thread of the test
// (the turns of a run with a repeated pass, drained and undrained columns, a partner that fails, answers
// out of turn, hangs or is stopped), and against the fake partner program (one that dies mid-turn or
// holding the gate's lock, one that hangs until the user stops).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "linalg/skyline.h"
#include "platform/ipc/coupled_run.h"
#include "solvecore/shared_matrix.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_consolidation.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_property_functions.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {
namespace {

using namespace std::chrono_literals;
namespace sc = vh::solvecore;

// What the played seepage side does.
struct SeepagePlay {
    std::int32_t code = vh::linalg::NODE_PRESCRIBED;  // every pore pressure's code: drained, or free
    double flow = 0;                 // subtracted from every free pore pressure's diagonal each iteration
    int repeatStep = 0;              // the first pass of this step is repeated
    std::int32_t limit = 1;          // its own iteration limit
    std::int32_t wrongAnswerAt = 0;  // answer this request with another code
    std::int32_t closeAt = 0;        // end the exchange when asked this
    std::int32_t hangAt = 0;         // keep the turn when asked this, until the master ends the exchange
};

class SeepagePartner {
  public:
    SeepagePartner(vh::TurnGateState* state, vh::SharedBlock& block, std::size_t nodes, SeepagePlay play)
        : gate_(state, vh::TurnSide::Peer, [] { return true; }), block_(block), nodes_(nodes), play_(play) {}

    void Run() {
        std::vector<sc::PartnerNodeEquations> equations;
        for (bool repeatDone = false;;) {
            std::int32_t request = 0;
            lastWait = gate_.Await(20s, &request);
            if (lastWait != vh::TurnWait::Ours) return;
            turns.push_back(request);
            if (request == play_.closeAt) {
                gate_.Close();
                return;
            }
            if (request == play_.hangAt) {
                lastWait = gate_.Await(20s);
                return;
            }
            std::int32_t value = 0;
            switch (request) {
                case sc::kTurnIterationLimit: {
                    if (!sc::OpenConsolidationExchange(block_, nodes_, view_, equations, &why) ||
                        !writer_.Attach(block_, &why))
                        return;
                    value = play_.limit;
                    break;
                }
                case sc::kTurnStepStart:
                    step_ = view_.key->masterValue;
                    value = step_;
                    break;
                case sc::kTurnEquationCodes:
                    for (const sc::PartnerNodeEquations& node : equations) {
                        if (node.porePressure < 0) continue;
                        view_.codes[node.porePressure] =
                            node.x >= 0 && view_.codes[node.x] == vh::linalg::NODE_UNUSED
                                ? vh::linalg::NODE_UNUSED
                                : play_.code;
                    }
                    break;
                case sc::kTurnAssemble:
                    for (const sc::PartnerNodeEquations& node : equations) {
                        if (node.porePressure >= 0 && play_.flow != 0)
                            writer_.Add(node.porePressure, node.porePressure, -play_.flow);
                    }
                    break;
                case sc::kTurnConverged:
                    value = 1;
                    break;
                case sc::kTurnStepEnd:
                    value = step_ == play_.repeatStep && !repeatDone ? 1 : 0;
                    repeatDone = repeatDone || value != 0;
                    break;
                default:
                    break;
            }
            view_.key->partnerValue = value;
            const std::int32_t answer =
                request == play_.wrongAnswerAt ? sc::kAnswerHeads : sc::ConsolidationAnswerOf(request);
            if (!gate_.HandOver(answer)) return;
        }
    }

    std::vector<std::int32_t> turns;
    vh::TurnWait lastWait = vh::TurnWait::Ours;
    std::string why;

  private:
    vh::TurnGate gate_;
    vh::SharedBlock& block_;
    std::size_t nodes_;
    SeepagePlay play_;
    sc::ConsolidationExchangeView view_;
    sc::SharedMatrixWriter writer_;
    int step_ = 0;
};

// A confined column of four 8-node squares under its own weight, three steps, as a consolidation
// problem; and the same column as a load/deformation problem.
void BuildConsolidationColumn(StressTestRun& run, bool consolidation) {
    run.problem.dataFilePath = run.folder + "/column.stv";
    run.problem.timeSteps = {{1, 1, 0}, {1, 2, 1}, {1, 3, 0}};
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, -20)};
    BuildColumn(run.problem, 4, true, 9);
    if (consolidation) {
        run.problem.analysisType = kConsolidationCode;
        run.problem.symmetricMatrix = 0;
    }
}

// The run's set-up, its block made by hand as the coupled run's start makes it, and the run against the
// partner on a thread.
struct CoupledColumn : StressTestRun {
    // The problem `build` makes (the column by default); `start` sets the points' state before the models
    // take it as their initial state.
    explicit CoupledColumn(SeepagePlay play = {}, const std::function<void(StressTestRun&)>& build = nullptr,
                           const std::function<void(StressTestRun&)>& start = nullptr) {
        if (build) {
            build(*this);
        } else {
            BuildConsolidationColumn(*this, true);
        }
        prepared = NumberStressEquations(job) > 0;
        UpdateElementActivity(job, 0);
        for (int m = 1; m <= static_cast<int>(problem.materials.size()); ++m)
            prepared = prepared && PrepareStressMaterial(job, m);
        prepared = prepared && CountElementsByModel(job) && BuildStressEquationLayout(job, work.layout) &&
                   PrepareStressProblem(job, work.layout) && work.system.LayOut(job, work.layout);
        if (!prepared) return;
        if (start) start(*this);
        InitializeModelState(job, work.layout);
        auto regions = StressConsolidationRegions(job, work);
        regions.push_back({vh::kTurnRegionName, sizeof(vh::TurnGateState)});
        block = vh::SharedBlock::Create(vh::MakeSessionId(), "cons", regions);
        auto* turn = static_cast<vh::TurnGateState*>(block->Region(vh::kTurnRegionName));
        vh::TurnGate::Initialise(turn, vh::TurnSide::Master, 0);
        gate.emplace(turn, vh::TurnSide::Master, [] { return true; });
        link.gate = &*gate;
        link.block = block.get();
        prepared = LayOutStressConsolidation(job, work, link) == 1;
        partner = std::make_unique<SeepagePartner>(turn, *block, problem.nodes.size(), play);
    }
    int Run() {
        std::thread seepage([this] { partner->Run(); });
        const int result = RunConsolidationAnalysis(job, work, link);
        EndConsolidationLink(link);
        seepage.join();
        return result;
    }
    // The vertical displacement of the column's top left node.
    float TopSettlement() const {
        const int q =
            run.numbering.nodes[static_cast<std::size_t>(TopNode(problem))].equation[vh::fe::kFieldY];
        return run.totalDisplacement[static_cast<std::size_t>(q)];
    }
    static int TopNode(const StressProblem& p) {
        int top = 0;
        for (int n = 0; n < p.NodeCount(); ++n) {
            if (p.nodes[static_cast<std::size_t>(n)].x == 0 &&
                p.nodes[static_cast<std::size_t>(n)].y >= p.nodes[static_cast<std::size_t>(top)].y)
                top = n;
        }
        return top;
    }

    bool prepared = false;
    StressRunWork work;
    std::unique_ptr<vh::SharedBlock> block;
    std::optional<vh::TurnGate> gate;
    ConsolidationLink link;
    std::unique_ptr<SeepagePartner> partner;
};

std::vector<std::int32_t> PassTurns(int iterations) {
    std::vector<std::int32_t> turns = {sc::kTurnStepStart, sc::kTurnEquationCodes};
    for (int i = 0; i < iterations; ++i) {
        for (std::int32_t t : {sc::kTurnAssemble, sc::kTurnHeads, sc::kTurnConverged, sc::kTurnDecision})
            turns.push_back(t);
    }
    turns.push_back(sc::kTurnStepEnd);
    return turns;
}

TEST(StressConsolidationRun, ADrainedColumnTakesEveryTurnAndSettlesAsUnderLoadAlone) {
    CoupledColumn c({.repeatStep = 2});
    ASSERT_TRUE(c.prepared);
    ASSERT_EQ(c.Run(), 1) << (c.channel.messages.empty() ? 0 : c.channel.messages[0].first);
    std::vector<std::int32_t> expected = {sc::kTurnIterationLimit, sc::kTurnInitialPressure};
    for (int pass = 0; pass < 4; ++pass) {
        const std::vector<std::int32_t> turns = PassTurns(1);
        expected.insert(expected.end(), turns.begin(), turns.end());
    }
    EXPECT_EQ(c.partner->turns, expected);
    EXPECT_EQ(c.partner->lastWait, vh::TurnWait::Closed) << "the partner is let go at the end";
    EXPECT_TRUE(c.channel.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(c.folder + "/column.s02")) << "the saved step's files";
    EXPECT_FALSE(std::filesystem::exists(c.folder + "/column.s01"));

    // Every pore pressure drained: the coupled run is the load/deformation run, the repeated pass counted
    // once.
    MeshRun alone;
    BuildConsolidationColumn(alone, false);
    ASSERT_TRUE(alone.SetUp());
    ASSERT_TRUE(alone.LinearStep(1));
    const int q = alone.run.numbering.nodes[static_cast<std::size_t>(CoupledColumn::TopNode(alone.problem))]
                      .equation[vh::fe::kFieldY];
    const float drained = alone.run.totalDisplacement[static_cast<std::size_t>(q)];
    ASSERT_NE(drained, 0.0f);
    EXPECT_NEAR(c.TopSettlement(), drained, 1e-4 * std::fabs(drained));
    for (float u : c.run.points.porePressure) EXPECT_EQ(u, 0.0f);
}

TEST(StressConsolidationRun, AnUndrainedColumnCarriesItsWeightInThePoreWater) {
    CoupledColumn c({.code = vh::linalg::NODE_FREE, .flow = 1e-10});
    ASSERT_TRUE(c.prepared);
    ASSERT_EQ(c.Run(), 1) << (c.channel.messages.empty() ? 0 : c.channel.messages[0].first);
    // Water that cannot leave takes the whole load: the column does not settle, and the pore pressure at
    // each point is the weight above it.
    MeshRun alone;
    BuildConsolidationColumn(alone, false);
    ASSERT_TRUE(alone.SetUp() && alone.LinearStep(1));
    const int q = alone.run.numbering.nodes[static_cast<std::size_t>(CoupledColumn::TopNode(alone.problem))]
                      .equation[vh::fe::kFieldY];
    EXPECT_LT(std::fabs(c.TopSettlement()),
              1e-3 * std::fabs(alone.run.totalDisplacement[static_cast<std::size_t>(q)]));
    // Equal-order pore pressures wobble from point to point when no water moves: each element's mean is
    // what carries its load.
    for (int e = 0; e < c.problem.ElementCount(); ++e) {
        double pressure = 0, stress = 0;
        float coordinates[16];
        const vh::fe::VectorElement element = StressVectorElement(c.problem, e, coordinates);
        for (int g = 0; g < 9; ++g) {
            const std::size_t p =
                static_cast<std::size_t>(c.work.layout.firstGaussPoint[static_cast<std::size_t>(e)] + g);
            vh::fe::StrainPoint at;
            ASSERT_EQ(vh::fe::ComputeStrainPoint(element, g, at), vh::fe::IntegrationResult::kDone);
            pressure += c.run.points.porePressure[p] * at.volume;
            stress += alone.run.points.stress[4 * p + 1] * at.volume;
        }
        EXPECT_NEAR(pressure, stress, 0.01 * std::fabs(stress)) << e;
    }
}

TEST(StressConsolidationRun, APartnerThatFailsOrFallsSilentEndsTheRun) {
    struct Case {
        const char* name;
        SeepagePlay play;
        int message;  // 0: stopped by the user, no message
        bool stop = false;
    };
    const Case cases[] = {
        {"the partner's run failed", {.closeAt = sc::kTurnAssemble}, kMsgSeepageFailed},
        {"an answer out of turn", {.wrongAnswerAt = sc::kTurnEquationCodes}, kMsgSeepageFailed},
        {"a partner that keeps the turn", {.hangAt = sc::kTurnHeads}, kMsgSeepageLinkLost},
        {"Stop while the partner keeps the turn", {.hangAt = sc::kTurnHeads}, 0, true},
    };
    for (const Case& k : cases) {
        CoupledColumn c(k.play);
        ASSERT_TRUE(c.prepared) << k.name;
        c.link.silenceLimit = 400ms;
        std::thread user;
        if (k.stop) {
            c.link.silenceLimit = 20s;
            user = std::thread([&] {
                std::this_thread::sleep_for(200ms);
                c.channel.active.store(false);
            });
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.Run(), 0) << k.name;
        if (user.joinable()) user.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << k.name;
        EXPECT_EQ(c.MessageIds(), k.message ? std::vector<int>{k.message} : std::vector<int>{}) << k.name;
        EXPECT_EQ(c.run.seepageFailed, k.message == kMsgSeepageFailed ? 1 : 0) << k.name;
    }
}

// The strip of the bearing capacity test pushed into drained Tresca ground as a consolidation run: steps
// of 4 mm make the second step's corrections grow a few times at each iteration, which the check within
// the step lets pass. The step is not kept: the run stops there as divergent before the partner hears the
// step ended, so neither side writes it. Steps of 1 mm that merely run out of iterations are kept, said.
TEST(StressConsolidationRun, APassWhoseCorrectionsRanAwayIsNotKept) {
    const struct {
        float settlement;
        int limit;
        bool ranAway;
    } cases[] = {{0.004f, 15, true}, {0.001f, 3, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.settlement);
        const auto build = [&k](StressTestRun& r) {
            StressProblem& p = r.problem;
            p.dataFilePath = r.folder + "/footing.stv";
            p.analysisType = kConsolidationCode;
            p.symmetricMatrix = 0;
            p.view = 1;
            p.version = kStressDilationSince;
            p.maxIterations = k.limit;
            p.displacementTolerance = 0.001f;
            p.materials = {ElasticPlasticMaterial(1e4f, 10, 0, 0)};
            for (int i = 1; i <= 3; ++i) p.timeSteps.push_back({1, static_cast<float>(i), 1});
            BuildStripFootingMesh(p, 4, 3, 3 * k.settlement);
        };
        CoupledColumn c({}, build);
        ASSERT_TRUE(c.prepared);
        const int done = c.Run();
        const auto exists = [&](const char* name) { return std::filesystem::exists(c.folder + "/" + name); };
        EXPECT_TRUE(exists("footing.d01"));
        const auto stepEnds = std::count(c.partner->turns.begin(), c.partner->turns.end(), sc::kTurnStepEnd);
        if (k.ranAway) {
            EXPECT_EQ(done, 0);
            ASSERT_EQ(c.MessageIds(), std::vector<int>{kMsgSolutionDivergent});
            EXPECT_EQ(c.channel.messages[0].second, "2     Iteration: 15");
            EXPECT_EQ(stepEnds, 1) << "the partner keeps step 1 alone";
            for (const char* name :
                 {"footing.d02", "footing.s02", "footing.e02", "footing.u02", "footing.l02"})
                EXPECT_FALSE(exists(name)) << name;
        } else {
            EXPECT_EQ(done, 1);
            EXPECT_TRUE(c.channel.messages.empty());
            EXPECT_GT(c.channel.unconvergedSteps.load(), 0);
            EXPECT_EQ(stepEnds, 3);
            EXPECT_TRUE(exists("footing.d03"));
        }
    }
}

// Against the fake partner program, started as the coupled run starts the seepage solver.
TEST(StressConsolidationRun, APartnerProcessThatDiesOrHangsLeavesNoProcessAndNoBlock) {
    setenv("VH_FAKE_PEER_VERSION", "consolidation-test", 1);
    struct Case {
        const char* script;
        bool stopByUser;
        int message;
    } cases[] = {{"loaded\ndie\n", false, kMsgSeepageLinkLost},
                 {"loaded\ndie-holding-lock\n", false, kMsgSeepageLinkLost},
                 {"loaded\nhang\n", true, 0}};
    for (const Case& k : cases) {
        CoupledColumn c;
        ASSERT_TRUE(c.prepared);
        const std::string script = c.folder + "/script.txt";
        std::ofstream(script) << k.script;
        vh::CoupledRunRequest request;
        request.dataFile = script;
        request.version = "consolidation-test";
        request.regions = StressConsolidationRegions(c.job, c.work);
        vh::CoupledMaster master;
        std::string detail;
        ASSERT_EQ(master.StartAt(VH_FAKE_PEER, request, &detail), vh::CoupledStart::Started) << detail;
        ConsolidationLink link;
        link.gate = master.Gate();
        link.block = master.Block();
        ASSERT_EQ(LayOutStressConsolidation(c.job, c.work, link), 1);
        const std::string blockName = master.Block()->Name();
        std::thread user;
        if (k.stopByUser) {
            user = std::thread([&] {
                std::this_thread::sleep_for(300ms);
                c.channel.active.store(false);
            });
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunConsolidationAnalysis(c.job, c.work, link), 0) << k.script;
        EndConsolidationLink(link);
        master.EndRun(1s);
        if (user.joinable()) user.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << k.script;
        EXPECT_EQ(c.MessageIds(), k.message ? std::vector<int>{k.message} : std::vector<int>{}) << k.script;
        EXPECT_FALSE(master.Partner().Alive()) << k.script;
        EXPECT_EQ(master.Block(), nullptr) << k.script;
        EXPECT_FALSE(std::filesystem::exists("/dev/shm" + blockName)) << k.script;
    }
    unsetenv("VH_FAKE_PEER_VERSION");
}

}  // namespace
// Cam-Clay and Modified Cam-Clay (lambda 0.2, kappa 0.05, M 1.2, nu 0.3) in one axisymmetric element of
// a consolidation problem whose water cannot leave, from the normally consolidated isotropic state p' = 200
// kPa (e = 1): the outer side free, the top pushed down by 20 % in 160 steps. At constant volume the
// effective stress path ends at the critical state p'f = 200 / 2^((lambda - kappa) / lambda) (Modified) or
// 200 / e^((lambda - kappa) / lambda) (Cam-Clay), with q = M p'f.
TEST(StressConsolidationRun, AnUndrainedCriticalStateCellEndsAtTheCriticalState) {
    const struct {
        int model;
        double gamma, p, q;
    } cases[] = {{kModifiedCamClay, 2.9557, 118.92, 142.70}, {kCamClay, 2.9097, 94.47, 113.37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const auto build = [&c](StressTestRun& r) {
            StressProblem& p = r.problem;
            p.dataFilePath = r.folder + "/clay.stv";
            p.analysisType = kConsolidationCode;
            p.symmetricMatrix = 0;
            p.view = 2;
            p.yieldTolerance = 0.1f;
            p.maxIterations = 50;
            p.displacementTolerance = 0.01f;
            StressSolverMaterial m;
            m.model = c.model;
            m.parameterType = kEffectiveParameters;
            m.p[0] = 1;
            m.p[1] = 0.2f;
            m.p[2] = static_cast<float>(c.gamma);
            m.q[0] = 0.3f;
            m.q[1] = 0.05f;
            m.q[2] = 1.2f;
            m.ko = 1;
            p.materials = {m};
            constexpr int kSteps = 160;
            for (int i = 1; i <= kSteps; ++i) p.timeSteps.push_back({1, static_cast<float>(i), 0});
            const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            StressSolverElement e;
            for (int i = 0; i < 4; ++i) e.nodes[i] = AddNode(p, xy[i][0], xy[i][1]);
            e.material = 1;
            e.integrationOrder = 4;
            e.thickness = 1;
            p.elements = {e};
            std::vector<StressSolverNode>& n = p.nodes;
            n[0].xType = n[0].yType = kDisplacementCondition;
            n[1].yType = kDisplacementCondition;
            n[3].xType = kDisplacementCondition;
            for (int k : {2, 3}) {
                n[static_cast<std::size_t>(k)].yType = kDisplacementCondition;
                n[static_cast<std::size_t>(k)].yValue = -0.2f / kSteps;
            }
        };
        const auto start = [](StressTestRun& r) {
            for (std::size_t p = 0; p < r.run.points.stress.size() / 4; ++p) {
                for (int i = 0; i < 3; ++i) r.run.points.stress[4 * p + static_cast<std::size_t>(i)] = 200;
            }
        };
        CoupledColumn cell({.code = vh::linalg::NODE_FREE, .flow = 1e-10, .limit = 50}, build, start);
        ASSERT_TRUE(cell.prepared);
        ASSERT_EQ(cell.Run(), 1) << (cell.channel.messages.empty() ? 0 : cell.channel.messages[0].first);
        // The run keeps total stresses: the effective mean stress is theirs less the pore pressure.
        const float* s = &cell.run.points.stress[0];
        const double p = (s[0] + s[1] + s[2]) / 3 - cell.run.points.porePressure[0], q = s[1] - s[0];
        EXPECT_NEAR(p, c.p, 0.03 * c.p);
        EXPECT_NEAR(q, c.q, 0.03 * c.q);
    }
}

}  // namespace vh::stress::test
