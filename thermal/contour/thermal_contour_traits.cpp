#include "thermal/contour/thermal_contour_traits.h"

#include <iterator>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/step_load_messages.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "thermal/contour/thermal_information_rows.h"
#include "thermal/contour/thermal_step_results.h"
#include "thermal/contour/thermal_time_steps.h"
#include "thermal/files/thermal_units.h"

using namespace vh::contourcore;

namespace vh::thermal {

namespace {

// Temperature ... Vol. Heat Capacity (strings 380-391): where each value is and the files that carry it.
constexpr GraphQuantitySource kGraphQuantities[] = {
    {-1, kStepTemperatureFile},                      // Temperature
    {kWordNodalHeatFlux, kStepTemperatureFile},      // Boundary Flux
    {kWordXUnitFlux, kStepGradientFile},             // X-Unit Flux
    {kWordYUnitFlux, kStepGradientFile},             // Y-Unit Flux
    {kWordXYUnitFlux, kStepGradientFile},            // XY-Unit Flux
    {kWordXGradient, kStepGradientFile},             // X-Gradient
    {kWordYGradient, kStepGradientFile},             // Y-Gradient
    {kWordXYGradient, kStepGradientFile},            // XY-Gradient
    {kWordConductivity, kStepMaterialFile},          // Thermal Conductivity
    {kWordUnfrozenWaterContent, kStepMaterialFile},  // Unfrozen W.C.
    {kWordUnfrozenSlope, kStepMaterialFile},         // Slope of Unf. W.C. Fn.
    {kWordHeatCapacity, kStepMaterialFile},          // Vol. Heat Capacity
};
static_assert(std::size(kGraphQuantities) == kThermalGraphQuantityCount);

}  // namespace

const int kThermalViewPreferencesBar[19] = {275, 276, 277, 278, 0,   286, 279, 280, 290, 289,
                                            284, 291, 288, 281, 282, 283, 292, 0,   131};

int ThermalContourTraits::EngineeringUnitsOfProblem(const vh::contourcore::ResultProblem& problem) const {
    // The thermal data file holds no unit weight of water: its ANALYSIS line's third value is the latent
    // heat, which with the freezing point tells the units the problem was defined in.
    return EngineeringUnitsOfPhaseChange(problem.unitWeightOfWater,
                                         loader_.Analysis().phaseChangeTemperature);
}

int ThermalContourTraits::ContourQuantityCount() const {
    return kThermalContourQuantityCount;
}

int ThermalContourTraits::GraphQuantityCount() const {
    return kThermalGraphQuantityCount;
}

ResultProblemLoader* ThermalContourTraits::ProblemLoader() {
    return &loader_;
}

std::string ThermalContourTraits::HelpFolderName() const {
    return "kaldor";
}

int ThermalContourTraits::ComputeContourNodeValues(float& min, float& max) {
    if (FieldOf(g_resultProblem).loadedStep < 0) return 0;
    return ComputeThermalNodeValues(g_resultProblem, g_contours.settings.quantity,
                                    IsResultViewShown(kResultViewInfiniteContours), min, max);
}

bool ThermalContourTraits::IsLogContourQuantity(int index) const {
    return IsThermalLogQuantity(index);
}

std::span<const GraphQuantitySource> ThermalContourTraits::GraphQuantities() const {
    return kGraphQuantities;
}

int ThermalContourTraits::LoadGraphStep(int step, int files) {
    StepLoadOutcome outcome;
    if (!LoadThermalStep(g_resultProblem, step, files, outcome)) {
        // A step outside the chosen ones has no file to name.
        if (outcome.failedFile == 0) return 0;
        return ShowStepLoadFailure(outcome);
    }
    return 1;
}

int ThermalContourTraits::ReadTimeIncrementList(const std::string& dataPath, AnalysisTimeTable& table) {
    ResultProblem read;
    ThermalTimeStepsOutcome outcome;
    if (!ReadThermalTimeSteps(read, dataPath, outcome))
        return ShowTimeIncrementListFailure(dataPath, outcome.cannotOpen, outcome.failedLine);
    // A file without an analysis or time steps reads as a steady state: an empty file, another program's
    // or a damaged one is refused first, by the line it cannot be read at, as an open would refuse it.
    ResultProblem data;
    std::vector<EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failedLine;
    if (!ReadThermalDataForDisplay(data, edges, analysis, dataPath, failedLine))
        return ShowTimeIncrementListFailure(dataPath, false, failedLine);
    table.analysisCode = read.analysisCode;
    table.analysisView = read.analysisView;
    table.unitWeightOfWater = read.unitWeightOfWater;
    table.timeSteps = std::move(FieldOf(read).timeSteps);
    return 1;
}

std::vector<std::string> ThermalContourTraits::NodeInformationRows(int node) {
    return ThermalNodeInformationRows(g_resultProblem, node);
}

int ThermalContourTraits::LoadInformationPointValues(int element) {
    ResultProblem& problem = g_resultProblem;
    // A problem opened since the block was read has forgotten its bounds: what the block holds is not its.
    if (FieldOf(problem).gaussBlockFirst != informationBlock_.First() ||
        FieldOf(problem).gaussBlockLast != informationBlock_.Last())
        informationBlock_.Clear();
    StepLoadOutcome outcome;
    const int read = LoadThermalGaussPointBlock(problem, informationBlock_, element, outcome);
    FieldOf(problem).gaussBlockFirst = informationBlock_.First();
    FieldOf(problem).gaussBlockLast = informationBlock_.Last();
    return read ? 1 : ShowStepLoadFailure(outcome);
}

std::vector<std::string> ThermalContourTraits::ElementInformationRows(int element, int point) {
    return ThermalElementInformationRows(informationBlock_, element, point);
}

}  // namespace vh::thermal
