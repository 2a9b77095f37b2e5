/*
 * Gives the ground its starting stresses from a single linear solve under the loads of step 1.
 * RunInSituAnalysis drives the order: element activity, model check, equation layout, load vector,
 * stiffness, solve, then stresses and result files. The solve leaves the displacements in the
 * right-hand side, and ComputeInSituStresses reads them from there. Pore pressures are laid down
 * before any stress, because the effective-stress split needs the value at the same point. Both
 * are stored per integration point, at the layout's first point of the element plus the local
 * point number.
 */
#include "stress/solve/stress_insitu.h"

#include <cmath>

#include "fe/interpolation.h"
#include "fe/water_table.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_structural_elements.h"

namespace vh::stress {

namespace {

// Material numbers count from 1, so material 1 is materials[0]; the element must carry a valid
// number before this is called.
const StressSolverMaterial& MaterialOf(const StressProblem& p, const StressSolverElement& e) {
    return p.materials[static_cast<std::size_t>(e.material - 1)];
}

// The loops over elements share this test, so the model check before the solve covers just the
// elements that later receive stresses. The state is tested first, so the material of an inactive
// element is not looked up.
bool Counts(const StressProblem& p, const StressSolverElement& e) {
    return e.state > kInactiveElement && MaterialOf(p, e).model != kNoModel;
}

}  // namespace

int ComputeWaterTablePorePressures(const StressJob& job, const StressEquationLayout& layout) {
    const StressProblem& p = job.problem;
    StressPointArrays& points = job.run.points;
    // The sign given to the limit does not matter: -5 and 5 both allow a suction of 5 units of
    // head.
    const double suction = std::fabs(p.maxNegativeHead);
    for (int e = 0; e < p.ElementCount(); ++e) {
        const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!Counts(p, element)) continue;
        vh::fe::DoubleIntegrationPoint rule[9];
        vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
        for (int g = 0; g < element.integrationOrder; ++g) {
            double n[8];
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            double x = 0, y = 0;
            for (int slot = 0; slot < 8; ++slot) {
                // A slot of zero or less has no node, as in an element without all eight nodes,
                // and must not be used as an index.
                if (element.nodes[slot] <= 0) continue;
                const StressSolverNode& node = p.nodes[static_cast<std::size_t>(element.nodes[slot] - 1)];
                x += n[slot] * node.x;
                y += n[slot] * node.y;
            }
            float yw = 0;
            if (!vh::fe::WaterTableElevationAt(p.waterTable, static_cast<float>(x), yw)) {
                job.Message(kMsgCannotLocateWaterTable);
                return 0;
            }
            // With yw = 10 and a limit of 2, y = 4 gives a head of 6, y = 11 gives -1, and y = 13
            // is above the limit and is held at -2.
            const double head = y < yw + suction ? yw - y : -suction;
            const std::size_t at =
                static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)] + g);
            points.porePressure[at] = points.savedPorePressure[at] =
                static_cast<float>(head * p.unitWeightWater);
        }
    }
    return 1;
}

int ComputeInSituStresses(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& displacement) {
    const StressProblem& p = job.problem;
    StressPointArrays& points = job.run.points;
    const bool waterTable = !p.waterTable.empty();
    if (waterTable && !ComputeWaterTablePorePressures(job, layout)) return 0;
    // With a water unit weight of practically zero the split is left out and ko acts on the total
    // stress.
    const bool effective = waterTable && p.unitWeightWater >= 1e-19f;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!Counts(p, element)) continue;
        // Asked once per element, so a stopped run leaves here with the later elements not yet
        // written.
        if (!job.Active()) return 0;
        const StressSolverMaterial& m = MaterialOf(p, element);
        if (m.model != kLinearElastic) {
            job.Message(kMsgInSituNotLinearElastic);
            return 0;
        }
        CurrentMaterialParameters parameters;
        double d[16];
        if (!LoadMaterialParameters(p, element.material, parameters) || !FormElasticMatrix(parameters, d))
            return 0;
        double u[16];
        GatherElementDisplacements(p, layout, e, displacement, u);
        float coordinates[16];
        const vh::fe::VectorElement vector = StressVectorElement(p, e, coordinates);
        const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
        for (int g = 0; g < element.integrationOrder; ++g) {
            vh::fe::StrainPoint at;
            if (vh::fe::ComputeStrainPoint(vector, g, at) != vh::fe::IntegrationResult::kDone) {
                ReportBadElementArea(job, e);
                return 0;
            }
            double strain[4] = {};
            // b is stored as 4 rows of 16, one row per strain component, matching the 16 gathered
            // displacements.
            for (int i = 0; i < 4; ++i) {
                for (int j = 0; j < 16; ++j) strain[i] += at.b[16 * i + j] * u[j];
            }
            double sy = 0;
            // Entries 4 to 7 are the second row of D, the one for sy. The other rows are not
            // needed, since ko replaces the elastic horizontal stress.
            for (int j = 0; j < 4; ++j) sy += d[4 + j] * strain[j];
            const std::size_t point = static_cast<std::size_t>(first + g);
            const double pore = points.porePressure[point];
            // With sy = 100, pore pressure 40 and ko = 0.5, the effective 60 becomes 30 and the
            // total sx is 70; without the split it would be 50.
            const double sx = effective ? (sy - pore) * m.ko + pore : sy * m.ko;
            // Each point owns four consecutive floats, in the order sx, sy, sz and shear.
            float* stress = &points.stress[4 * point];
            stress[0] = stress[2] = static_cast<float>(sx);
            stress[1] = static_cast<float>(sy);
            stress[3] = 0.0f;
        }
    }
    return 1;
}

int RunInSituAnalysis(const StressJob& job, StressRunWork& work) {
    const StressProblem& p = job.problem;
    StressRunState& run = job.run;
    run.currentStep = 1;
    job.channel.currentStep.store(1);
    UpdateElementActivity(job, 1);
    if (!CountElementsByModel(job)) return 0;
    // Every active element is checked before anything is solved: the stresses are the elastic ones.
    for (const StressSolverElement& element : p.elements) {
        if (Counts(p, element) && MaterialOf(p, element).model != kLinearElastic) {
            job.Message(kMsgInSituNotLinearElastic);
            return 0;
        }
    }
    if (!work.system.LayOut(job, work.layout) || !job.Active()) return 0;
    work.vectors.Allocate(run.equationCount, p.NodeCount());
    StressStepVectors& v = work.vectors;
    if (!BuildStepLoadVector(job, work.layout, v)) return 0;
    // Copied so that the step's load vector outlives the solve, which overwrites the right-hand
    // side with displacements.
    v.rightHandSide = v.stepLoadVector;
    if (!AssembleGlobalStiffness(job, work.system, v, 1, nullptr) ||
        (!p.beams.empty() && !AssembleStructuralElements(job, work.system)) || !job.Active())
        return 0;
    if (!IsAnyLoadApplied(job, v.rightHandSide)) {
        job.Message(kMsgNoLoadApplied);
        return 0;
    }
    if (!work.system.Solve(job, v.rightHandSide) || !job.Active()) return 0;
    // From here on the right-hand side holds displacements per equation, no longer loads.
    if (!ComputeInSituStresses(job, work.layout, v.rightHandSide)) return 0;
    // The gravity solution is no displacement of the ground: the totals stay as the run began.
    std::fill(v.stepDisplacement.begin(), v.stepDisplacement.end(), 0.0);
    return WriteStressStepResults(job, work, StressFileOrder::InSitu);
}

}  // namespace vh::stress
