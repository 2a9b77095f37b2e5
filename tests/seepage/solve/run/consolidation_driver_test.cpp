// The seepage side of a consolidation run against a master played on a thread of the test: the flow terms
// it adds through the published layout, the heads it takes from the solution, the elements of a step, a
// restart's heads, a halt in a repeated pass, and a master that asks out of turn.
#include "seepage/solve/run/consolidation_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "linalg/skyline.h"
#include "platform/ipc/coupled_run.h"
#include "platform/ipc/session_id.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/stress_file_for_consolidation.h"
#include "tests/seepage/solve/run/run_test_support.h"
#include "testsupport/seepage_test_problem.h"

using namespace vh::seepage;
namespace sc = vh::solvecore;
using namespace std::chrono_literals;

namespace {

// The stress side's block over a mesh of `nodes` nodes, x, y and pore pressure at each, every pair of the
// elements' equations coupled; the gate with the master's turn first.
struct MasterSide {
    MasterSide(const SolverProblem& p) {
        const int n = 3 * p.NodeCount();
        std::vector<std::vector<bool>> coupled(n, std::vector<bool>(n, false));
        for (const SolverElement& element : p.elements) {
            for (int a : element.nodes) {
                for (int b : element.nodes) {
                    if (a <= 0 || b <= 0) continue;
                    for (int f = 0; f < 3; ++f) {
                        for (int g = 0; g < 3; ++g) coupled[3 * (a - 1) + f][3 * (b - 1) + g] = true;
                    }
                }
            }
        }
        std::vector<int32_t> start = {0}, rows;
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i <= j; ++i) {
                if (coupled[i][j]) rows.push_back(i);
            }
            start.push_back(static_cast<int32_t>(rows.size()));
        }
        system.LayOut(n, start, rows);
        for (int k = 0; k < p.NodeCount(); ++k) {
            vh::fe::NodeDofRecord record;
            record.dofsPerNode = 3;
            record.equation[vh::fe::kFieldX] = 3 * k;
            record.equation[vh::fe::kFieldY] = 3 * k + 1;
            record.equation[vh::fe::kFieldPorePressure] = 3 * k + 2;
            nodes.push_back(record);
        }
        auto regions = sc::ConsolidationRegions(system, nodes.size());
        regions.push_back({vh::kTurnRegionName, sizeof(vh::TurnGateState)});
        block = vh::SharedBlock::Create(vh::MakeSessionId(), "cons", regions);
        turn = static_cast<vh::TurnGateState*>(block->Region(vh::kTurnRegionName));
        vh::TurnGate::Initialise(turn, vh::TurnSide::Master, 0);
        gate.emplace(turn, vh::TurnSide::Master, [] { return true; });
        laidOut = sc::LayOutConsolidationExchange(*block, system, nodes, view);
    }
    // Hands the turn over and takes the answer's value; 0 on any other answer.
    bool Turn(int32_t request, int32_t value, int32_t* answer = nullptr) {
        view.key->masterValue = value;
        if (!gate->HandOver(request)) return false;
        int32_t code = 0;
        if (gate->Await(20s, &code) != vh::TurnWait::Ours || code != sc::ConsolidationAnswerOf(request))
            return false;
        if (answer) *answer = view.key->partnerValue;
        return true;
    }
    int32_t PressureEquation(int node) const { return 3 * (node - 1) + 2; }

    vh::linalg::SparseUnsymmetricSystem system;
    std::vector<vh::fe::NodeDofRecord> nodes;
    std::unique_ptr<vh::SharedBlock> block;
    vh::TurnGateState* turn = nullptr;
    std::optional<vh::TurnGate> gate;
    sc::ConsolidationExchangeView view;
    bool laidOut = false;
};

class SeepageConsolidationTest : public SeepageRunTest {
  protected:
    // Two elements side by side, free pore pressures but a prescribed head at the left column, two steps.
    bool Prepare() {
        TestProblem t = RectangleProblem(2, 1, 2.0f, 1.0f);
        t.analysisType = kConsolidation;
        t.timeSteps = {{10, 10, 1}, {10, 20, 1}};
        t.conductivityFunctions = {ConstantFunction(1e-3f)};
        t.waterContentFunctions = {LinearFunction(0.3f, 1e-5f)};
        t.materialWaterContent = 1;
        t.maxIterations = 1;
        for (int j = 0; j <= 1; ++j) {
            t.nodes[static_cast<std::size_t>(RectangleNode(1, 0, j) - 1)].boundaryType = 1;
            t.nodes[static_cast<std::size_t>(RectangleNode(1, 0, j) - 1)].boundaryValue = 3.0f;
        }
        if (!PrepareProblem(t)) {
            for (const RecordedMessage& m : Messages()) ADD_FAILURE() << "message " << m.id << " " << m.extra;
            return false;
        }
        link_ = SeepageConsolidationLink{};
        master_ = std::make_unique<MasterSide>(problem_);
        if (!master_->laidOut) return false;
        link_.gate = &peerGate_.emplace(master_->turn, vh::TurnSide::Peer, [] { return true; });
        link_.block = master_->block.get();
        return true;
    }
    void StartSeepage() {
        // The run is going, as the program's start makes it: a side that waits for its turn and finds the
        // run stopped gives up.
        channel_.active.store(1);
        seepage_ = std::thread([this] {
            result_ = RunSeepageConsolidation(job_, link_);
            // Done, the partner waits for the master to end the exchange, which has its last answer to
            // take; failed, it ends it.
            if (result_ == 1) {
                peerGate_->Await(20s);
            } else {
                peerGate_->Close();
            }
        });
    }
    void Finish() {
        master_->gate->Close();
        if (seepage_.joinable()) seepage_.join();
    }
    // A pass of one iteration; the flow terms the master took are in `flow` (value positions of the
    // system), `increment` put in every pore pressure's solution.
    bool Pass(int step, float increment, int32_t decision, int32_t& review,
              std::vector<double>* flow = nullptr) {
        MasterSide& m = *master_;
        int32_t answer = 0;
        if (!m.Turn(sc::kTurnStepStart, step, &answer) || answer != step) return false;
        for (std::size_t q = 0; q < m.view.equationCount; ++q) m.view.codes[q] = vh::linalg::NODE_FREE;
        if (!m.Turn(sc::kTurnEquationCodes, static_cast<int32_t>(m.view.equationCount))) return false;
        std::fill_n(m.view.rightHandSide, m.view.equationCount, 0.0f);
        if (!m.Turn(sc::kTurnAssemble, 0)) return false;
        m.system.Zero();
        if (!sc::TakePartnerTerms(*m.block, m.system)) return false;
        if (flow) flow->assign(m.system.Values(), m.system.Values() + m.system.ValueCount());
        rightSeen_.assign(m.view.rightHandSide, m.view.rightHandSide + m.view.equationCount);
        for (int node = 1; node <= problem_.NodeCount(); ++node)
            m.view.rightHandSide[m.PressureEquation(node)] = increment;
        return m.Turn(sc::kTurnHeads, 0) && m.Turn(sc::kTurnConverged, 1) &&
               m.Turn(sc::kTurnDecision, decision) && m.Turn(sc::kTurnStepEnd, 0, &review);
    }
    bool Open(int32_t source, int32_t* answer = nullptr) {
        int32_t limit = 0;
        return master_->Turn(sc::kTurnIterationLimit, 1, &limit) &&
               master_->Turn(sc::kTurnInitialPressure, source, answer);
    }

    std::unique_ptr<MasterSide> master_;
    std::optional<vh::TurnGate> peerGate_;
    SeepageConsolidationLink link_;
    std::thread seepage_;
    int result_ = -1;
    std::vector<float> rightSeen_;
};

TEST_F(SeepageConsolidationTest, AddsItsFlowTermsThroughTheLayoutAndTakesItsHeadsFromTheSolution) {
    ASSERT_TRUE(Prepare());
    link_.activationSteps = {0, 2};  // the right element is placed at step 2
    // The left element's own matrices, taken before the seepage side runs: it works in the job's scratch
    // arrays, and the conductivity is constant, so the step changes nothing of them.
    float k[64], m[64];
    ASSERT_TRUE(ComputeSeepageElementMatrices(job_, 0, k, m, 0));
    StartSeepage();
    ASSERT_TRUE(Open(0));
    std::vector<double> flow;
    int32_t review = -1;
    const float gw = problem_.unitWeightOfWater;
    const float before = Head(5);
    const float startOfNode1 = problem_.nodeHeads[0].previousHead;
    ASSERT_TRUE(Pass(1, 0.5f * gw, 1, review, &flow));
    EXPECT_EQ(review, 0);
    // Upper and lower alike: -dt K / unit weight of water at the pore-pressure terms of the left element.
    const SolverElement& left = problem_.elements[0];
    const MasterSide& s = *master_;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (left.nodes[i] <= 0 || left.nodes[j] <= 0) continue;
            const int64_t at =
                s.system.Position(s.PressureEquation(left.nodes[i]), s.PressureEquation(left.nodes[j]));
            ASSERT_GE(at, 0);
            EXPECT_NEAR(flow[static_cast<std::size_t>(at)], -10.0 * k[8 * i + j] / gw,
                        1e-6 * std::fabs(10.0 * k[8 * i + j] / gw) + 1e-15)
                << i << " " << j;
        }
    }
    // Nodes 5 and 6 belong to the right element only: nothing at step 1, and no displacement term anywhere.
    const int64_t lone = s.system.Position(s.PressureEquation(5), s.PressureEquation(6));
    ASSERT_GE(lone, 0);
    EXPECT_EQ(flow[static_cast<std::size_t>(lone)], 0.0);
    EXPECT_EQ(flow[static_cast<std::size_t>(s.system.Position(0, 0))], 0.0);
    // The prescribed heads' change over the step in their rows, as a pressure.
    EXPECT_NEAR(rightSeen_[static_cast<std::size_t>(s.PressureEquation(1))], gw * (3.0f - startOfNode1),
                1e-3);
    // Heads += the solution at the pore pressure over the unit weight of water.
    EXPECT_NEAR(Head(5), before + 0.5f, 1e-5);

    ASSERT_TRUE(Pass(2, 0.0f, 1, review, &flow));
    EXPECT_NE(flow[static_cast<std::size_t>(lone)], 0.0) << "the right element takes part from step 2";
    Finish();
    EXPECT_EQ(result_, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SeepageConsolidationTest, KeepsItsOwnRestartHeadsWhenTheMasterHasHisToo) {
    struct Case {
        const char* name;
        int initialKind;
        int32_t masterSource;
        int32_t answer;
        float headOfNode1;
    };
    const Case cases[] = {
        {"a restart from its own files keeps its heads", 1, 1, 5, -1.0f},
        {"a first run takes the master's heads", 0, -1, -1, 7.0f},
    };
    for (const Case& k : cases) {
        SetUp();
        ASSERT_TRUE(Prepare()) << k.name;
        run_.initialConditionKind = k.initialKind;
        run_.initialSource = 5;
        for (NodeHeadRecord& h : problem_.nodeHeads) h.head = h.previousHead = -1.0f;
        for (int n = 0; n < problem_.NodeCount(); ++n) master_->view.initialHeads[n] = 7.0f;
        StartSeepage();
        int32_t answer = 0;
        ASSERT_TRUE(Open(k.masterSource, &answer)) << k.name;
        EXPECT_EQ(answer, k.answer) << k.name;
        Finish();
        EXPECT_EQ(Head(1), k.headOfNode1) << k.name;
        TearDown();
    }
}

TEST_F(SeepageConsolidationTest, AHaltInARepeatedPassEndsTheStep) {
    ASSERT_TRUE(Prepare());
    StartSeepage();
    ASSERT_TRUE(Open(0));
    MasterSide& m = *master_;
    // The master repeats the first pass; the seepage side then halts in the repeated pass.
    int32_t review = -1;
    ASSERT_TRUE(m.Turn(sc::kTurnStepStart, 1));
    ASSERT_TRUE(m.Turn(sc::kTurnEquationCodes, static_cast<int32_t>(m.view.equationCount)));
    ASSERT_TRUE(m.Turn(sc::kTurnAssemble, 0) && m.Turn(sc::kTurnHeads, 0) && m.Turn(sc::kTurnConverged, 1));
    ASSERT_TRUE(m.Turn(sc::kTurnDecision, 1));
    ASSERT_TRUE(m.Turn(sc::kTurnStepEnd, 1, &review));
    ASSERT_TRUE(m.Turn(sc::kTurnStepStart, 1));
    ASSERT_TRUE(m.Turn(sc::kTurnEquationCodes, static_cast<int32_t>(m.view.equationCount)));
    ASSERT_TRUE(m.Turn(sc::kTurnAssemble, 0) && m.Turn(sc::kTurnHeads, 0) && m.Turn(sc::kTurnConverged, 1));
    ASSERT_TRUE(m.Turn(sc::kTurnDecision, -1));
    ASSERT_TRUE(m.Turn(sc::kTurnStepEnd, 0, &review));
    EXPECT_EQ(review, 0) << "a halted pass is not reviewed, and the step ends";
    // The next request is step 2's.
    int32_t step = 0;
    ASSERT_TRUE(m.Turn(sc::kTurnStepStart, 2, &step));
    EXPECT_EQ(step, 2);
    Finish();
}

TEST_F(SeepageConsolidationTest, AMasterThatAsksOutOfTurnOrForAnotherSystemEndsTheRun) {
    struct Case {
        const char* name;
        std::function<void(MasterSide&)> act;
    };
    const Case cases[] = {
        {"a request out of turn", [](MasterSide& m) { m.Turn(sc::kTurnAssemble, 0); }},
        {"a node equation outside the system",
         [](MasterSide& m) {
             m.view.nodeEquations[2].equation[vh::fe::kFieldPorePressure] = 10000;
             m.Turn(sc::kTurnIterationLimit, 1);
         }},
        {"an initial pressure source no master names",
         [](MasterSide& m) {
             m.Turn(sc::kTurnIterationLimit, 1);
             m.Turn(sc::kTurnInitialPressure, std::numeric_limits<int32_t>::min());
         }},
    };
    for (const Case& k : cases) {
        SetUp();
        ASSERT_TRUE(Prepare()) << k.name;
        StartSeepage();
        k.act(*master_);
        master_->gate->Await(5s);
        Finish();
        EXPECT_EQ(result_, 0) << k.name;
        EXPECT_TRUE(HasMessage(kMsgConsolidationSharing)) << k.name;
        TearDown();
    }
}

}  // namespace

namespace {

// The seepage problem of six elements beside a stress data file of six elements.
class StressFileTest : public SeepageRunTest {
  protected:
    bool Prepare() {
        TestProblem t = RectangleProblem(3, 2, 3.0f, 2.0f);
        t.analysisType = kConsolidation;
        t.timeSteps = {{5, 5, 1}};
        t.maxIterations = 4;
        t.conductivityFunctions = {ConstantFunction(1e-3f)};
        t.waterContentFunctions = {ConstantFunction(0.3f)};
        t.materialWaterContent = 1;
        return PrepareProblem(t);
    }
    std::string StressText() const {
        return ReadFile(std::string(VH_FIXTURES) + "/stress/define/every_section.stv");
    }
    int Read(const std::string& text, std::vector<int>& steps) {
        WriteTextFile(PathOf("dam.stv"), text);
        return ReadStressFileForConsolidation(job_, steps);
    }
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(StressFileTest, TakesTheStressTimeTableAndActivationStepsOfTheSameElements) {
    ASSERT_TRUE(Prepare());
    std::vector<int> steps;
    ASSERT_EQ(Read(StressText(), steps), 1);
    EXPECT_TRUE(Messages().empty());
    // Both sides solve the stress file's steps: the two tables can no longer disagree.
    ASSERT_EQ(problem_.timeStepCount, 3);
    EXPECT_EQ(problem_.timeSteps[1].elapsedTime, 2.0f);
    EXPECT_EQ(problem_.timeSteps[1].saveFlag, 0);
    EXPECT_EQ(problem_.maxIterations, 15);
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 0, 2, -2, 0}));
}

TEST_F(StressFileTest, RefusesElementsThisMeshLacksAndRowsPastTheirCounts) {
    const std::string row6 =
        "     6     7     8    12    11     0     0     0     0     1     4 +1.0000e+000   1   0     0";
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> edit;
        int message;
    };
    const Case cases[] = {
        {"an element the seepage mesh does not have",
         [&](const std::string& s) {
             return Replace(
                 Replace(s, " ELEMENT        6", " ELEMENT        7"), row6,
                 row6 +
                     "\n     7     7     8    12    11     0     0     0     0     1     4 +1.0000e+000   "
                     "1   0     0");
         },
         kMsgStressFileUnreadable},
        {"an element row past the count",
         [&](const std::string& s) { return Replace(s, "\n     6     7     8", "\n     9     7     8"); },
         kMsgStressFileUnreadable},
        {"time rows out of order",
         [&](const std::string& s) {
             return Replace(s, "     2 +1.0000e+000 +2.0000e+000", "     3 +1.0000e+000 +2.0000e+000");
         },
         kMsgStressFileUnreadable},
        {"a file of no section", [](const std::string&) { return std::string("nothing here\n"); },
         kMsgStressFileUnreadable},
        {"a file cut before its elements",
         [](const std::string& s) { return s.substr(0, s.find(" ELEMENT        6")); },
         kMsgStressFileUnreadable},
        {"a file cut inside its last line", [](const std::string& s) { return s.substr(0, s.size() - 3); },
         kMsgStressFileUnreadable},
    };
    // The same file with one fault each, which the stress programs refuse too.
    std::vector<Case> damaged(std::begin(cases), std::end(cases));
    for (const char* name :
         {"material_first_line_doubled", "material_last_line_doubled", "time_row_left_over",
          "element_without_thickness", "element_with_a_control_byte"}) {
        damaged.push_back({name,
                           [name](const std::string&) {
                               return ReadFile(std::string(VH_FIXTURES) + "/stress/damaged/" + name + ".stv");
                           },
                           kMsgStressFileUnreadable});
    }
    for (const Case& k : damaged) {
        SetUp();
        ASSERT_TRUE(Prepare()) << k.name;
        std::vector<int> steps;
        EXPECT_EQ(Read(k.edit(StressText()), steps), 0) << k.name;
        ASSERT_FALSE(Messages().empty()) << k.name;
        EXPECT_EQ(Messages()[0].id, k.message) << k.name;
        EXPECT_EQ(problem_.timeStepCount, 1) << k.name << ": the problem keeps its own table";
        TearDown();
    }
    SetUp();
    ASSERT_TRUE(Prepare());
    std::vector<int> steps;
    EXPECT_EQ(ReadStressFileForConsolidation(job_, steps), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, kMsgStressFileNotOpened);
}
