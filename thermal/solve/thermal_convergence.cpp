/*
 * Decides after each solution whether the iterations may end, and grows the set of integration
 * points that take part in the phase change. CheckThermalConvergence compares the temperature norm
 * with the one left in the run state by the iteration before. UpdatePhaseChangeRegion flags points
 * that crossed the phase-change temperature; a pass that finds none to admit sets the stage to
 * kRegionEstablished. In that stage the norm alone no longer suffices: the latent heat must settle
 * too, and then the stage moves on to kFinalIteration.
 */
#include "thermal/solve/thermal_convergence.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fe/interpolation.h"
#include "linalg/skyline.h"
#include "platform/base/format.h"
#include "thermal/solve/thermal_element_matrices.h"
#include "thermal/solve/thermal_messages.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace vh::thermal {

namespace {

constexpr int kMsgNormIsZero = 1136;
constexpr std::string_view kRegionEstablishedLine = "Phase change region established.";

// Element index from 0 and point index within that element; gaussOffsets of the element plus the
// point gives the place in the run's per-point arrays.
struct Candidate {
    float temperature;
    int element;
    int point;
};

// The first `count` entries put in order by a partial selection sort; equal temperatures keep their order.
template <class Before>
void SelectFirst(std::vector<Candidate>& list, std::size_t count, Before before) {
    for (std::size_t i = 0; i < count; ++i) {
        // After pass i, entry i is the best of those from i onward. Entries past `count` stay
        // unranked: {1, 3, 2} with a count of 1, highest first, becomes {3, 1, 2}.
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (before(list[j].temperature, list[i].temperature)) std::swap(list[i], list[j]);
        }
    }
}

// Whether the heat the last solution balanced is the heat its temperatures charge, to the tolerance: at
// every point the change of the charged heat from the temperatures the system was assembled with to the
// new ones against what the capacity solved with expected. The vector norm hardly sees the front, whose
// temperatures lie near the phase-change temperature (often 0), so without this a step of an established
// region would end with latent heat charged for temperatures it no longer has.
bool LatentHeatSettled(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    const ThermalRunState& run = job.run;
    double defect = 0, total = 0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!p.Active(element)) continue;
        IntegrationPoint table[kMaxIntegrationPoints];
        GetIntegrationPoints(table, element.integrationOrder);
        for (int g = 0; g < element.integrationOrder; ++g) {
            float n[8];
            ComputeShapeFunctions(n, table[g].s, table[g].t, element.nodes);
            float now = 0, tp = 0;
            PointTemperatures(job, e, n, now, tp);
            const float assembled = job.PointValue(e, kPointTemperature, g);
            // Heat charged between the step's previous temperature tp and t, as capacity times the
            // change. Comparing heats matters because the capacity itself depends on t.
            auto heat = [&](float t) {
                return static_cast<double>(HeatCapacityAt(job, e, t, tp, true).capacity) *
                       (static_cast<double>(t) - tp);
            };
            const double solving = SolvingCapacity(
                job, e, tp,
                run.maxSlope[static_cast<std::size_t>(run.gaussOffsets[static_cast<std::size_t>(e)] + g)]);
            // Absolute values keep a surplus at one point from hiding a deficit at another. If the
            // heat goes from 40 to 50 while a solving capacity of 4 expected 4 * 2 = 8, this point
            // adds |10 - 8| = 2.
            defect +=
                std::fabs(heat(now) - heat(assembled) - solving * (static_cast<double>(now) - assembled));
            total += std::fabs(heat(now));
        }
    }
    // The tolerance is a percentage: at 1 percent a total of 500 allows a defect of 5. The test is
    // <= so that a state with no heat change at all, 0 against 0, counts as settled.
    return defect <= p.tolerancePercent / 100.0 * total;
}

}  // namespace

// The iteration is recorded in the graph and the convergence file before the verdict is formed, so
// iterations that fail the test appear there too.
int CheckThermalConvergence(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    const int step = run.currentStep;
    const int iteration = run.iteration;
    // Creates the file on the first iteration of step 0 or of the start step; later iterations and
    // steps append to it.
    if (iteration == 1 && (step == 0 || step == run.startStep)) {
        const std::string path = run.convergenceFile.PathFor(p.basePath);
        // A steady state that fails leaves the earlier run's results, and their convergence file with them.
        if (!job.Transient()) run.earlierConvergenceFile.Keep(path);
        if (run.convergenceFile.Create(job.channel, path, {p.title, p.comments, p.date, p.time}) < 0)
            return -1;
    }
    // Unused nodes are left out of the norm, as their temperatures are not part of the solution
    // being judged.
    const float norm = vh::solvecore::ConvergenceVectorNorm(
        p.NodeCount(),
        [&](int i) { return static_cast<long double>(p.temperatures[static_cast<std::size_t>(i)].current); },
        [&](int i) { return run.nodeCodes[static_cast<std::size_t>(i)] != NODE_UNUSED; });
    const float previousNorm = run.previousNorm;
    // Stored before the change is tested, so the next iteration compares with this solution.
    // Iteration 1 reads no earlier norm and reports the fixed kFirstIterationChange.
    run.previousNorm = norm;
    float percentChange = vh::solvecore::kFirstIterationChange;
    if (iteration > 1 && !vh::solvecore::NormPercentChange(previousNorm, norm, percentChange)) {
        job.Message(kMsgNormIsZero);
        return -1;
    }
    // The graph's points of the step: without room for them the run cannot go on as if the iteration had
    // merely not converged.
    try {
        // Sized to the iteration number, so earlier points of the step survive and a new step,
        // back at iteration 1, shrinks the graph to one entry.
        run.graphIterations.resize(static_cast<std::size_t>(iteration));
        run.graphNorms.resize(static_cast<std::size_t>(iteration));
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return -1;
    }
    run.graphIterations[static_cast<std::size_t>(iteration - 1)] = iteration;
    run.graphNorms[static_cast<std::size_t>(iteration - 1)] = norm;
    job.channel.GraphPoint(step, iteration, norm, percentChange);
    const vh::solvecore::IterationRows rows =
        vh::solvecore::FormatIterationRows(step, iteration, norm, percentChange);
    job.channel.PanelLine(rows.panel);
    if (run.convergenceFile.AppendIteration(job.channel, rows, iteration) < 0) return -1;
    // The heat check loops over the integration points of the active elements, so it comes last
    // and runs only when the norm has passed and the region is established.
    const bool converged = percentChange < p.tolerancePercent &&
                           (run.phaseStage != kRegionEstablished || LatentHeatSettled(job));
    // In other stages a converged iteration leaves the stage alone, so that
    // UpdatePhaseChangeRegion can still admit points.
    if (converged && run.phaseStage == kRegionEstablished) run.phaseStage = kFinalIteration;
    return converged ? 1 : 0;
}

int UpdatePhaseChangeRegion(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    const float tf = p.phaseChangeTemperature;
    std::vector<Candidate> thawing, freezing;
    try {
        for (int e = 0; e < p.ElementCount(); ++e) {
            if (!job.Active()) return 0;
            const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
            if (!p.Active(element)) continue;
            IntegrationPoint table[kMaxIntegrationPoints];
            GetIntegrationPoints(table, element.integrationOrder);
            for (int g = 0; g < element.integrationOrder; ++g) {
                // A flagged point is not considered again, so repeated passes within a step run
                // out of candidates.
                if (run.phaseFlags[static_cast<std::size_t>(run.gaussOffsets[static_cast<std::size_t>(e)] +
                                                            g)] != kNoPhaseChange)
                    continue;
                float n[8];
                ComputeShapeFunctions(n, table[g].s, table[g].t, element.nodes);
                float tc = 0, tp = 0;
                PointTemperatures(job, e, n, tc, tp);
                // Both comparisons are strict: with tf = 0, going from -1 to 0.5 is a thaw, but a
                // point that starts or ends exactly at 0 has not crossed.
                if (tc > tf && tp < tf) thawing.push_back({tc, e, g});
                if (tc < tf && tp > tf) freezing.push_back({tc, e, g});
            }
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const std::size_t limit = static_cast<std::size_t>(std::max(p.phaseRegionLimit, 0));
    const std::size_t nT = std::min(thawing.size(), limit), nF = std::min(freezing.size(), limit);
    // With thawing points at 0.2, 1.5 and 0.9 and a limit of 2, those at 1.5 and 0.9 are admitted.
    // The one at 0.2 waits for a later pass and is taken only if it still lies across tf after the
    // next solution.
    SelectFirst(thawing, nT, [](float a, float b) { return a > b; });
    SelectFirst(freezing, nF, [](float a, float b) { return a < b; });
    auto admit = [&](const std::vector<Candidate>& list, std::size_t count, uint8_t flag) {
        for (std::size_t i = 0; i < count; ++i)
            run.phaseFlags[static_cast<std::size_t>(
                run.gaussOffsets[static_cast<std::size_t>(list[i].element)] + list[i].point)] = flag;
    };
    admit(thawing, nT, kThawing);
    admit(freezing, nF, kFreezing);
    // Both directions must be empty: a single admitted point changes the heat balance, so the step
    // has to be solved again.
    if (nT == 0 && nF == 0) {
        run.phaseStage = kRegionEstablished;
        // The flag keeps the line from being repeated in the panel and the file while it stays
        // set.
        if (run.phaseMessageShown == 0) {
            run.phaseMessageShown = 1;
            job.channel.PanelLine(kRegionEstablishedLine);
            if (run.convergenceFile.Append(job.channel, {kRegionEstablishedLine}) < 0) return 0;
        }
    }
    return 1;
}

void ReportStepNotConverged(const ThermalJob& job, int step, int iterations) {
    job.channel.PanelLine(vh::Format(
        " Not converged: step %d used its %d iterations without reaching the tolerance.", step, iterations));
    // Kept apart from the panel text so that the channel holds a running count of such steps.
    // Nothing here ends the run.
    job.channel.unconvergedSteps.fetch_add(1);
    job.channel.StepNotConverged(step, iterations);
}

}  // namespace vh::thermal
