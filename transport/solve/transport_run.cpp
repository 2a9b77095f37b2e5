/*
 * Prepares a transport run and marches it through its time steps; the job carries the problem, the
 * run state and the message channel from one function to the next. Functions are fitted and node
 * codes set first, then the tables are sized, and only then can the time loop run. Each step
 * renews the seepage results when its time has passed them, then repeats assembly, solution and a
 * check on the norm of the concentrations. That check also feeds the graph and the convergence
 * file. A return of 0, or a negative change from the check, ends the run.
 */
#include "transport/solve/transport_run.h"

#include <cmath>
#include <memory>
#include <new>

#include "fe/gauss_point_offsets.h"
#include "framework/core/spline_messages.h"
#include "linalg/skyline.h"
#include "platform/base/format.h"
#include "solvecore/convergence_file.h"
#include "solvecore/function_fit.h"
#include "transport/solve/transport_assembly.h"
#include "transport/solve/transport_boundary_values.h"
#include "transport/solve/transport_flux_sections.h"
#include "transport/solve/transport_mass_balance.h"
#include "transport/solve/transport_messages.h"

using vh::linalg::NODE_FREE;
using vh::linalg::NODE_PRESCRIBED;
using vh::linalg::NODE_UNUSED;

namespace vh::transport {

namespace {

// The third entry alone has its own text, for lack of memory; the other three failures are all
// told as an invalid function.
constexpr vh::framework::SplineMessageIds kSolverSplineMessages = {kMsgFunctionInvalid, kMsgFunctionInvalid,
                                                                   kMsgNoMemory, kMsgFunctionInvalid};

// The transport convergence file: ".cnc" beside the data file.
constexpr vh::solvecore::ConvergenceFileLayout kTransportConvergenceFile{
    ".cnc", 54, kMsgCannotOpenConvergenceFile, kMsgCannotCloseConvergenceFile, kMsgCannotWriteToBuffer};

// Tells each failure the spline fit recorded, then names the function. The index counts within the
// function's own table and is shown from 1, so index 2 reads "Function #3" whether it is a
// diffusion, adsorption or boundary function. A function without points passes as fitted.
bool Fit(const TransportJob& job, std::vector<vh::numerics::FunctionPoint>& points, float weight,
         float exponent, std::size_t index) {
    if (points.empty()) return true;
    vh::numerics::SplineFailures failures;
    const bool fitted = vh::solvecore::FitFunctionSlopes(points, weight, exponent, failures);
    for (int k = 0; k < failures.Count(); ++k)
        job.Message(vh::framework::SplineMessageId(failures[k], kSolverSplineMessages));
    if (!fitted) job.Message(kMsgFunctionInvalid, vh::Format("\nFunction #%d", static_cast<int>(index + 1)));
    return fitted;
}

// Cuts the extension only when the last dot stands after the last slash: "/a/run.dat" gives
// "/a/run", while "/a.b/run" stays whole because its dot belongs to a folder.
std::string BasePath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                   : path;
}

}  // namespace

int FitTransportFunctionsAndSetNodeCodes(const TransportJob& job) {
    TransportProblem& p = job.problem;
    try {
        for (std::size_t i = 0; i < p.diffusionFunctions.size(); ++i) {
            SolverFunction& f = p.diffusionFunctions[i];
            // The logarithm replaces the value in place, so a second call on the same problem
            // would take it twice. The floor keeps a zero or negative coefficient finite: 1e-5
            // becomes -5 and 0 becomes -30.
            for (SolverFunctionPoint& point : f.points) point.y = std::log10(std::max(point.y, 1e-30f));
            if (!Fit(job, f.points, f.fitWeight, f.curveExponent, i)) return 0;
        }
        for (std::size_t i = 0; i < p.adsorptionFunctions.size(); ++i) {
            SolverFunction& f = p.adsorptionFunctions[i];
            if (!Fit(job, f.points, f.fitWeight, f.curveExponent, i)) return 0;
        }
        for (std::size_t i = 0; i < p.boundaryFunctions.size(); ++i) {
            BoundaryFunction& f = p.boundaryFunctions[i];
            if (!Fit(job, f.points, f.fitWeight, f.curveExponent, i)) return 0;
        }
        std::vector<int32_t>& codes = job.run.nodeCodes;
        codes.assign(p.nodes.size(), NODE_UNUSED);
        for (const SolverElement& element : p.elements) {
            if (!p.Active(element)) continue;
            for (int node : element.nodes) {
                // Node numbers run from 1 and 0 marks an absent node, so node 7 has its code at
                // index 6.
                if (node > 0) codes[static_cast<std::size_t>(node - 1)] = NODE_FREE;
            }
        }
        // This pass must follow the one over the elements, which would otherwise set prescribed
        // nodes back to free. A concentration boundary on a node outside the active elements
        // leaves it unused.
        for (std::size_t i = 0; i < p.nodes.size(); ++i) {
            if (p.nodes[i].boundaryKind == kConcentrationBoundary && codes[i] != NODE_UNUSED)
                codes[i] = NODE_PRESCRIBED;
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
    return 1;
}

// Returns 0 only when the line cannot be appended. A run that has created no convergence file, as
// when the problem has no data-file path, still tells the panel and the channel and goes on.
int ReportStepNotConverged(const TransportJob& job) {
    TransportRunState& run = job.run;
    const std::string line =
        vh::Format(" Not converged: step %d used its %d iterations without reaching the tolerance.",
                   run.currentStep, run.iteration);
    job.channel.PanelLine(line);
    job.channel.unconvergedSteps.fetch_add(1);
    job.channel.StepNotConverged(run.currentStep, run.iteration);
    if (run.convergence && run.convergence->Created() && run.convergence->Append(job.channel, {line}) < 0)
        return 0;
    return 1;
}

// Inactive elements are passed over, so an adsorbing material assigned only to them does not make
// the run iterate.
bool HasAdsorbingMaterial(const TransportProblem& p) {
    for (const SolverElement& element : p.elements) {
        if (!p.Active(element)) continue;
        const TransportMaterial& material = p.MaterialOf(element);
        if (material.dryDensity > 1e-20f && material.adsorptionFunction > 0) return true;
    }
    return false;
}

int PrepareTransportRun(const TransportJob& job) {
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    try {
        // A failure here is thrown as lack of memory so that it shares the message and return of
        // the real allocation failures below.
        if (!vh::fe::ComputeGaussPointOffsets(p.elements, run.gaussOffsets, run.gaussPointTotal))
            throw std::bad_alloc();
        const std::size_t points = static_cast<std::size_t>(run.gaussPointTotal);
        const std::size_t n = p.nodes.size();
        // Two velocity components are held per integration point, against one water content and
        // one pressure: 400 points take 800 velocities. These tables are needed by particle
        // tracking too, so they are sized ahead of the test on the analysis kind.
        run.velocity.resize(2 * points, 0.0f);
        run.waterContent.resize(points, 0.0f);
        run.pressure.resize(points, 0.0f);
        p.concentrations.resize(n);
        // Particles are carried by the flow alone: no equations, whose ordering is most of a large mesh's
        // start.
        if (p.analysisKind != kParticleTracking) {
            run.coefficients.assign(kPointCoefficients * points, 0.0f);
            run.masses.assign(kPointMasses * points, 0.0f);
            run.exitKind.assign(p.elements.size(), 0);
            run.rightHandSide.assign(n, 0.0);
            run.previous.assign(n, 0.0);
            run.previousLevelLoads.assign(n, 0.0);
            run.massFlux.assign(n, 0.0);
            // The layout reads the node lists where they lie, stepping from element to element by
            // the size of the element record. An empty mesh passes a null pointer, since there is
            // no first element to point at.
            if (!run.system->LayOut(p.elements.empty() ? nullptr : &p.elements[0].nodes[0],
                                    sizeof(SolverElement), p.ElementCount(), static_cast<int>(n)))
                throw std::bad_alloc();
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
    // Both time levels of the boundary value start equal, so the first step sees no change before
    // the boundary update.
    for (TransportNode& node : p.nodes) node.boundaryValue = node.previousBoundaryValue = node.storedValue;
    if (!FindEdgeMidsideNodes(job) || !LocateTransportFluxCrossings(job)) return 0;
    if (p.view == kPlanView && !ComputePlanViewNodeAreas(job)) return 0;
    run.iterative = HasAdsorbingMaterial(p);
    // The time loop raises the step before using it, so this is the step before the start: start
    // step 5 gives 4, and start steps 1 and 0 both give 0.
    run.currentStep = std::max(run.startStep - 1, 0);
    return 1;
}

// The norm runs over all nodes, prescribed ones included, and is stored for the next iteration
// before anything can fail. At iteration 1 the stored norm belongs to an earlier solution, so a
// fixed large change is returned instead of a comparison. A percent change that cannot be formed
// ends the run with a message.
float CheckTransportConvergence(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    const float norm = vh::solvecore::ConvergenceVectorNorm(
        p.NodeCount(), [&](int i) { return p.concentrations[static_cast<std::size_t>(i)].current; },
        [](int) { return true; });
    const float previous = run.previousNorm;
    run.previousNorm = norm;
    float change = vh::solvecore::kFirstIterationChange;
    if (run.iteration > 1 && !vh::solvecore::NormPercentChange(previous, norm, change)) {
        job.Message(kMsgZeroNorm);
        return -1.0f;
    }
    vh::solvecore::IterationRows rows;
    if (run.iteration <= 1) {
        rows = {
            vh::Format("%5d\t%d\t%11.4E", run.currentStep, run.iteration, norm),
            vh::Format(" StepNum: %5d ItNum: %5d Vector Norm: %12.4E", run.currentStep, run.iteration, norm)};
    } else {
        rows = {vh::Format("%5d\t%d\t%11.4E\t%11.4E", run.currentStep, run.iteration, norm, change),
                vh::Format(" StepNum: %5d ItNum: %5d Vector Norm: %12.4E %%Change: %12.4E ", run.currentStep,
                           run.iteration, norm, change)};
    }
    // The graph gets its point even when the problem has no data-file path and the rest is
    // skipped.
    job.channel.GraphPoint(run.currentStep, run.iteration, norm, change);
    if (p.dataFilePath.empty()) return change;
    // The file is made at the first check of the run and kept in the run state, so later steps
    // append to it rather than start it again.
    if (!run.convergence)
        run.convergence = std::make_unique<vh::solvecore::ConvergenceFile>(kTransportConvergenceFile);
    vh::solvecore::ConvergenceFile& file = *run.convergence;
    if (!file.Created() && file.Create(job.channel, file.PathFor(BasePath(p.dataFilePath)),
                                       {p.title, p.comments, p.date, p.time}) < 0)
        return -1.0f;
    job.channel.PanelLine(rows.panel);
    if (file.AppendIteration(job.channel, rows, run.iteration) < 0) return -1.0f;
    if (run.iteration > 1 && file.Append(job.channel, {"   "}) < 0) return -1.0f;
    return change;
}

int RunTransportTransient(const TransportJob& job, SeepageSource& seepage) {
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    const int steps = static_cast<int>(p.timeSteps.size());
    // A flow time below zero makes the first step load seepage results. With saved seepage times
    // 10 and 20, transport time 5 loads the results of time 10, time 8 keeps them, and time 12
    // exceeds 10 and loads those of time 20.
    float flowTime = -1.0f;
    run.currentStep = std::max(run.startStep - 1, 0);
    while (run.currentStep < steps) {
        if (!job.Active()) return 0;
        ++run.currentStep;
        job.channel.currentStep.store(run.currentStep);
        // Halt Iteration tells whether the step it cuts short is written.
        job.channel.stepWillBeSaved.store(job.Step() && job.Step()->saveFlag == 1 ? 1 : 0);
        std::fill(run.coefficients.begin(), run.coefficients.end(), 0.0f);
        std::fill(run.masses.begin(), run.masses.end(), 0.0f);
        const float t = job.StepTime();
        if (t > flowTime) {
            if (!seepage.Load(job, t, flowTime) || !job.Active()) return 0;
        }
        if (!ComputePreviousLevelLoads(job) || !UpdateTransportBoundaryConditions(job)) return 0;
        // A halt asked for before or during the start step still holds there; each later step
        // drops a request left over from the step before.
        if (run.currentStep > run.startStep) job.channel.haltRequested.store(0);
        run.iteration = 1;
        run.converged = false;
        for (;;) {
            if (!job.Active() || !AssembleTransportSystem(job) || !job.Active()) return 0;
            if (!SolveTransportSystem(job) || !job.Active()) return 0;
            const float change = CheckTransportConvergence(job);
            if (change < 0) return 0;
            // A halt counts as convergence, so the step is completed with its latest iterate and
            // is not reported as unconverged. It takes effect after a full pass, not in the middle
            // of one.
            run.converged = change < p.tolerancePercent || job.channel.haltRequested.load() != 0;
            // Without adsorption a single pass completes the step, whatever change was returned.
            if (!run.iterative || run.converged) break;
            // The limit counts passes made: with a limit of 25, the 25th solution is the last and
            // the step goes on with it.
            if (run.iteration >= p.maxIterations) {
                if (!ReportStepNotConverged(job)) return 0;
                break;
            }
            ++run.iteration;
            if (run.iteration == 2) job.channel.EnableHaltButton();
        }
        if (run.iterative) job.channel.DisableHaltButton();
        if (!ComputeNodalMassFlux(job)) return 0;
        AccumulateNodalMass(job);
        if (job.results && !job.results->Write(job)) return 0;
        // The copy comes last, so the mass balance and the results writer run while the previous
        // level still holds the concentrations of the step before.
        for (NodeConcentration& c : p.concentrations) c.previous = c.current;
    }
    return 1;
}

}  // namespace vh::transport
