#include "seepage/contour/seepage_information_rows.h"

#include "contourcore/results/field_information_rows.h"
#include "seepage/contour/seepage_step_results.h"

using vh::contourcore::FieldNodeInformationRows;
using vh::contourcore::FieldPointInformationRows;
using vh::contourcore::GaussPointBlock;
using vh::contourcore::InformationLine;
using vh::contourcore::ResultProblem;

namespace vh::seepage {

namespace {

constexpr int kStrTotalHead = 380;  // the graph quantities' names, 380 to 393

// A result word of the node and the caption it is listed under.
constexpr InformationLine kNodeLines[] = {
    {381, kWordPressure},          {382, kWordPressureHead},  {383, kWordNodalFlux},
    {384, kWordXVelocity},         {385, kWordYVelocity},     {386, kWordXYVelocity},
    {387, kWordXGradient},         {388, kWordYGradient},     {389, kWordXYGradient},
    {390, kWordXConductivity},     {391, kWordYConductivity}, {392, kWordWaterContent},
    {393, kWordWaterContentSlope},
};

// An integration-point quantity of the block and its caption: the pressure first, then the flow, then
// the material state, as the node lines run.
constexpr InformationLine kPointLines[] = {
    {492, kGaussPressure},     {493, kGaussXVelocity},         {494, kGaussYVelocity},
    {495, kGaussXYVelocity},   {496, kGaussXGradient},         {497, kGaussYGradient},
    {498, kGaussXYGradient},   {499, kGaussXConductivity},     {500, kGaussYConductivity},
    {501, kGaussWaterContent}, {502, kGaussWaterContentSlope},
};

}  // namespace

std::vector<std::string> SeepageNodeInformationRows(const ResultProblem& problem, int node) {
    return FieldNodeInformationRows(problem, node, kStrTotalHead, kNodeLines);
}

std::vector<std::string> SeepageElementInformationRows(const GaussPointBlock& block, int element, int point) {
    return FieldPointInformationRows(block, element, point, kPointLines);
}

}  // namespace vh::seepage
