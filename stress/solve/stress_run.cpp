#include "stress/solve/stress_run.h"

#include <cmath>
#include <limits>
#include <string>

#include "linalg/skyline.h"
#include "platform/base/format.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_hyperbolic_model.h"
#include "stress/solve/stress_insitu.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_reactions.h"
#include "stress/solve/stress_slip_element.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_structural_elements.h"
#include "stress/solve/stress_unbalanced_loads.h"
#include "stress/solve/stress_update.h"

namespace vh::stress {

namespace {

constexpr int kHaltOnce = 1, kHaltAlways = 2;
// IterateStep's end of a step whose tangent matrices diverged, when the driver takes that over.
constexpr int kTangentDiverged = 2;

// The iterations of the current step. 1 with `converged` set when the step ended (converged, halted or
// out of iterations), 0 when it failed. With `leaveDivergence`, a step that diverges (within the step, or
// run away at its iteration limit) ends with kTangentDiverged and no message.
int IterateStep(const StressJob& job, StressRunWork& work, int limit, bool& converged, bool leaveDivergence) {
    StressRunState& run = job.run;
    StressStepVectors& v = work.vectors;
    const bool members = !job.problem.beams.empty();
    work.soilModels.layout = &work.layout;
    work.soilModels.KeepPointGradients(job);
    StressModelRoutines* models = work.models ? work.models : &work.soilModels;
    std::vector<double> memberForces;
    converged = false;
    work.convergence.divergenceLeftToDriver = leaveDivergence;
    int iteration = 1;
    for (; iteration <= limit && !converged;) {
        if (iteration > 1) job.channel.EnableHaltButton();
        work.soilModels.iteration = iteration;
        if (!AssembleGlobalStiffness(job, work.system, v, iteration, models) ||
            (members && !AssembleStructuralElements(job, work.system)) || !job.Active())
            return 0;
        if (iteration == 1 && run.currentStep == run.startStep && !IsAnyLoadApplied(job, v.rightHandSide)) {
            job.Message(kMsgNoLoadApplied);
            return 0;
        }
        if (run.counts.activeSolid == 0 && !work.system.HasNonPositiveDiagonal(job)) {
            job.Message(kMsgNoActiveSolidElements);
            return 0;
        }
        if (!work.system.Solve(job, v.rightHandSide)) return 0;
        SaveIterationStresses(job);
        StressIterationNorms norms;
        AddIterationIncrement(job, v, norms.total, norms.increment);
        if (!UpdateElementStresses(job, work.layout, v, models)) return 0;
        if (run.counts.slip > 0 && !InterpolateSlipElementStresses(job, work.layout)) return 0;
        if (iteration == 1 && !AccumulateNodalForces(job, v)) return 0;
        if (v.springPresent && !ApplySpringForces(job, v)) return 0;
        if (members && !AccumulateStructuralForces(job, work.layout, v.rightHandSide, iteration)) return 0;
        StressConvergence decision{};
        if (!CheckIterationConvergence(job, work, iteration, false, memberForces, norms, decision)) return 0;
        if (decision == StressConvergence::Diverged) return kTangentDiverged;
        converged = decision == StressConvergence::Converged;
        const int halt = job.channel.haltRequested.load();
        if (halt == kHaltOnce || halt == kHaltAlways) converged = true;
        if (halt == kHaltOnce) job.channel.haltRequested.store(0);
        if (!converged) ++iteration;
    }
    // A step of more than one iteration allowed that used them all without converging goes on with what
    // it reached, and says so; one whose corrections ran away ends the run before it is kept.
    if (!converged && limit > 1) {
        if (leaveDivergence && StressStepRanAway(work.convergence)) return kTangentDiverged;
        return EndUnconvergedStressStep(job, work.convergence, run.currentStep, limit);
    }
    return 1;
}

// What a step changes while it iterates, kept at its start so that it can be solved again: the points'
// state, the moduli of the nonlinear elastic points, the nodes' forces, the members' forces and the step's
// loads, which the springs add to.
struct StressStepRetryStart {
    StressPointArrays points;
    std::vector<float> gaussElasticValues;
    std::vector<StressSolverNode> nodes;
    std::vector<StressSolverBeam> beams;
    std::vector<double> stepLoadVector;
    double appliedLoadNorm = 0;
};

void KeepStepRetryStart(const StressJob& job, const StressStepVectors& v, StressStepRetryStart& kept) {
    kept.points = job.run.points;
    kept.gaussElasticValues = job.run.gaussElasticValues;
    kept.nodes = job.problem.nodes;
    kept.beams = job.problem.beams;
    kept.stepLoadVector = v.stepLoadVector;
    kept.appliedLoadNorm = v.appliedLoadNorm;
}

void RestoreStepRetryStart(const StressJob& job, StressStepVectors& v, const StressStepRetryStart& kept) {
    job.run.points = kept.points;
    job.run.gaussElasticValues = kept.gaussElasticValues;
    job.problem.nodes = kept.nodes;
    job.problem.beams = kept.beams;
    v.stepLoadVector = kept.stepLoadVector;
    v.appliedLoadNorm = kept.appliedLoadNorm;
    v.unbalancedLoadNorm = v.internalForceNorm = 0;
    v.rightHandSide = v.stepLoadVector;
    std::fill(v.stepDisplacement.begin(), v.stepDisplacement.end(), 0.0);
}

// The iterations of the current step, as IterateStep. The tangent matrices of a non-associated flow rule
// are unsymmetric (the run's matrix is then unsymmetric too), and where the ground has no cohesion they may
// lead the iterations away from the solution, their corrections growing from one iteration to the next:
// such a step is solved again from its start with the elastic matrices, slower but bounded, and so is every
// step after it (each carrying on what the one before left unbalanced). A step of symmetric tangents that
// runs away is too large a step, and ends the run. The panel and the convergence file say so in a line of
// their own between the rows, which the file's readers pass over as they pass over every line that is no row.
int SolveStep(const StressJob& job, StressRunWork& work, int limit, bool& converged) {
    StressSoilModels& soil = work.soilModels;
    const bool plastic = limit > 1 && job.run.counts.elastoPlastic > 0 && job.run.symmetricMatrix == 0 &&
                         (work.models == nullptr || work.models == &soil);
    if (!plastic || soil.elasticStiffness) return IterateStep(job, work, limit, converged, false);
    StressStepRetryStart start;
    KeepStepRetryStart(job, work.vectors, start);
    const int ended = IterateStep(job, work, limit, converged, true);
    work.convergence.divergenceLeftToDriver = false;
    if (ended != kTangentDiverged) return ended;
    const std::string line = vh::Format(
        " Diverged: step %d is solved again with the elastic stiffness in every iteration, as are the steps "
        "after it.",
        job.run.currentStep);
    job.channel.PanelLine(line);
    if (work.convergence.file.Append(job.channel, {line}) < 0) return 0;
    RestoreStepRetryStart(job, work.vectors, start);
    soil.elasticStiffness = true;
    work.convergence.solvingStepAgain = true;
    const int again = IterateStep(job, work, limit, converged, false);
    work.convergence.solvingStepAgain = false;
    return again;
}

}  // namespace

int CheckIterationConvergence(const StressJob& job, StressRunWork& work, int iteration, bool repeated,
                              std::vector<double>& memberForces, StressIterationNorms& norms,
                              StressConvergence& decision) {
    StressStepVectors& v = work.vectors;
    norms.enteringUnbalanced = iteration == 1 ? 0.0f : static_cast<float>(v.unbalancedLoadNorm);
    // The members' and the slip elements' forces of the step: the interfaces carry load as the soil does.
    GatherMemberStepForces(job, work.layout, memberForces);
    if (job.run.counts.slip > 0) AddSlipElementForces(job, work.layout, v.stepDisplacement, memberForces);
    if (!ComputeUnbalancedLoads(job, work.layout, v, memberForces)) return 0;
    norms.unbalanced = static_cast<float>(v.unbalancedLoadNorm);
    norms.appliedLoad = static_cast<float>(v.appliedLoadNorm);
    norms.internalForce = static_cast<float>(v.internalForceNorm);
    return CheckStressConvergence(job, work.convergence, iteration, norms, repeated, decision);
}

float StoredStressNorm(double sum) {
    if (sum >= 1e76) return std::numeric_limits<float>::max();
    if (sum < 1e-76) return std::numeric_limits<float>::min();
    return static_cast<float>(std::sqrt(sum));
}

void AddIterationIncrement(const StressJob& job, StressStepVectors& v, float& total, float& increment) {
    const StressRunState& run = job.run;
    for (std::size_t q = 0; q < v.rightHandSide.size(); ++q) {
        if (run.equationCodes[q] == vh::linalg::NODE_UNUSED) {
            v.rightHandSide[q] = 0;
            v.stepDisplacement[q] = 0;
        } else {
            v.stepDisplacement[q] += v.rightHandSide[q];
        }
    }
    double a = 0, b = 0;
    for (const vh::fe::NodeDofRecord& dofs : run.numbering.nodes) {
        for (int field : {vh::fe::kFieldX, vh::fe::kFieldY}) {
            const int q = dofs.equation[field];
            if (q < 0) continue;
            a += v.stepDisplacement[static_cast<std::size_t>(q)] *
                 v.stepDisplacement[static_cast<std::size_t>(q)];
            b += v.rightHandSide[static_cast<std::size_t>(q)] * v.rightHandSide[static_cast<std::size_t>(q)];
        }
    }
    total = StoredStressNorm(a);
    increment = StoredStressNorm(b);
}

bool IsAnyLoadApplied(const StressJob& job, const std::vector<double>& rightHandSide) {
    for (double value : rightHandSide) {
        if (value != 0) return true;
    }
    const StressRunState& run = job.run;
    for (std::size_t n = 0; n < job.problem.nodes.size(); ++n) {
        const StressSolverNode& node = job.problem.nodes[n];
        const struct {
            std::uint8_t type, function;
            float value;
            int field;
        } directions[2] = {{node.xType, node.xFunction, node.xValue, vh::fe::kFieldX},
                           {node.yType, node.yFunction, node.yValue, vh::fe::kFieldY}};
        for (const auto& d : directions) {
            const int q = run.numbering.nodes[n].equation[d.field];
            if (q >= 0 && run.equationCodes[static_cast<std::size_t>(q)] == 1 &&
                d.type == kDisplacementCondition && (d.value != 0 || d.function > 0))
                return true;
        }
    }
    return false;
}

int WriteStressStepResults(const StressJob& job, StressRunWork& work, StressFileOrder order) {
    if (!job.Active() ||
        !ComputeNodalReactions(job, work.layout, work.vectors.supportedLoads, work.reactions))
        return 0;
    return WriteStressStepFiles(job, {work.layout, work.reactions}, order);
}

int RunLoadDeformationAnalysis(const StressJob& job, StressRunWork& work) {
    const StressProblem& p = job.problem;
    StressRunState& run = job.run;
    if (!work.system.LayOut(job, work.layout)) return 0;
    work.vectors.Allocate(run.equationCount, p.NodeCount());
    work.reactions.assign(static_cast<std::size_t>(run.equationCount), 0.0f);
    if (!job.Active() || !SumEarlierSupportedLoads(job, work.vectors)) return 0;
    if (run.startStep == 1 && work.initialFiles.state.empty()) {
        InitializeModelState(job, work.layout);
        InitializeHyperbolicModuli(job, work.layout);
        if (!InitCriticalStateModels(job, work.layout)) return 0;
        static constexpr StressResultKind kStateOnly[] = {StressResultKind::ElementState};
        if (!WriteStressInitialFiles(job, {work.layout, work.reactions}, work.initialFiles, kStateOnly))
            return 0;
    }
    if (!job.Active()) return 0;
    switch (work.initialFiles.porePressureSource) {
        case StressInitialPorePressure::File:
            job.channel.ProgressNotice(kMsgInitialPwpFromFile);
            break;
        case StressInitialPorePressure::Heads:
            job.channel.ProgressNotice(kMsgInitialPwpFromHeads);
            break;
        case StressInitialPorePressure::WaterTable:
            job.channel.ProgressNotice(kMsgInitialPwpFromWaterTable);
            break;
        case StressInitialPorePressure::None:
            break;
    }
    const int steps = static_cast<int>(p.timeSteps.size());
    for (int step = run.startStep; step <= steps; ++step) {
        run.currentStep = step;
        job.channel.currentStep.store(step);
        const bool save = p.timeSteps[static_cast<std::size_t>(step - 1)].saveFlag == 1;
        job.channel.stepWillBeSaved.store(save ? 1 : 0);
        if (p.adjustFill) SaveStepStartState(job, work.stepStart);
        if (!job.Active()) return 0;
        job.channel.EnableHaltButton();
        job.channel.haltRequested.store(0);
        StressStepVectors& v = work.vectors;
        v.appliedLoadNorm = v.unbalancedLoadNorm = v.internalForceNorm = 0;
        UpdateElementActivity(job, step);
        if ((run.counts.added > 0 || run.counts.removed > 0) && !CountElementsByModel(job)) return 0;
        const StressActivityCounts& c = run.counts;
        const int limit = c.linearElastic + c.slip == c.activeSolid ? 1 : std::max(p.maxIterations, 1);
        if (!BuildStepLoadVector(job, work.layout, v)) return 0;
        AddCarriedLoads(job, v);
        v.rightHandSide = v.stepLoadVector;
        SaveStepStartStresses(job);
        std::fill(v.stepDisplacement.begin(), v.stepDisplacement.end(), 0.0);
        bool converged = false;
        if (!SolveStep(job, work, limit, converged) || !job.Active()) return 0;
        // The elastic matrices close a step's balance slowly and its iterations may run out before: what the
        // step left unbalanced is carried into the next, so that the loads of the steps together are
        // balanced, and a run of such steps does not drift.
        if (work.soilModels.elasticStiffness) v.carriedLoads = v.rightHandSide;
        // The members' moments of every step, saved or not, so that a file shows the total.
        if (!p.beams.empty()) AddStructuralMoments(job, work.layout, v.stepDisplacement);
        if (c.slip > 0) AccumulateSlipElementForces(job, work.layout, v.stepDisplacement);
        for (std::size_t q = 0; q < run.totalDisplacement.size(); ++q) {
            run.totalDisplacement[q] += static_cast<float>(v.stepDisplacement[q]);
            if (c.inactive + c.removed > 0 && run.equationCodes[q] == vh::linalg::NODE_UNUSED)
                run.totalDisplacement[q] = 0;
        }
        if (save && !WriteStressStepResults(job, work, StressFileOrder::Steps)) return 0;
        if (job.channel.haltRequested.load() == kHaltOnce) job.channel.haltRequested.store(0);
    }
    return 1;
}

int RunStressAnalysis(const StressJob& job, StressRunWork& work) {
    switch (job.problem.analysisType) {
        case kLoadDeformationCode:
            return RunLoadDeformationAnalysis(job, work);
        case kInsituCode:
            return RunInSituAnalysis(job, work);
        default:
            break;
    }
    job.Message(kMsgInvalidProblemType);
    return 0;
}

}  // namespace vh::stress
