#include "seepage/contour/seepage_graph_builders.h"

#include "contourcore/problem/result_problem.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_step_results.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

constexpr GraphQuantitySource kQuantities[] = {
    {-1, kStepHeadFile},                          // Total Head
    {kWordPressure, kStepHeadFile},               // Pressure
    {kWordPressureHead, kStepHeadFile},           // Pressure Head
    {kWordNodalFlux, kStepHeadFile},              // Boundary Flux
    {kWordXVelocity, kStepVelocityFile},          // X-Velocity
    {kWordYVelocity, kStepVelocityFile},          // Y-Velocity
    {kWordXYVelocity, kStepVelocityFile},         // XY-Velocity
    {kWordXGradient, kStepVelocityFile},          // X-Gradient
    {kWordYGradient, kStepVelocityFile},          // Y-Gradient
    {kWordXYGradient, kStepVelocityFile},         // XY-Gradient
    {kWordXConductivity, kStepMaterialFile},      // X-Conductivity
    {kWordYConductivity, kStepMaterialFile},      // Y-Conductivity
    {kWordWaterContent, kStepMaterialFile},       // Vol. Water Content
    {kWordWaterContentSlope, kStepMaterialFile},  // Vol. W.C. Fn. Slope
};
static_assert(std::size(kQuantities) == 14);

}  // namespace

std::span<const GraphQuantitySource> SeepageGraphQuantities() {
    return kQuantities;
}

int LoadSeepageGraphStep(int step, int files) {
    StepLoadOutcome outcome;
    if (!LoadSeepageStep(g_resultProblem, step, files, outcome)) {
        // A step outside the chosen ones has no file to name.
        if (outcome.failedFile == 0) return 0;
        return ShowSeepageStepFailure(outcome);
    }
    return 1;
}

}  // namespace vh::seepage
