#pragma once
// Both sides of a consolidation run in one process, as the two programs run it: the seepage problem
// written as a data file and loaded by the seepage solver, the stress problem made from the same mesh,
// one shared block with the two ends of its gate, and each side's driver on a thread of its own. For the
// tests that check the coupled solution and the benchmark that times it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/shared_block.h"
#include "platform/ipc/turn_gate.h"
#include "seepage/solve/run/consolidation_driver.h"
#include "stress/solve/stress_consolidation.h"
#include "testsupport/seepage_run_recorder.h"
#include "testsupport/seepage_test_problem.h"

namespace vh::testsupport {

// The stress side's channel: its messages, and the end of every step's last iteration.
class ConsolidationStressChannel : public vh::stress::StressRunChannel {
  public:
    ConsolidationStressChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view) override { messages.push_back(id); }
    void GraphNorms(int step, int, float, float) override {
        if (onStep) onStep(step);
    }
    std::vector<int> messages;
    std::function<void(int step)> onStep;
};

// The column's soil on the stress side: Linear-Elastic, and the load on its top, spread over the top nodes
// in step 1 only.
struct ConsolidationColumnSoil {
    float modulus = 1e4f;
    float poisson = 0.3f;
    float topLoad = 100;
};

class ConsolidationPair {
  public:
    // `seepage` (of 4-node elements) drained at its top (a head equal to the top's elevation) over a mesh
    // whose sides are x = 0 and x = width and whose base is y = 0; the stress side held there in x, and in y
    // at the base. The heads start hydrostatic with the water at the top, so that only the excess pressures
    // drive the flow. The data files go into `folder`. False when a side could not be set up (its messages
    // kept).
    bool Prepare(TestProblem seepage, const ConsolidationColumnSoil& soil, const std::string& folder);
    // Both drivers, each on its own thread; the stress side's result (the seepage side's in seepageResult).
    int Run();

    // The node at (x, y), 0-based, or -1.
    int NodeAt(float x, float y) const;

    SeepageRunRecorder seepageChannel;
    vh::seepage::SolverProblem seepage;
    vh::seepage::SeepageRunState seepageRun;
    vh::seepage::SeepageJob seepageJob{seepage, seepageRun, seepageChannel};
    std::vector<int> seepageMessages;
    int seepageResult = -1;
    double seepageSeconds = 0;  // the seepage thread's processor time in Run

    vh::stress::StressProblem problem;
    vh::stress::StressRunState run;
    ConsolidationStressChannel channel;
    vh::stress::StressJob job{problem, run, channel};
    vh::stress::StressRunWork work;

    std::unique_ptr<vh::SharedBlock> block;
    std::optional<vh::TurnGate> masterGate, peerGate;
    vh::stress::ConsolidationLink link;
    vh::seepage::SeepageConsolidationLink peer;
};

}  // namespace vh::testsupport
