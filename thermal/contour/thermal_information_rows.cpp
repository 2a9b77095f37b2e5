#include "thermal/contour/thermal_information_rows.h"

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "thermal/contour/thermal_step_results.h"

using vh::contourcore::GaussPointBlock;
using vh::contourcore::ResultProblem;

namespace vh::thermal {

namespace {

constexpr int kStrXCoordinate = 481;
constexpr int kStrYCoordinate = 482;
constexpr int kStrTemperature = 380;  // the graph quantities' names, 380 to 391

// A result word of the node and the caption it is listed under.
struct NodeLine {
    int caption;
    int word;
};
constexpr NodeLine kNodeLines[] = {
    {381, kWordNodalHeatFlux}, {382, kWordXUnitFlux},    {383, kWordYUnitFlux},
    {384, kWordXYUnitFlux},    {385, kWordXGradient},    {386, kWordYGradient},
    {387, kWordXYGradient},    {388, kWordConductivity}, {389, kWordUnfrozenWaterContent},
    {390, kWordUnfrozenSlope}, {391, kWordHeatCapacity},
};

// An integration-point quantity of the block and its caption: the temperature, the heat flow, then the
// material state, as the node lines run.
struct PointLine {
    int caption;
    int quantity;
};
constexpr PointLine kPointLines[] = {
    {492, kGaussTemperature},   {493, kGaussXUnitFlux},    {494, kGaussYUnitFlux},
    {495, kGaussXYUnitFlux},    {496, kGaussXGradient},    {497, kGaussYGradient},
    {498, kGaussXYGradient},    {499, kGaussConductivity}, {500, kGaussUnfrozenWaterContent},
    {501, kGaussUnfrozenSlope}, {502, kGaussHeatCapacity},
};

std::string Row(int caption, float value) {
    return vh::LoadResString(caption) + "\t" + vh::Format("%11.4e", static_cast<double>(value));
}

}  // namespace

std::vector<std::string> ThermalNodeInformationRows(const ResultProblem& problem, int node) {
    std::vector<std::string> rows;
    if (node < 0 || static_cast<std::size_t>(node) >= problem.nodes.size()) return rows;
    const vh::contourcore::ResultNode& n = problem.nodes[node];
    rows.push_back(Row(kStrXCoordinate, n.x));
    rows.push_back(Row(kStrYCoordinate, n.y));
    rows.push_back(Row(kStrTemperature, n.primaryValue));
    // A node the step's results do not reach shows zeros, as a node no element contributes to.
    const bool hasValues = static_cast<std::size_t>(node) < problem.nodeValues.size();
    for (const NodeLine& line : kNodeLines)
        rows.push_back(Row(line.caption, hasValues ? problem.nodeValues[node].values[line.word] : 0.0f));
    return rows;
}

std::vector<std::string> ThermalElementInformationRows(const GaussPointBlock& block, int element, int point) {
    std::vector<std::string> rows;
    if (!block.Holds(element) || point < 1 || point > vh::contourcore::kGaussBlockPoints) return rows;
    for (const PointLine& line : kPointLines)
        rows.push_back(Row(line.caption, block.At(element, line.quantity, point - 1)));
    return rows;
}

}  // namespace vh::thermal
