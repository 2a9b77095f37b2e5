/*
 * Runs the transport half of a density-dependent analysis in step with a seepage partner over a
 * shared block of records. Concentrations and control words are written while this side holds the
 * turn, then the turn is handed over; when it returns, the partner's flow is checked, copied into
 * the run's tables and used to solve the concentrations. Iterations go on until both sides have
 * converged, the count runs out or a halt is requested. One more exchange then closes the step
 * before its results are written.
 */
#include "transport/solve/transport_density_coupling.h"

#include <cmath>

#include "platform/base/string_table.h"
#include "transport/solve/transport_assembly.h"
#include "transport/solve/transport_boundary_values.h"
#include "transport/solve/transport_mass_balance.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_run.h"
#include "transport/solve/transport_seepage_input.h"

namespace vh::transport {

using vh::solvecore::DensityExchangeView;
using vh::solvecore::kWordExitAdjusted;
using vh::solvecore::kWordGoOn;
using vh::solvecore::kWordHalt;
using vh::solvecore::kWordIterate;
using vh::solvecore::kWordSeepageConverged;
using vh::solvecore::kWordSeepageRestarted;

std::vector<int> PointsPerElement(const TransportProblem& p) {
    std::vector<int> points;
    points.reserve(p.elements.size());
    for (const SolverElement& element : p.elements) points.push_back(element.integrationOrder);
    return points;
}

int TakeDensityTurn(const TransportJob& job, DensityLink& link, std::int32_t request, std::int32_t* answer) {
    if (!link.gate || !link.gate->HandOver(request)) {
        job.Message(kMsgSeepagePartnerEnded);
        return 0;
    }
    // Cleared as soon as the turn is gone and set again only when it comes back, so after a failed
    // wait EndDensityCoupling leaves the block alone and just closes the gate.
    link.holdsTurn = false;
    for (;;) {
        switch (link.gate->Await(kStopCheckInterval, answer)) {
            case vh::TurnWait::Ours:
                link.holdsTurn = true;
                return 1;
            case vh::TurnWait::TimedOut:
                if (!job.Active()) return 0;
                continue;
            case vh::TurnWait::PeerDied:
            case vh::TurnWait::Closed:
            case vh::TurnWait::Broken:
                job.Message(kMsgSeepagePartnerEnded);
                return 0;
        }
    }
}

void WriteConcentrationExchange(const TransportJob& job, const DensityLink& link) {
    const auto& c = job.problem.concentrations;
    // The smaller of the two counts bounds the copy, so a mismatch cannot run past either table.
    for (std::size_t i = 0; i < link.view.nodeCount && i < c.size(); ++i)
        link.view.nodes[i].concentration = static_cast<float>(c[i].current);
}

int ReadSeepageExchange(const TransportJob& job, const DensityLink& link) {
    const DensityExchangeView& view = link.view;
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    // What the partner wrote is taken only where it still names this mesh's points and nodes.
    if (!vh::solvecore::DensityRecordsInOrder(view, link.pointsPerElement) ||
        view.pointCount != static_cast<std::size_t>(run.gaussPointTotal) ||
        view.nodeCount != p.nodes.size()) {
        job.Message(kMsgIncompatibleExchange);
        return 0;
    }
    // k runs on across the elements because the records lie one after another: elements of 4 and 9
    // points take records 0 to 3 and 4 to 12.
    std::size_t k = 0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const int n = p.elements[static_cast<std::size_t>(e)].integrationOrder;
        for (int g = 0; g < n; ++g, ++k) {
            const vh::solvecore::DensityPointRecord& r = view.points[k];
            // Values are stored as they pass, so a bad record further on leaves the earlier ones
            // already copied.
            if (!std::isfinite(r.vx) || !std::isfinite(r.vy) || !std::isfinite(r.waterContent)) {
                job.Message(kMsgIncompatibleExchange);
                return 0;
            }
            job.PointValue(run.velocity, 2, e, 0, g) = r.vx;
            job.PointValue(run.velocity, 2, e, 1, g) = r.vy;
            job.PointValue(run.waterContent, 1, e, 0, g) = r.waterContent;
        }
    }
    for (std::size_t i = 0; i < view.nodeCount; ++i) {
        const vh::solvecore::DensityNodeRecord& r = view.nodes[i];
        if (!std::isfinite(r.flux) || !std::isfinite(r.head)) {
            job.Message(kMsgIncompatibleExchange);
            return 0;
        }
        p.nodes[i].waterFlux = r.flux;
        p.nodes[i].totalHead = r.head;
    }
    return 1;
}

int ExchangeTransportStep(const TransportJob& job, DensityLink& link) {
    std::int32_t answer = 0;
    if (!TakeDensityTurn(job, link, vh::solvecore::kDensityTurn, &answer)) return 0;
    // Both signs are needed: a partner that cleared the go-on word or answered with another
    // request ends the run here, without a message.
    return link.view.Word(kWordGoOn) != 0 && answer == vh::solvecore::kDensityTurn ? 1 : 0;
}

void EndDensityCoupling(DensityLink& link) {
    // While the partner holds the turn the block is its own: closing the gate tells it as well.
    if (link.view.control && link.holdsTurn) link.view.Word(kWordGoOn) = 0;
    if (link.gate) link.gate->Close();
}

namespace {

// The seepage values of the last exchange, and what rests on them, before the transport is solved.
int TakeSeepageValues(const TransportJob& job, const DensityLink& link) {
    if (!ReadSeepageExchange(job, link)) return 0;
    ComputeContributingLengths(job);
    return 1;
}

// One transport iteration of a coupled step; the percent change, or -1 when the run ends.
float SolveCoupledIteration(const TransportJob& job, const DensityLink& link) {
    if (!TakeSeepageValues(job, link) || !job.Active() || !AssembleTransportSystem(job) || !job.Active() ||
        !SolveTransportSystem(job) || !job.Active())
        return -1.0f;
    return CheckTransportConvergence(job);
}

}  // namespace

int RunDensityCoupledAnalysis(const TransportJob& job, DensityLink& link) {
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    const DensityExchangeView& view = link.view;
    const int steps = static_cast<int>(p.timeSteps.size());
    // Set before the first exchange, which reads this word back to decide whether to go on. That
    // exchange gives the partner the starting concentrations and brings the first flow.
    view.Word(kWordGoOn) = 1;
    WriteConcentrationExchange(job, link);
    if (!ExchangeTransportStep(job, link)) return 0;
    // The loop raises the step before using it: a start step of 3 gives 2 here and 3 in the first
    // pass, while 0 and 1 both begin with step 1.
    run.currentStep = std::max(run.startStep - 1, 0);
    while (run.currentStep < steps) {
        if (!job.Active()) return 0;
        ++run.currentStep;
        job.channel.currentStep.store(run.currentStep);
        job.channel.stepWillBeSaved.store(job.Step() && job.Step()->saveFlag == 1 ? 1 : 0);
        // A halt asked for in an earlier step must not end this one, so the request is cleared
        // before the button works again.
        job.channel.haltRequested.store(0);
        job.channel.EnableHaltButton();
        std::fill(run.coefficients.begin(), run.coefficients.end(), 0.0f);
        std::fill(run.masses.begin(), run.masses.end(), 0.0f);
        // The block still holds the flow of the exchange before this step, so the previous-level
        // loads are computed from it before the iterations replace it.
        if (!TakeSeepageValues(job, link) || !ComputePreviousLevelLoads(job) ||
            !UpdateTransportBoundaryConditions(job))
            return 0;
        run.iteration = 1;
        view.Word(kWordIterate) = 1;
        view.Word(kWordSeepageRestarted) = 0;
        view.Word(kWordExitAdjusted) = 0;
        view.Word(kWordHalt) = 0;
        while (view.Word(kWordIterate) != 0) {
            if (!job.Active() || !ExchangeTransportStep(job, link)) return 0;
            if (view.Word(kWordSeepageRestarted) != 0) {
                // The partner's seepage-face review switched nodes: its iterations begin again, and this
                // exchange brought nothing to solve the transport with.
                job.channel.PanelLine(vh::LoadResString(kStrSkippedIteration));
                job.channel.PanelLine(vh::LoadResString(kStrRestartedIterations));
                run.iteration = 1;
                view.Word(kWordSeepageRestarted) = 0;
                continue;
            }
            const float change = SolveCoupledIteration(job, link);
            if (change < 0) return 0;
            run.converged = change <= p.tolerancePercent;
            // The exit review is asked only once the concentrations have settled. If it changes a
            // boundary, the convergence just found belongs to the old conditions and is withdrawn,
            // which forces another pass unless the iterations are used up or a halt is requested.
            if (run.converged && ExitReviewChanged(job)) {
                if (!UpdateTransportBoundaryConditions(job)) return 0;
                job.channel.PanelLine(vh::LoadResString(kStrAdjustedExitBoundary));
                view.Word(kWordExitAdjusted) = 1;
                run.converged = false;
            }
            if (job.channel.haltRequested.load() != 0) view.Word(kWordHalt) = 1;
            // As the partner's iterations are not limited by its own count, the step ends here.
            const bool outOfIterations = run.iteration > p.maxIterations;
            const bool bothConverged = run.converged && view.Word(kWordSeepageConverged) != 0;
            // A requested halt skips this report and accepts the step as it stands; otherwise a 0
            // from the report ends the run.
            if (outOfIterations && !bothConverged && view.Word(kWordHalt) == 0 &&
                !ReportStepNotConverged(job))
                return 0;
            view.Word(kWordIterate) = outOfIterations || bothConverged || view.Word(kWordHalt) != 0 ? 0 : 1;
            WriteConcentrationExchange(job, link);
            ++run.iteration;
        }
        job.channel.DisableHaltButton();
        if (!ComputeNodalMassFlux(job)) return 0;
        AccumulateNodalMass(job);
        // The partner writes the step's flow in this turn: a step is kept only beside its heads and
        // velocities, so a partner that dies or fails there leaves no concentrations of the step.
        if (!ExchangeTransportStep(job, link)) return 0;
        if (job.results && !job.results->Write(job)) return 0;
        // The new level becomes the old one only after the results are written, as the writer is
        // given the job with both levels in it.
        for (NodeConcentration& c : p.concentrations) c.previous = c.current;
    }
    return 1;
}

}  // namespace vh::transport
