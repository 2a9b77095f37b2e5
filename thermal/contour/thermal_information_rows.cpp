#include "thermal/contour/thermal_information_rows.h"

#include "contourcore/results/field_information_rows.h"
#include "thermal/contour/thermal_step_results.h"

using vh::contourcore::FieldNodeInformationRows;
using vh::contourcore::FieldPointInformationRows;
using vh::contourcore::GaussPointBlock;
using vh::contourcore::InformationLine;
using vh::contourcore::ResultProblem;

namespace vh::thermal {

namespace {

constexpr int kStrTemperature = 380;  // the graph quantities' names, 380 to 391

// A result word of the node and the caption it is listed under.
constexpr InformationLine kNodeLines[] = {
    {381, kWordNodalHeatFlux}, {382, kWordXUnitFlux},    {383, kWordYUnitFlux},
    {384, kWordXYUnitFlux},    {385, kWordXGradient},    {386, kWordYGradient},
    {387, kWordXYGradient},    {388, kWordConductivity}, {389, kWordUnfrozenWaterContent},
    {390, kWordUnfrozenSlope}, {391, kWordHeatCapacity},
};

// An integration-point quantity of the block and its caption: the temperature, the heat flow, then the
// material state, as the node lines run.
constexpr InformationLine kPointLines[] = {
    {492, kGaussTemperature},   {493, kGaussXUnitFlux},    {494, kGaussYUnitFlux},
    {495, kGaussXYUnitFlux},    {496, kGaussXGradient},    {497, kGaussYGradient},
    {498, kGaussXYGradient},    {499, kGaussConductivity}, {500, kGaussUnfrozenWaterContent},
    {501, kGaussUnfrozenSlope}, {502, kGaussHeatCapacity},
};

}  // namespace

std::vector<std::string> ThermalNodeInformationRows(const ResultProblem& problem, int node) {
    return FieldNodeInformationRows(problem, node, kStrTemperature, kNodeLines);
}

std::vector<std::string> ThermalElementInformationRows(const GaussPointBlock& block, int element, int point) {
    return FieldPointInformationRows(block, element, point, kPointLines);
}

}  // namespace vh::thermal
