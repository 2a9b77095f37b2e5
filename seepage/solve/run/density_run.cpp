/*
 * Runs the flow side of a coupled analysis that takes turns with a master supplying the
 * concentrations. RunDensityAnalysis opens each time step with an exchange, then solves the heads
 * and hands back velocities, water contents, fluxes and heads until the master clears its iterate
 * word. Records and flag words travel in a shared block, which is read and written here only
 * between receiving the turn and handing it over. The time table has to be filled before the run
 * starts; ReadTransportTimeSteps takes it from the transport file.
 */
#include "seepage/solve/run/density_run.h"

#include <chrono>
#include <cmath>
#include <new>

#include "fe/interpolation.h"
#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/density_loads.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/gauss_state_update.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "seepage/solve/engine/velocities.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/drivers.h"
#include "seepage/solve/run/nodal_fluxes.h"
#include "seepage/solve/run/seepage_face_review.h"

namespace vh::seepage {

namespace {

using vh::solvecore::DensityExchangeView;
using vh::solvecore::kDensityTurn;
using vh::solvecore::kWordExitAdjusted;
using vh::solvecore::kWordGoOn;
using vh::solvecore::kWordHalt;
using vh::solvecore::kWordIterate;
using vh::solvecore::kWordSeepageConverged;
using vh::solvecore::kWordSeepageRestarted;

constexpr int kMsgCannotOpenTransportFile = 4021;  // "Cannot open *.mrn file."
constexpr int kMsgCannotReadDataFile = 1150;       // "Cannot read Data file, check line:\n"
constexpr int kMsgNoMemory = 1138;
constexpr int kStrContinuedIterations = 4025;
constexpr int kStrHaltingToWrite = 1105;
constexpr int kStrHalting = 1104;
// How long a wait for the master's turn sleeps before it looks whether the run was stopped.
constexpr std::chrono::milliseconds kStopCheckInterval{100};

bool Active(const SeepageJob& job) {
    return job.channel.active.load();
}

// The transport solver's concentrations, taken into the nodes; false when one is not a number.
bool TakeConcentrations(const SeepageJob& job, const DensityPartnerLink& link) {
    SolverProblem& p = job.problem;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const float c = link.view.nodes[i].concentration;
        // A NaN or an infinity stops the copy halfway, with the nodes before it already changed;
        // the callers end the run then.
        if (!std::isfinite(c)) return false;
        p.nodes[i].concentration = c;
    }
    return true;
}

// The velocities (zeros before the first solution), water contents, nodal fluxes and heads into the
// records. 1, or 0 after a message.
int FillDensityExchangeBlocks(const SeepageJob& job, const DensityPartnerLink& link, bool solved) {
    const SolverProblem& p = job.problem;
    const SeepageRunState& run = job.run;
    // Runs on across the elements, so the records are packed without gaps: with 4 points in
    // element 1 and 3 in element 2, element 2 starts at index 4.
    std::size_t k = 0;
    GaussPointVelocityRecord records[fe::kMaxIntegrationPoints];
    for (int e = 0; e < p.ElementCount(); ++e) {
        const int n = p.elements[static_cast<std::size_t>(e)].integrationOrder;
        if (solved) {
            ComputeElementVelocities(job, e, records);
        } else {
            for (int g = 0; g < n; ++g) records[g] = {e + 1, g + 1};
        }
        for (int g = 0; g < n; ++g, ++k) {
            vh::solvecore::DensityPointRecord& r = link.view.points[k];
            r.element = e + 1;
            r.point = g + 1;
            r.vx = records[g].vx;
            r.vy = records[g].vy;
            r.waterContent = GaussStateValue(job, e, 2, g);
        }
    }
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        vh::solvecore::DensityNodeRecord& r = link.view.nodes[i];
        r.node = static_cast<std::int32_t>(i + 1);
        // The same vector is read as heads right after the solve and as fluxes here, so
        // ComputeNodalFluxes has to run in between. Before the first solution the flux is 0.
        r.flux = solved && i < run.rightHandSide.size() ? run.rightHandSide[i] : 0.0f;
        r.head = p.nodeHeads[i].head;
    }
    return 1;
}

// The turn to the master and back: 1 while it goes on with the run; 0 when it ended it, died, or the
// run was stopped.
int ExchangeDensityStep(const SeepageJob& job, DensityPartnerLink& link) {
    std::int32_t request = 0;
    if (!link.gate->HandOver(kDensityTurn) || !AwaitMasterTurn(job, *link.gate, &request)) return 0;
    // An unexpected request ends the run just as a cleared go-on word does. Clearing active makes
    // the stop visible to everything that checks the channel, not only to this caller.
    if (request != kDensityTurn || link.view.Word(kWordGoOn) == 0) {
        job.channel.active.store(false);
        return 0;
    }
    return TakeConcentrations(job, link) ? 1 : 0;
}

// One iteration of the step with the buoyancy of the current concentrations: the convergence (1 when
// converged) and the seepage-face review, or -1 when the run ends.
int SolveDensityIteration(const SeepageJob& job, const DensityPartnerLink& link, int& review) {
    SolverProblem& p = job.problem;
    // The density loads go into the system just assembled, so they come second. The second look at
    // active lets a stop made during assembly take effect before the solve.
    if (!Active(job) || !AssembleTransientSeepageSystem(job) || !AddDensityLoads(job)) return -1;
    if (!Active(job) || !SolveSeepageSystem(job)) return -1;
    // The solve leaves the new heads in rightHandSide; the convergence test reads nodeHeads, so
    // they are copied first.
    for (int i = 0; i < p.NodeCount(); ++i) p.nodeHeads[i].head = job.run.rightHandSide[i];
    // Here review still holds the answer of the step's last review, so after a restart the test
    // knows that iteration 1 is not the start of a run.
    const int converged = TestSeepageConvergence(job, review);
    if (converged < 0) return -1;
    link.view.Word(kWordSeepageConverged) = converged;
    if (converged != 0) {
        review = ReviewSeepageFace(job);
        if (review < 0) return -1;
        if (review == 1) {
            // Nodes were switched: the iterations begin again, and the master is told so.
            link.view.Word(kWordSeepageConverged) = 0;
            link.view.Word(kWordSeepageRestarted) = 1;
            // The caller's loop adds 1 after the exchange, so the next pass counts as iteration 1.
            job.run.iteration = 0;
        }
    }
    if (!ComputeNodalFluxes(job) || !AccumulateNodalVolumes(job) || !RefreshGaussPointState(job)) return -1;
    // Still 1 when the review restarted the iterations: the caller looks only for a negative
    // value, and the master goes by the words set above.
    return converged;
}

}  // namespace

// In the element order that FillDensityExchangeBlocks writes, so the sum of these counts is the
// number of point records it fills.
std::vector<int> SeepagePointsPerElement(const SolverProblem& p) {
    std::vector<int> points;
    points.reserve(p.elements.size());
    for (const SolverElement& element : p.elements) points.push_back(element.integrationOrder);
    return points;
}

// The two blocks may come in either order and lines with other beginnings are passed over, but
// both must be present. CONVERGE has its limit on the following line: a 50 there sets
// maxIterations to 50.
int ReadTransportTimeSteps(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    const std::string path = vh::framework::PathWithExtension(p.dataFilePath, ".mrn");
    vh::framework::LineInput input;
    if (!input.Open(path)) {
        ReportSeepageMessage(job, kMsgCannotOpenTransportFile);
        return 0;
    }
    const auto fail = [&] {
        ReportSeepageMessage(job, kMsgCannotReadDataFile, input.Line());
        return 0;
    };
    try {
        bool timeRead = false, limitRead = false;
        for (int got; (got = input.Next()) == 1;) {
            const char* line = input.TrimmedLine();
            if (vh::framework::LineStartsWith(line, "CTIME")) {
                long long count = 0;
                // Read as a long long and bounded before the cast to int, so an oversized count is
                // refused instead of being cut down to a wrong one.
                if (!vh::framework::ScanKeywordCount(line, count) || count < 1 ||
                    count > vh::framework::kMaxMeshFileRecords ||
                    ReadTimeStepRows(job, input, static_cast<int>(count)) != TimeRowsResult::kRead)
                    return fail();
                timeRead = true;
            } else if (vh::framework::LineStartsWith(line, "CONVERGE")) {
                int limit = 0;
                if (input.Next() != 1 || vh::ScanNumbers(input.TrimmedLine(), "%d", &limit) != 1 || limit < 1)
                    return fail();
                p.maxIterations = limit;
                limitRead = true;
            }
        }
        if (!timeRead || !limitRead) return fail();
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, kMsgNoMemory);
        return 0;
    }
    return 1;
}

// There is no overall time limit: a master that is alive but slow is waited for as long as the run
// stays active. A stop is noticed at the next time-out, after about 100 ms at most.
bool AwaitMasterTurn(const SeepageJob& job, vh::TurnGate& gate, std::int32_t* request) {
    for (;;) {
        switch (gate.Await(kStopCheckInterval, request)) {
            case vh::TurnWait::Ours:
                return true;
            case vh::TurnWait::TimedOut:
                if (!Active(job)) return false;
                continue;
            case vh::TurnWait::PeerDied:
            case vh::TurnWait::Closed:
            case vh::TurnWait::Broken:
                return false;
        }
    }
}

int RunDensityAnalysis(const SeepageJob& job, DensityPartnerLink& link) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    DensityExchangeView& view = link.view;
    std::int32_t request = 0;
    if (!AwaitMasterTurn(job, *link.gate, &request) || view.Word(kWordGoOn) == 0) return 0;
    if (!TakeConcentrations(job, link)) return 0;
    // A relative density of 1.025 gives 0.025, and 1 gives 0.
    p.densityFactor = p.relativeDensity - 1;
    // Gives the master the starting heads with zero velocities and fluxes, since its first turn
    // comes before any solve.
    if (!FillDensityExchangeBlocks(job, link, false)) return 0;
    // The smaller of the two keeps the index step - 1 inside the time table.
    const int lastStep = std::min(p.timeStepCount, static_cast<int>(p.timeSteps.size()));
    for (int step = run.currentStep + 1; step <= lastStep; ++step) {
        run.currentStep = step;
        job.channel.currentStep.store(step);
        if (!ExchangeDensityStep(job, link) || !SetStepBoundaryValues(job)) return 0;
        run.iteration = 1;
        view.Word(kWordSeepageConverged) = 0;
        int review = 0;
        const bool saved = p.timeSteps[static_cast<std::size_t>(step - 1)].saveFlag == 1;
        job.channel.stepWillBeSaved.store(saved ? 1 : 0);
        // Short of a failure or a stop, only the master's word ends the iterations; neither the
        // convergence found here nor maxIterations does. If it is already 0 after the opening
        // exchange, the step closes without a solve.
        while (view.Word(kWordIterate) != 0) {
            if (SolveDensityIteration(job, link, review) < 0) return 0;
            if (!FillDensityExchangeBlocks(job, link, true) || !ExchangeDensityStep(job, link)) return 0;
            if (view.Word(kWordExitAdjusted) != 0) {
                ReportSeepagePanelLine(job, vh::LoadResString(kStrContinuedIterations));
                // Cleared once reported, so the panel does not repeat the line on the next pass.
                view.Word(kWordExitAdjusted) = 0;
            }
            // A halt only adds a panel line here. The loop still ends by the iterate word, and a
            // step marked for saving still has its results written.
            if (view.Word(kWordHalt) != 0)
                ReportSeepagePanelLine(job, vh::LoadResString(saved ? kStrHaltingToWrite : kStrHalting));
            ++run.iteration;
        }
        if (!ComputeNodalFluxes(job) || !AccumulateNodalVolumes(job)) return 0;
        if (saved && !WriteTransientResults(job)) return 0;
        // Moved on once per step, after the loop, so that all iterations of a step start from the
        // same earlier heads.
        for (NodeHeadRecord& record : p.nodeHeads) record.previousHead = record.head;
    }
    // The master learns that every step is done; it answers with the end of the run.
    return link.gate->HandOver(kDensityTurn) ? 1 : 0;
}

}  // namespace vh::seepage
