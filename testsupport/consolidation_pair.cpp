/*
 * Builds a coupled consolidation problem from one test mesh and runs both solvers on it in one
 * process. Prepare must succeed before Run: it loads the seepage side first, then derives the
 * stress nodes, elements and time steps from the loaded seepage data, and last joins the two sides
 * through one shared block and a gate for each. Run drives the seepage side on a second thread and
 * the stress side on the caller's, each through its own link.
 */
#include "testsupport/consolidation_pair.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ipc/coupled_run.h"
#include "platform/ipc/session_id.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/run/convergence.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_property_functions.h"

namespace vh::testsupport {

using namespace vh::stress;

// Call it once per object: nodes, elements and time steps are appended to the stress problem, so a
// second call would add to the first.
bool ConsolidationPair::Prepare(TestProblem t, const ConsolidationColumnSoil& soil,
                                const std::string& folder) {
    // Both extents start from 0, so they equal the mesh's size only when its base and left side
    // lie on the axes.
    float top = 0, width = 0;
    for (const TestNode& node : t.nodes) {
        top = std::max(top, node.y);
        width = std::max(width, node.x);
    }
    t.analysisType = vh::seepage::kConsolidation;
    for (TestNode& node : t.nodes) {
        if (node.y == top) {
            node.boundaryType = 1;
            node.boundaryValue = top;
        }
    }
    // Set before loading, so that messages from a failed set-up are kept too. It captures this, so
    // the object must stay where it is.
    seepageChannel.onMessage = [this](int id, std::string_view) { seepageMessages.push_back(id); };
    vh::seepage::InitializeModelArrays(seepageJob, 0);
    vh::seepage::InitializeModelArrays(seepageJob, 1);
    vh::seepage::ResetSeepageConvergence(seepageRun);
    seepageChannel.active.store(1);
    seepage.dataFilePath = folder + "/column_w.wnd";
    if (!WriteTextFile(seepage.dataFilePath, t.DataFileText()) || !vh::seepage::LoadDataFile(seepageJob))
        return false;
    seepageRun.currentStep = 0;
    if (!vh::seepage::SetUpSeepageRun(seepageJob)) return false;
    // Current and previous head are equal, so the first step starts with no change of head.
    for (vh::seepage::NodeHeadRecord& h : seepage.nodeHeads) h.head = h.previousHead = top;

    problem.dataFilePath = folder + "/column_s.stv";
    problem.analysisType = kConsolidationCode;
    problem.view = 1;
    problem.unitWeightWater = seepage.unitWeightOfWater;
    problem.symmetricMatrix = 0;
    problem.maxIterations = 1;
    StressSolverMaterial material;
    material.model = kLinearElastic;
    material.parameterType = kEffectiveParameters;
    material.p[0] = soil.modulus;
    material.q[0] = soil.poisson;
    problem.materials = {material};
    // Taken from the loaded seepage side, so both solvers step through the same times.
    for (const vh::seepage::TimeStepRecord& step : seepage.timeSteps)
        problem.timeSteps.push_back({step.increment, step.elapsedTime, 0});
    int topNodes = 0;
    // The comparison is exact: the top elevation must come back from the data file's text
    // unchanged.
    for (const vh::seepage::SolverNode& n : seepage.nodes) topNodes += n.y == top ? 1 : 0;
    // The load in step 1 only: a function of time that is constant gives its whole value then.
    StressSolverFunction load;
    load.boundaryKind = kNodalYForce;
    load.pointCount = 2;
    // Assumes evenly spaced top nodes. With a load of 100, a width of 2 and 3 top nodes, share is
    // -100; the corners take -50 each, and the sum is -200, the load times the width. The max
    // avoids dividing by zero for a single top node.
    const float share = -soil.topLoad * width / static_cast<float>(std::max(topNodes - 1, 1));
    for (const vh::seepage::SolverNode& n : seepage.nodes) {
        StressSolverNode node;
        node.x = n.x;
        node.y = n.y;
        if (node.x == 0 || node.x == width) node.xType = kDisplacementCondition;
        if (node.y == 0) node.xType = node.yType = kDisplacementCondition;
        // Replaces only the y condition, so the top corners stay held in x.
        if (node.y == top) {
            node.yType = kForceCondition;
            // Corner nodes carry half a share.
            node.yFunction = node.x == 0 || node.x == width ? 2 : 1;
        }
        problem.nodes.push_back(node);
    }
    load.points = {{0, share, 0}, {1e9f, share, 0}};
    StressSolverFunction half = load;
    half.points = {{0, share / 2, 0}, {1e9f, share / 2, 0}};
    // The order matters: yFunction counts from 1, so 1 picks the full share and 2 the half.
    problem.boundaryFunctions = {load, half};
    // Node numbers carry over as they are, because the stress nodes were added in the seepage
    // order.
    for (const vh::seepage::SolverElement& e : seepage.elements) {
        StressSolverElement element;
        std::copy(e.nodes, e.nodes + 8, element.nodes);
        element.thickness = 1;
        element.material = 1;
        element.integrationOrder = e.integrationOrder;
        problem.elements.push_back(element);
    }
    if (NumberStressEquations(job) <= 0) return false;
    UpdateElementActivity(job, 0);
    if (!CountElementsByModel(job) || !BuildStressEquationLayout(job, work.layout) ||
        !PrepareStressProblem(job, work.layout) || !work.system.LayOut(job, work.layout))
        return false;

    auto regions = StressConsolidationRegions(job, work);
    // The gate's state lives in the same block as the exchanged data; the region must be listed
    // before the block is created.
    regions.push_back({vh::kTurnRegionName, sizeof(vh::TurnGateState)});
    block = vh::SharedBlock::Create(vh::MakeSessionId(), "cons", regions);
    if (!block) return false;
    auto* turn = static_cast<vh::TurnGateState*>(block->Region(vh::kTurnRegionName));
    if (!vh::TurnGate::Initialise(turn, vh::TurnSide::Master, 0)) return false;
    masterGate.emplace(turn, vh::TurnSide::Master, [] { return true; });
    peerGate.emplace(turn, vh::TurnSide::Peer, [] { return true; });
    // The links only borrow the gates and the block, which this object owns and must keep until
    // Run has returned.
    link.gate = &*masterGate;
    link.block = block.get();
    peer.gate = &*peerGate;
    peer.block = block.get();
    return LayOutStressConsolidation(job, work, link) == 1;
}

int ConsolidationPair::Run() {
    std::thread seepageThread([this] {
        // Done, the partner waits for the master to end the exchange; failed, it ends it.
        seepageResult = vh::seepage::RunSeepageConsolidation(seepageJob, peer);
        // A wait for the turn sleeps: the thread's processor time is the partner's own work.
        timespec used{};
        // Read on this thread, since the clock counts the calling thread only, and before the
        // final wait.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        seepageSeconds = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
        if (seepageResult == 1) {
            peerGate->Await(std::chrono::seconds(20));
        } else {
            peerGate->Close();
        }
    });
    const int result = RunConsolidationAnalysis(job, work, link);
    // Must come before the join: a partner that succeeded is still waiting at its gate, for up to
    // 20 seconds.
    EndConsolidationLink(link);
    seepageThread.join();
    return result;
}

// Matches coordinates exactly and gives the first match.
int ConsolidationPair::NodeAt(float x, float y) const {
    for (int n = 0; n < problem.NodeCount(); ++n) {
        const StressSolverNode& node = problem.nodes[static_cast<std::size_t>(n)];
        if (node.x == x && node.y == y) return n;
    }
    return -1;
}

}  // namespace vh::testsupport
