/*
 * Drives a coupled run of displacements and pore pressures from the side that owns the equation
 * system, while a partner process supplies the flow terms. RunConsolidationAnalysis settles the
 * opening values, then solves each step through SolvePass, again and again until the partner's
 * review answers 0. Data passes through the shared view in link: this side fills it,
 * TakeConsolidationTurn hands over the turn, and the partner's reply is read once the turn is
 * back. The requests must therefore follow one fixed order on both sides, and an answer to another
 * request ends the run. LayOutStressConsolidation has to succeed first, since it sets up that
 * view. A 0 from a helper is passed up and ends the run.
 */
#include "stress/solve/stress_consolidation.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "fe/interpolation.h"
#include "linalg/skyline.h"
#include "solvecore/shared_matrix.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_convergence.h"
#include "stress/solve/stress_coupled_matrices.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_hyperbolic_model.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_slip_element.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_structural_elements.h"
#include "stress/solve/stress_unbalanced_loads.h"
#include "stress/solve/stress_update.h"

namespace vh::stress {

namespace sc = vh::solvecore;

namespace {

// The halt request that ends the current pass after the iteration in progress, as if it had
// converged; the steps after it are still solved.
constexpr int kHaltOnce = 1;

// Where the initial pore pressures come from: this side's initial-condition file or water table, or the
// partner's heads.
constexpr int kSourceNone = 0;
constexpr int kSourcePorePressureFile = 1;
constexpr int kSourceHeadFile = 2;
constexpr int kSourceWaterTable = 3;
// These codes travel between the two sides as plain integers in the turn's value, so both must use
// the same numbers. 5 and 6 arrive only as the partner's answer; this side's own choice is one of
// 0 to 3.
constexpr int kSourcePartnerHeadFile = 5;
constexpr int kSourcePartnerWaterTable = 6;

// Takes a node index counted from 0. A negative result means the node has no pore-pressure
// equation, so callers test it before they index a vector with it.
int PorePressureEquation(const StressRunState& run, std::size_t node) {
    return run.numbering.nodes[node].equation[vh::fe::kFieldPorePressure];
}

// The per-point pore pressures of the partner's total heads at the nodes: the head at the point less its
// elevation, times the unit weight of water.
void SetPorePressuresFromNodeHeads(const StressJob& job, const StressEquationLayout& layout,
                                   const float* heads) {
    const StressProblem& problem = job.problem;
    StressPointArrays& points = job.run.points;
    vh::fe::DoubleIntegrationPoint rule[9];
    for (int e = 0; e < problem.ElementCount(); ++e) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        const int count = element.integrationOrder;
        // The rule array holds nine points and only these four orders are evaluated; an element of
        // another order keeps the pore pressures it already has.
        if (count != 1 && count != 3 && count != 4 && count != 9) continue;
        vh::fe::GetIntegrationPoints(rule, count);
        for (int g = 0; g < count; ++g) {
            double n[8];
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            double head = 0, y = 0;
            for (int slot = 0; slot < 8; ++slot) {
                const int node = element.nodes[slot];
                // Element node numbers count from 1, so a slot outside 1 to NodeCount adds nothing
                // to the sums and is never used as an index.
                if (node < 1 || node > problem.NodeCount()) continue;
                head += n[slot] * heads[node - 1];
                y += n[slot] * problem.nodes[static_cast<std::size_t>(node - 1)].y;
            }
            const std::size_t p =
                static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)] + g);
            // With a unit weight of 9.81, a head of 12 at elevation 9 gives 29.43; a head of 7
            // there gives -19.62, so points above the water level get suction as a negative
            // pressure.
            points.porePressure[p] = static_cast<float>(problem.unitWeightWater * (head - y));
        }
    }
}

// The two turns that open a run: the iteration limit both sides take and where the initial pore
// pressures come from.
int OpenConsolidationRun(const StressJob& job, StressRunWork& work, ConsolidationLink& link,
                         int& maxIterations) {
    StressProblem& p = job.problem;
    StressRunState& run = job.run;
    std::int32_t answer = 0;
    if (!TakeConsolidationTurn(job, link, sc::kTurnIterationLimit, p.maxIterations, &answer)) return 0;
    // The larger limit wins: 20 here and 50 at the partner give 50 for both. The floor of 1 makes
    // SolvePass run at least one iteration even when both limits are 0.
    maxIterations = std::max({p.maxIterations, static_cast<int>(answer), 1});

    const bool restart = run.startStep > 1;
    int source = kSourceNone;
    switch (work.initialFiles.porePressureSource) {
        case StressInitialPorePressure::File:
            source = kSourcePorePressureFile;
            break;
        case StressInitialPorePressure::Heads:
            source = kSourceHeadFile;
            break;
        case StressInitialPorePressure::WaterTable:
            source = kSourceWaterTable;
            break;
        case StressInitialPorePressure::None:
            break;
    }
    // The partner starts from the total heads of this side's initial pore pressures, whatever gave them.
    if (source != kSourceNone &&
        !AveragePorePressureToNodes(job, work.layout, run.points.porePressure, work.nodeHeads, true))
        return 0;
    // The heads must be in the block before the next turn, because the partner may read them as
    // soon as it holds it.
    if (!work.nodeHeads.empty())
        std::copy(work.nodeHeads.begin(), work.nodeHeads.end(), link.view.initialHeads);
    // The sign carries whether the run is a restart: a water table (3) goes out as -3 on a new run
    // and as 3 on a restart. No source is 0 either way.
    if (!TakeConsolidationTurn(job, link, sc::kTurnInitialPressure, restart ? source : -source, &answer))
        return 0;
    // The partner's source counts only when this side has none: an answer of -5 then becomes 5,
    // and the point pressures are computed from the partner's heads. On a restart a positive
    // answer leaves the point pressures as they are.
    if (!restart || answer <= 0) {
        if (source == kSourceNone) source = std::abs(answer);
        if (source == kSourcePartnerHeadFile || source == kSourcePartnerWaterTable)
            SetPorePressuresFromNodeHeads(job, work.layout, link.view.initialHeads);
    }
    if (source != kSourceNone) run.points.savedPorePressure = run.points.porePressure;
    // SolvePass adds each iteration's change to these heads, so they need a defined start. They
    // stay zero unless the pressures came from one of this side's two files.
    std::fill_n(link.view.pressureHeads, p.nodes.size(), 0.0f);
    if (source == kSourcePorePressureFile || source == kSourceHeadFile) {
        // The pressure heads the partner starts its steps from; without them its first flow terms would be
        // those of a mesh at rest, so a failure ends the run.
        std::vector<float> heads;
        if (!AveragePorePressureToNodes(job, work.layout, run.points.excessPorePressure, heads, false))
            return 0;
        std::copy(heads.begin(), heads.end(), link.view.pressureHeads);
    }
    return 1;
}

// The pore-pressure codes the partner gave each node's equation this pass. 0 after 2067 for a code that
// is none of free, prescribed and unused.
int TakePartnerCodes(const StressJob& job, const ConsolidationLink& link) {
    StressRunState& run = job.run;
    for (std::size_t n = 0; n < run.numbering.nodes.size(); ++n) {
        const int q = PorePressureEquation(run, n);
        if (q < 0) continue;
        const std::int32_t code = link.view.codes[q];
        // The code is checked before it is stored, since it was written by another process and
        // will steer the solution of this equation.
        if (code != vh::linalg::NODE_FREE && code != vh::linalg::NODE_PRESCRIBED &&
            code != vh::linalg::NODE_UNUSED) {
            job.Message(kMsgSeepageFailed);
            return 0;
        }
        // Only pore-pressure equations take the partner's code; the displacement equations keep
        // the codes this side gave them.
        run.equationCodes[static_cast<std::size_t>(q)] = code;
    }
    return 1;
}

// One pass of a step: its loads and codes, then iterations until both sides decide it is done.
int SolvePass(const StressJob& job, StressRunWork& work, ConsolidationLink& link, int maxIterations,
              bool repeated) {
    StressProblem& p = job.problem;
    StressRunState& run = job.run;
    StressStepVectors& v = work.vectors;
    const sc::ConsolidationExchangeView& view = link.view;
    const std::size_t equations = static_cast<std::size_t>(run.equationCount);
    job.channel.EnableHaltButton();
    // A halt asked for during an earlier pass must not end this one at its first iteration.
    job.channel.haltRequested.store(0);
    std::int32_t answer = 0;
    // Both sides state their step number, which catches two solvers that have drifted apart before
    // any terms are exchanged.
    if (!TakeConsolidationTurn(job, link, sc::kTurnStepStart, run.currentStep, &answer)) return 0;
    if (answer != run.currentStep) {
        // The partner solves another step: the two would no longer describe one run.
        job.Message(kMsgSeepageFailed);
        return 0;
    }
    v.appliedLoadNorm = v.unbalancedLoadNorm = v.internalForceNorm = 0;
    UpdateElementActivity(job, run.currentStep);
    if ((run.counts.added > 0 || run.counts.removed > 0) && !CountElementsByModel(job)) return 0;
    if (!BuildStepLoadVector(job, work.layout, v)) return 0;
    // A repeated pass goes back to the state saved before the step's first pass. This has to come
    // before SaveStepStartStresses, which would otherwise keep the stresses of the rejected pass
    // as the step's start.
    if (repeated) RestoreStepStartState(job, work.stepStart);
    SaveStepStartStresses(job);
    std::fill(v.stepDisplacement.begin(), v.stepDisplacement.end(), 0.0);
    // The codes of all equations go out, and the same array brings back the partner's codes for
    // the pore-pressure equations.
    std::copy(run.equationCodes.begin(), run.equationCodes.end(), view.codes);
    if (!TakeConsolidationTurn(job, link, sc::kTurnEquationCodes, run.equationCount) ||
        !TakePartnerCodes(job, link))
        return 0;

    work.soilModels.layout = &work.layout;
    work.soilModels.KeepPointGradients(job);
    // Routines supplied with the work take precedence; otherwise the built-in soil models serve.
    // The soil models are given the layout and the iteration number in both cases.
    StressModelRoutines* models = work.models ? work.models : &work.soilModels;
    const bool members = !p.beams.empty();
    std::vector<double> memberForces;
    std::vector<double>& increments = work.nodePressureIncrements;
    // This vector changes its meaning within each iteration: loads before Solve, the solution
    // after it, and the unbalanced loads for the next iteration after the convergence check.
    v.rightHandSide = v.stepLoadVector;
    bool converged = false, ranOut = false;
    // The counter is raised inside the body, after the convergence check, so that the test for the
    // limit below already sees the number of the next iteration.
    for (int iteration = 1; iteration <= maxIterations && !converged;) {
        if (iteration > 1) job.channel.EnableHaltButton();
        work.soilModels.iteration = iteration;
        if (!AssembleCoupledElements(job, work.layout, work.system, v, iteration, models) || !job.Active())
            return 0;
        for (std::size_t q = 0; q < equations; ++q)
            view.rightHandSide[q] = static_cast<float>(v.rightHandSide[q]);
        if (!TakeConsolidationTurn(job, link, sc::kTurnAssemble, 0)) return 0;
        // The partner's matrix terms are added only after this side's assembly, which starts the
        // iteration's matrix, and before Solve uses it.
        if (!vh::solvecore::TakePartnerTerms(*link.block, work.system.Unsymmetric())) {
            job.Message(kMsgSeepageFailed);
            return 0;
        }
        // Only the pore-pressure rows are read back. The displacement rows keep their double
        // values instead of the float copies that went through the block.
        for (std::size_t n = 0; n < p.nodes.size(); ++n) {
            const int q = PorePressureEquation(run, n);
            if (q >= 0) v.rightHandSide[static_cast<std::size_t>(q)] = view.rightHandSide[q];
        }
        // Tested only in the first iteration of the run's first step, and after the partner's
        // terms are in, so that flow alone counts as a load. A step that adds elements is exempt.
        if (iteration == 1 && run.currentStep == run.startStep && run.counts.added == 0 &&
            !IsAnyLoadApplied(job, v.rightHandSide)) {
            job.Message(kMsgNoLoadApplied);
            return 0;
        }
        // A prescribed pore pressure's increment is the partner's value itself, which the solution imposes.
        if (!work.system.Solve(job, v.rightHandSide)) return 0;
        SaveIterationStresses(job);
        StressIterationNorms norms;
        AddIterationIncrement(job, v, norms.total, norms.increment);
        for (std::size_t n = 0; n < p.nodes.size(); ++n) {
            const int q = PorePressureEquation(run, n);
            increments[n] = q >= 0 ? v.rightHandSide[static_cast<std::size_t>(q)] : 0.0;
            // The increment is turned into a head: 4.905 over a unit weight of 9.81 adds 0.5. The
            // heads accumulate over iterations and steps, which is why a repeated pass must first
            // put back those of the step's start.
            view.pressureHeads[n] += static_cast<float>(increments[n] / p.unitWeightWater);
        }
        InterpolatePorePressureIncrement(job, work.layout, increments);
        if (!UpdateElementStresses(job, work.layout, v, models)) return 0;
        if (run.counts.slip > 0 && !InterpolateSlipElementStresses(job, work.layout)) return 0;
        if (iteration == 1 && !AccumulateNodalForces(job, v)) return 0;
        if (v.springPresent && !ApplySpringForces(job, v)) return 0;
        if (members && !AccumulateStructuralForces(job, work.layout, v.rightHandSide, iteration)) return 0;
        // The partner needs the solution itself, so it is sent before the convergence check
        // overwrites the vector with unbalanced loads.
        for (std::size_t q = 0; q < equations; ++q)
            view.rightHandSide[q] = static_cast<float>(v.rightHandSide[q]);
        if (!TakeConsolidationTurn(job, link, sc::kTurnHeads, 0)) return 0;

        // The unbalanced loads fill the displacement rows and clear the pore-pressure rows.
        StressConvergence decision{};
        if (!CheckIterationConvergence(job, work, iteration, repeated, memberForces, norms, decision))
            return 0;
        converged = decision == StressConvergence::Converged;
        std::int32_t partnerConverged = 0;
        // Each side tells the other its own verdict here; the binding decision follows in a
        // separate turn, because a halt or the iteration limit can overrule both.
        if (!TakeConsolidationTurn(job, link, sc::kTurnConverged, converged ? 1 : 0, &partnerConverged))
            return 0;
        ++iteration;
        std::int32_t decided = 0;
        // A halt ends the pass whatever either side found and is sent as -1. Since ranOut stays
        // false, the step is not reported as unconverged. The request is cleared so that it acts
        // once.
        if (job.channel.haltRequested.load() == kHaltOnce) {
            converged = true;
            decided = -1;
            job.channel.haltRequested.store(0);
        } else {
            const bool bothConverged = converged && partnerConverged != 0;
            // With a limit of 3, the counter is 4 after the third iteration, so a pass not
            // converged on both sides runs out there. The partner hears 1, the same as for
            // convergence.
            ranOut = !bothConverged && iteration > maxIterations;
            converged = bothConverged || ranOut;
            decided = converged ? 1 : 0;
        }
        if (!TakeConsolidationTurn(job, link, sc::kTurnDecision, decided)) return 0;
    }
    // A pass that used its iterations goes on as a load step does; one whose corrections ran away ends the
    // run before the partner hears the step ended, so that neither side writes it.
    if (ranOut && maxIterations > 1 &&
        !EndUnconvergedStressStep(job, work.convergence, run.currentStep, maxIterations))
        return 0;
    // From here on the displacement of the whole step is used, not that of the last iteration.
    if (members) AddStructuralMoments(job, work.layout, v.stepDisplacement);
    const StressActivityCounts& c = run.counts;
    if (c.slip > 0) AccumulateSlipElementForces(job, work.layout, v.stepDisplacement);
    for (std::size_t q = 0; q < run.totalDisplacement.size(); ++q) {
        run.totalDisplacement[q] += static_cast<float>(v.stepDisplacement[q]);
    }
    if (c.inactive + c.removed > 0) {
        // A node of no active element keeps no displacement (but one on a member keeps its own).
        for (const vh::fe::NodeDofRecord& dofs : run.numbering.nodes) {
            const int x = dofs.equation[vh::fe::kFieldX], y = dofs.equation[vh::fe::kFieldY];
            // The x equation's code decides for the whole node, and a node with a rotation
            // equation is taken as one on a member.
            if (x < 0 || dofs.equation[vh::fe::kFieldRotation] >= 0 ||
                run.equationCodes[static_cast<std::size_t>(x)] != vh::linalg::NODE_UNUSED)
                continue;
            run.totalDisplacement[static_cast<std::size_t>(x)] = 0;
            if (y >= 0) run.totalDisplacement[static_cast<std::size_t>(y)] = 0;
        }
    }
    return 1;
}

}  // namespace

// The sizes follow from the matrix layout and the node count, so the system must be laid out
// before the block is created.
std::vector<vh::SharedRegionSpec> StressConsolidationRegions(const StressJob& job, StressRunWork& work) {
    return sc::ConsolidationRegions(work.system.Unsymmetric(), job.problem.nodes.size());
}

// Fills link.view, through which the later exchanges read and write the block. A symmetric system
// is refused, since the coupled matrix is kept in the unsymmetric layout.
int LayOutStressConsolidation(const StressJob& job, StressRunWork& work, ConsolidationLink& link) {
    if (!link.block || work.system.Symmetric() ||
        !sc::LayOutConsolidationExchange(*link.block, work.system.Unsymmetric(), job.run.numbering.nodes,
                                         link.view)) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    return 1;
}

// One full exchange: store the value, pass the turn, then wait in short sleeps until the partner
// hands it back. The caller must have put all other data for this request into the view
// beforehand.
int TakeConsolidationTurn(const StressJob& job, ConsolidationLink& link, std::int32_t request,
                          std::int32_t value, std::int32_t* answer) {
    if (!job.Active()) return 0;
    // Says nothing when the run was stopped meanwhile, so that a stop by the user is not shown as
    // a failure. The seepageFailed flag is set only when the partner failed, not when the link was
    // lost.
    const auto lost = [&](int message) {
        if (job.Active()) {
            if (message == kMsgSeepageFailed) job.run.seepageFailed = 1;
            job.Message(message);
        }
        return 0;
    };
    // Written while this side still holds the turn; after HandOver the partner may read it at
    // once.
    link.view.key->masterValue = value;
    if (!link.gate) return lost(kMsgSeepageLinkLost);
    // A gate the partner closed is a run that failed there; one it cannot take is a partner gone.
    if (!link.gate->HandOver(request))
        return lost(link.gate->Await(std::chrono::milliseconds(0)) == vh::TurnWait::Closed
                        ? kMsgSeepageFailed
                        : kMsgSeepageLinkLost);
    // The silence limit counts from the hand-over and anew for each request, so a long run is fine
    // as long as each single answer comes in time.
    const auto since = std::chrono::steady_clock::now();
    for (;;) {
        std::int32_t code = 0;
        switch (link.gate->Await(kConsolidationStopCheck, &code)) {
            case vh::TurnWait::Ours:
                if (code != sc::ConsolidationAnswerOf(request)) return lost(kMsgSeepageFailed);
                if (answer) *answer = link.view.key->partnerValue;
                return 1;
            case vh::TurnWait::TimedOut:
                // Each timeout is a chance to notice a stop: with the default values the wait
                // looks about every 100 ms and gives up after 120 s.
                if (!job.Active()) return 0;
                if (std::chrono::steady_clock::now() - since >= link.silenceLimit)
                    return lost(kMsgSeepageLinkLost);
                continue;
            case vh::TurnWait::Closed:
                // The partner ended the exchange: its run failed.
                return lost(kMsgSeepageFailed);
            case vh::TurnWait::PeerDied:
            case vh::TurnWait::Broken:
                return lost(kMsgSeepageLinkLost);
        }
    }
}

int RunConsolidationAnalysis(const StressJob& job, StressRunWork& work, ConsolidationLink& link) {
    StressProblem& p = job.problem;
    StressRunState& run = job.run;
    // A view without a key means that the exchange was never laid out, and every turn writes
    // through that key.
    if (work.system.Symmetric() || !link.view.key) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    try {
        work.vectors.Allocate(run.equationCount, p.NodeCount());
        work.reactions.assign(static_cast<std::size_t>(run.equationCount), 0.0f);
        work.nodePressureIncrements.assign(p.nodes.size(), 0.0);
        run.points.suctionModulus.assign(run.points.porePressure.size(), 0.0f);
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    int maxIterations = 1;
    if (!job.Active() || !OpenConsolidationRun(job, work, link, maxIterations)) return 0;
    // Only a run from step 1 without a given initial state sets up the material state. It comes
    // after the opening turns, which may still change the pore pressures.
    if (run.startStep == 1 && work.initialFiles.state.empty()) {
        InitializeModelState(job, work.layout);
        InitializeHyperbolicModuli(job, work.layout);
        if (!InitCriticalStateModels(job, work.layout)) return 0;
        static constexpr StressResultKind kStateOnly[] = {StressResultKind::ElementState};
        if (!WriteStressInitialFiles(job, {work.layout, work.reactions}, work.initialFiles, kStateOnly))
            return 0;
    }
    const int steps = static_cast<int>(p.timeSteps.size());
    for (int step = run.startStep; step <= steps; ++step) {
        if (!job.Active()) return 0;
        run.currentStep = step;
        job.channel.currentStep.store(step);
        // Steps count from 1 and the list from 0, so step 1 is entry 0. A start step beyond the
        // list solves nothing and still returns 1.
        const bool save = p.timeSteps[static_cast<std::size_t>(step - 1)].saveFlag == 1;
        job.channel.stepWillBeSaved.store(save ? 1 : 0);
        // Saved once per step, outside the loop of passes, so that every repetition starts from
        // the same state.
        SaveStepStartState(job, work.stepStart);
        // A repeated pass starts from the step's pore pressures again, and so from its pressure heads.
        const std::vector<float> stepStartHeads(link.view.pressureHeads,
                                                link.view.pressureHeads + p.nodes.size());
        // The number of passes has no limit here: the partner ends the loop by answering 0 to the
        // step-end turn.
        for (bool repeated = false;; repeated = true) {
            if (repeated) std::copy(stepStartHeads.begin(), stepStartHeads.end(), link.view.pressureHeads);
            if (!SolvePass(job, work, link, maxIterations, repeated)) return 0;
            std::int32_t review = 0;
            if (!TakeConsolidationTurn(job, link, sc::kTurnStepEnd, 0, &review)) return 0;
            if (review == 0) break;
        }
        // Results are written only after the partner has accepted the step, so a pass that is to
        // be repeated leaves no files.
        if (save && !WriteStressStepResults(job, work, StressFileOrder::Steps)) return 0;
    }
    return 1;
}

// A link without a gate is allowed, so this can be called however far the start of the run got.
void EndConsolidationLink(ConsolidationLink& link) {
    if (link.gate) link.gate->Close();
}

}  // namespace vh::stress
