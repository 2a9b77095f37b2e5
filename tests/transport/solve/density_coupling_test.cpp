// The transport side of the density-dependent coupling alone: against a seepage partner played on a
// thread of the test (the turns of a step, a restart of the partner's iterations, Halt, an exit boundary
// adjusted, records that name another mesh, Stop), and against the fake partner program (one that dies
// mid-turn or holding the gate's lock, one that hangs until the user stops).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/string_table.h"
#include "platform/ipc/coupled_run.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "transport/solve/transport_density_coupling.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_run.h"

namespace vh::transport::test {
namespace {

using namespace std::chrono_literals;
using vh::solvecore::DensityExchangeView;
using vh::solvecore::DensityWord;

class CouplingChannel final : public TransportRunChannel {
  public:
    void ShowMessage(int id, std::string_view) override { messages.push_back(id); }
    void PanelLine(std::string_view line) override { lines.emplace_back(line); }
    void StepNotConverged(int step, int) override { unconverged.push_back(step); }
    std::vector<int> messages;
    std::vector<std::string> lines;
    std::vector<int> unconverged;
};

bool HasLine(const std::vector<std::string>& lines, int id) {
    return std::find(lines.begin(), lines.end(), vh::LoadResString(id)) != lines.end();
}

// The seepage side's turns as the partner takes them, with what each iteration publishes: a uniform flow
// along the strip, converged from the given iteration on.
struct SeepagePlay {
    int convergedFrom = 1;
    int restartAtIteration = 0;    // in step 1: a seepage-face review switches nodes
    int haltAtIteration = 0;       // in step 1: the user presses Halt while the partner computes
    bool outletFluxLater = false;  // water leaves at the outlet only from the first iteration on
    int badRecordAtIteration = 0;  // in step 1: a record names another element
    int hangAfterTurns = 0;        // stop answering after that many hand-overs
    int dieWritingStep = 0;        // end the exchange where that step's flow would be written
};

class SeepagePartner {
  public:
    SeepagePartner(vh::TurnGateState* state, DensityExchangeView view, const Strip& strip, SeepagePlay play,
                   int steps, TransportRunChannel& channel)
        : gate_(state, vh::TurnSide::Peer, [] { return true; }),
          view_(view),
          strip_(strip),
          play_(play),
          steps_(steps),
          channel_(channel) {}

    void Run() {
        if (!Await() || view_.Word(vh::solvecore::kWordGoOn) == 0) return;
        Publish(0, strip_.exitReview != kNoExitReview && !play_.outletFluxLater);
        for (int step = 1; step <= steps_; ++step) {
            if (!Exchange()) return;
            view_.Word(vh::solvecore::kWordSeepageConverged) = 0;
            for (int iteration = 1; view_.Word(vh::solvecore::kWordIterate) != 0; ++iteration) {
                log.push_back("step " + std::to_string(step) + " iteration " + std::to_string(iteration));
                view_.Word(vh::solvecore::kWordSeepageConverged) = iteration >= play_.convergedFrom ? 1 : 0;
                if (step == 1 && iteration == play_.restartAtIteration) {
                    view_.Word(vh::solvecore::kWordSeepageConverged) = 0;
                    view_.Word(vh::solvecore::kWordSeepageRestarted) = 1;
                }
                if (step == 1 && iteration == play_.haltAtIteration) channel_.haltRequested.store(1);
                Publish(step == 1 && iteration == play_.badRecordAtIteration ? 1 : 0,
                        strip_.exitReview != kNoExitReview);
                if (!Exchange()) return;
                if (view_.Word(vh::solvecore::kWordExitAdjusted) != 0) {
                    log.push_back("continued");
                    view_.Word(vh::solvecore::kWordExitAdjusted) = 0;
                }
                if (view_.Word(vh::solvecore::kWordHalt) != 0) log.push_back("halting");
            }
            if (step == play_.dieWritingStep) {
                // What the master sees of a partner gone before its files were complete.
                gate_.Close();
                log.push_back("died");
                return;
            }
            log.push_back("step " + std::to_string(step) + " written");
        }
        gate_.HandOver(vh::solvecore::kDensityTurn);
        log.push_back("done");
    }

    std::vector<std::string> log;
    std::vector<std::vector<float>> concentrationsSeen;
    vh::TurnWait lastWait = vh::TurnWait::Ours;

  private:
    bool Await() {
        lastWait = gate_.Await(20s);
        return lastWait == vh::TurnWait::Ours;
    }
    bool Exchange() {
        if (play_.hangAfterTurns > 0 && ++turns_ > play_.hangAfterTurns) {
            // Not answering: the master's Stop has to end the run, and its end closes the gate.
            std::this_thread::sleep_for(1500ms);
            log.push_back(gate_.HandOver(vh::solvecore::kDensityTurn) ? "not closed" : "closed");
            return false;
        }
        if (!gate_.HandOver(vh::solvecore::kDensityTurn) || !Await()) return false;
        std::vector<float> seen;
        for (std::size_t i = 0; i < view_.nodeCount; ++i) seen.push_back(view_.nodes[i].concentration);
        concentrationsSeen.push_back(seen);
        return view_.Word(vh::solvecore::kWordGoOn) != 0;
    }
    void Publish(int wrongElement, bool outletFlux) {
        for (std::size_t k = 0; k < view_.pointCount; ++k) {
            view_.points[k].vx = static_cast<float>(strip_.darcyVelocity);
            view_.points[k].vy = 0;
            view_.points[k].waterContent = static_cast<float>(strip_.waterContent);
        }
        if (wrongElement) view_.points[view_.pointCount - 1].element = wrongElement;
        const int last = static_cast<int>(strip_.columns.size()) - 1;
        for (std::size_t i = 0; i < view_.nodeCount; ++i) {
            const int node = static_cast<int>(i + 1);
            const bool outlet = node == BottomNode(last) || node == BottomNode(last) + 1;
            view_.nodes[i].flux =
                outlet && outletFlux ? static_cast<float>(-strip_.darcyVelocity * strip_.height / 2) : 0.0f;
            view_.nodes[i].head = static_cast<float>(10.0 - node);
        }
    }

    vh::TurnGate gate_;
    DensityExchangeView view_;
    Strip strip_;
    SeepagePlay play_;
    int steps_;
    TransportRunChannel& channel_;
    int turns_ = 0;
};

Strip CoupledStrip() {
    Strip s;
    s.columns = EvenColumns(1.0, 0.1);
    s.dt = 0.05;
    s.steps = 3;
    return s;
}

// The steps whose results the master wrote.
class WrittenSteps final : public TransportStepResults {
  public:
    int Write(const TransportJob& job) override {
        steps.push_back(job.run.currentStep);
        return 1;
    }
    std::vector<int> steps;
};

// The master's block made by hand, as the coupled run's start makes it, and the run against the partner.
struct CoupledRun {
    explicit CoupledRun(const Strip& strip, SeepagePlay play = {})
        : strip(strip), problem(MakeStripProblem(strip)), job(problem, run, channel, &written) {
        channel.active.store(true);
        prepared = FitTransportFunctionsAndSetNodeCodes(job) && PrepareTransportRun(job);
        link.pointsPerElement = PointsPerElement(problem);
        auto regions = vh::solvecore::DensityRegions(static_cast<std::size_t>(run.gaussPointTotal),
                                                     problem.nodes.size());
        regions.push_back({vh::kTurnRegionName, sizeof(vh::TurnGateState)});
        block = vh::SharedBlock::Create(vh::MakeSessionId(), "density", regions);
        auto* turn = static_cast<vh::TurnGateState*>(block->Region(vh::kTurnRegionName));
        vh::TurnGate::Initialise(turn, vh::TurnSide::Master, 0);
        gate.emplace(turn, vh::TurnSide::Master, [] { return true; });
        link.gate = &*gate;
        laidOut = vh::solvecore::LayOutDensityExchange(*block, link.pointsPerElement, problem.nodes.size(),
                                                       link.view);
        partner = std::make_unique<SeepagePartner>(turn, link.view, strip, play, strip.steps, channel);
    }
    int Run() {
        std::thread seepage([this] { partner->Run(); });
        const auto start = std::chrono::steady_clock::now();
        const int result = RunDensityCoupledAnalysis(job, link);
        masterTime = std::chrono::steady_clock::now() - start;
        EndDensityCoupling(link);
        seepage.join();
        return result;
    }

    Strip strip;
    TransportProblem problem;
    TransportRunState run;
    CouplingChannel channel;
    WrittenSteps written;
    TransportJob job;
    bool prepared = false, laidOut = false;
    std::unique_ptr<vh::SharedBlock> block;
    std::optional<vh::TurnGate> gate;
    DensityLink link;
    std::unique_ptr<SeepagePartner> partner;
    std::chrono::steady_clock::duration masterTime{};
};

TEST(DensityCoupling, EachStepTakesItsTurnsUntilBothSidesHaveConverged) {
    CoupledRun c(CoupledStrip());
    ASSERT_TRUE(c.prepared && c.laidOut);
    ASSERT_EQ(c.Run(), 1) << (c.channel.messages.empty() ? 0 : c.channel.messages[0]);
    // The transport converges at its second iteration over a steady flow, the partner at its first.
    const std::vector<std::string> expected = {"step 1 iteration 1", "step 1 iteration 2",
                                               "step 1 written",     "step 2 iteration 1",
                                               "step 2 iteration 2", "step 2 written",
                                               "step 3 iteration 1", "step 3 iteration 2",
                                               "step 3 written",     "done"};
    EXPECT_EQ(c.partner->log, expected);
    EXPECT_TRUE(c.channel.messages.empty());
    EXPECT_TRUE(c.channel.unconverged.empty());
    // The partner saw the concentrations of each iteration: the inlet's 1 from the first solution on.
    ASSERT_GE(c.partner->concentrationsSeen.size(), 3u);
    EXPECT_EQ(c.partner->concentrationsSeen[0][0], 0.0f) << "the initial concentrations come first";
    EXPECT_EQ(c.partner->concentrationsSeen.back()[0], 1.0f);
    EXPECT_GT(c.partner->concentrationsSeen.back()[2], 0.0f);
    // The velocities and heads the transport ran on are the partner's.
    EXPECT_FLOAT_EQ(c.run.velocity[0], static_cast<float>(c.strip.darcyVelocity));
    EXPECT_FLOAT_EQ(c.problem.nodes[4].totalHead, 5.0f);
}

// The same strip alone, on the same flow read from files, gives the same concentrations.
TEST(DensityCoupling, TheCoupledRunOverAFlowThatDoesNotChangeIsTheTransientRun) {
    CoupledRun c(CoupledStrip());
    ASSERT_EQ(c.Run(), 1);
    Strip s = CoupledStrip();
    TransportProblem alone = MakeStripProblem(s);
    UniformFlow flow = FlowOf(s, alone);
    RecordingChannel channel;
    ASSERT_EQ(RunProblem(alone, flow, channel), 1);
    for (std::size_t i = 0; i < alone.nodes.size(); ++i)
        EXPECT_NEAR(c.problem.concentrations[i].current, alone.concentrations[i].current, 1e-6) << i;
}

TEST(DensityCoupling, WhatThePartnerAndTheUserDoMidStepEndsOrRepeatsItsIterations) {
    struct Case {
        const char* name;
        SeepagePlay play;
        std::vector<std::string> firstStep;  // the partner's log up to "step 1 written"
        int lineId;                          // a panel line the transport adds, 0 none
    } cases[] = {
        {"the partner restarts its iterations",
         {.restartAtIteration = 1},
         {"step 1 iteration 1", "step 1 iteration 2", "step 1 iteration 3", "step 1 written"},
         kStrRestartedIterations},
        {"the partner converges late",
         {.convergedFrom = 4},
         {"step 1 iteration 1", "step 1 iteration 2", "step 1 iteration 3", "step 1 iteration 4",
          "step 1 written"},
         0},
        {"Halt at the first iteration",
         {.haltAtIteration = 1},
         {"step 1 iteration 1", "halting", "step 1 written"},
         0},
        {"the exit boundary opens once water leaves",
         {.outletFluxLater = true},
         {"step 1 iteration 1", "step 1 iteration 2", "continued", "step 1 iteration 3", "step 1 written"},
         kStrAdjustedExitBoundary},
    };
    for (Case& k : cases) {
        Strip s = CoupledStrip();
        if (k.play.outletFluxLater) s.exitReview = kAdvectiveExit;
        CoupledRun c(s, k.play);
        ASSERT_EQ(c.Run(), 1) << k.name;
        const auto written = std::find(c.partner->log.begin(), c.partner->log.end(), "step 1 written");
        ASSERT_NE(written, c.partner->log.end()) << k.name;
        EXPECT_EQ(std::vector<std::string>(c.partner->log.begin(), written + 1), k.firstStep) << k.name;
        if (k.lineId) {
            EXPECT_TRUE(HasLine(c.channel.lines, k.lineId)) << k.name;
        }
        if (k.lineId == kStrRestartedIterations) {
            EXPECT_TRUE(HasLine(c.channel.lines, kStrSkippedIteration));
        }
        EXPECT_EQ(c.partner->log.back(), "done") << k.name;
    }
}

TEST(DensityCoupling, AStepWhoseIterationsRunOutIsMarkedAndTheRunGoesOn) {
    Strip s = CoupledStrip();
    s.maxIterations = 3;
    CoupledRun c(s, {.convergedFrom = 100});
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.channel.unconverged, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::count(c.partner->log.begin(), c.partner->log.end(), "step 2 iteration 4"), 1);
    EXPECT_EQ(std::count(c.partner->log.begin(), c.partner->log.end(), "step 2 iteration 5"), 0);
}

TEST(DensityCoupling, RecordsThatNameAnotherMeshEndTheRun) {
    CoupledRun c(CoupledStrip(), {.badRecordAtIteration = 1});
    EXPECT_EQ(c.Run(), 0);
    EXPECT_EQ(c.channel.messages, std::vector<int>{kMsgIncompatibleExchange});
    EXPECT_EQ(c.partner->lastWait, vh::TurnWait::Closed) << "the partner is let go";
}

// Each transport step is written beside its flow: a step whose flow was not written has no results.
TEST(DensityCoupling, APartnerGoneWhileWritingAStepLeavesTheStepWithoutResults) {
    for (int dies : {1, 2, 3}) {
        CoupledRun c(CoupledStrip(), {.dieWritingStep = dies});
        EXPECT_EQ(c.Run(), 0) << dies;
        EXPECT_EQ(c.channel.messages, std::vector<int>{kMsgSeepagePartnerEnded}) << dies;
        std::vector<int> kept;
        for (int step = 1; step < dies; ++step) kept.push_back(step);
        EXPECT_EQ(c.written.steps, kept) << "the partner died writing step " << dies;
    }
    CoupledRun whole(CoupledStrip());
    ASSERT_EQ(whole.Run(), 1);
    EXPECT_EQ(whole.written.steps, (std::vector<int>{1, 2, 3}));
}

TEST(DensityCoupling, StopEndsARunWhosePartnerDoesNotAnswerWithinASecond) {
    CoupledRun c(CoupledStrip(), {.hangAfterTurns = 2});
    std::thread user([&] {
        std::this_thread::sleep_for(300ms);
        c.channel.active.store(false);
    });
    EXPECT_EQ(c.Run(), 0);
    user.join();
    // Stopped 300 ms in: the run is over within a second of it.
    EXPECT_LT(c.masterTime, 1300ms);
    EXPECT_TRUE(c.channel.messages.empty()) << "Stop is no failure";
    EXPECT_EQ(c.partner->log.back(), "closed");
}

// Against the fake partner program, started as the coupled run starts the seepage solver.
class DensityCouplingWithAProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("VH_FAKE_PEER_VERSION", "density-test", 1);
        folder_ = ::testing::TempDir() + "/density-peer-" + std::to_string(getpid());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        unsetenv("VH_FAKE_PEER_VERSION");
        std::filesystem::remove_all(folder_);
    }
    // Starts the fake partner with the script; the strip's link over the master's block.
    bool Start(const std::string& script, vh::CoupledMaster& master, CoupledRun& c) {
        const std::string path = folder_ + "/script.txt";
        std::ofstream(path) << script;
        vh::CoupledRunRequest request;
        request.dataFile = path;
        request.version = "density-test";
        request.regions = vh::solvecore::DensityRegions(static_cast<std::size_t>(c.run.gaussPointTotal),
                                                        c.problem.nodes.size());
        std::string detail;
        if (master.StartAt(VH_FAKE_PEER, request, &detail) != vh::CoupledStart::Started) return false;
        c.link.gate = master.Gate();
        return vh::solvecore::LayOutDensityExchange(*master.Block(), c.link.pointsPerElement,
                                                    c.problem.nodes.size(), c.link.view);
    }
    std::string folder_;
};

TEST_F(DensityCouplingWithAProcess, APartnerThatDiesOrHangsEndsTheRunAndLeavesNoBlockAndNoProcess) {
    struct Case {
        const char* script;
        bool stopByUser;
    } cases[] = {{"loaded\ndie\n", false}, {"loaded\ndie-holding-lock\n", false}, {"loaded\nhang\n", true}};
    for (const Case& k : cases) {
        CoupledRun c(CoupledStrip());
        vh::CoupledMaster master;
        ASSERT_TRUE(Start(k.script, master, c)) << k.script;
        const std::string blockName = master.Block()->Name();
        std::thread user;
        if (k.stopByUser) {
            user = std::thread([&] {
                std::this_thread::sleep_for(300ms);
                c.channel.active.store(false);
            });
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunDensityCoupledAnalysis(c.job, c.link), 0) << k.script;
        EndDensityCoupling(c.link);
        master.EndRun(1s);
        if (user.joinable()) user.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << k.script;
        EXPECT_EQ(c.channel.messages,
                  k.stopByUser ? std::vector<int>{} : std::vector<int>{kMsgSeepagePartnerEnded})
            << k.script;
        EXPECT_FALSE(master.Partner().Alive()) << k.script;
        EXPECT_EQ(master.Block(), nullptr) << k.script;
        EXPECT_FALSE(std::filesystem::exists("/dev/shm" + blockName)) << k.script;
    }
}

}  // namespace
}  // namespace vh::transport::test
