#pragma once
// A step of a thermal problem as the thermal CONTOUR program holds it: the step's temperature, gradient,
// material and heat-flux files read into the nodes' temperatures and result words, the element vectors
// and section totals of a single step, the integration-point block of the information views, and the
// contour quantities taken from them.
#include <string>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/results/field_node_values.h"
#include "contourcore/results/gauss_point_block.h"
#include "contourcore/results/step_load_outcome.h"

namespace vh::thermal {

using vh::contourcore::StepLoadOutcome;

// The result words of each node (ResultNodeValues) in the thermal CONTOUR program; the temperature is the
// node's primary value.
enum ThermalNodeWord {
    kWordNodalHeatFlux = 1,
    kWordXUnitFlux = 2,  // 10 to the node mean of log10 |qx|
    kWordYUnitFlux = 3,
    kWordXUnitFluxSigned = 4,  // the flow paths' direction
    kWordYUnitFluxSigned = 5,
    kWordXYUnitFlux = 6,
    kWordXGradient = 7,
    kWordYGradient = 8,
    kWordXYGradient = 9,
    kWordConductivity = 10,  // 10 to the node mean of log10 k
    kWordWeightedConductivity = 11,
    kWordUnfrozenWaterContent = 12,
    kWordUnfrozenSlope = 13,
    kWordHeatCapacity = 14,
};

// The files of a step, as flags of LoadThermalStep and bits of ResultProblem::stepFilesRead.
constexpr int kStepTemperatureFile = 1;
constexpr int kStepGradientFile = 2;
constexpr int kStepMaterialFile = 4;
constexpr int kStepFluxFile = 8;

// The readers of one file kind each, into the node values; 1, or 0 with the failure in the outcome.
int ReadThermalTemperatureFileToNodes(vh::contourcore::ResultProblem& problem, int step,
                                      const std::string& path, StepLoadOutcome& outcome);
int ReadThermalGradientFileToNodes(vh::contourcore::ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome);
int ReadThermalMaterialFileToNodes(vh::contourcore::ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome);
int ReadThermalFluxFileToSections(vh::contourcore::ResultProblem& problem, const std::string& path,
                                  StepLoadOutcome& outcome);

// Loads the step's files of `flags` (kStep bits) into the node values; 1 on success, also when the step is
// the loaded one (nothing is read). 0 for a step outside the selected ones or after a failure (outcome).
// A file that does not exist is no failure: it is listed in the outcome and its quantities are not shown.
int LoadThermalStep(vh::contourcore::ResultProblem& problem, int step, int flags, StepLoadOutcome& outcome);

// The temperature file of every selected step in turn, each followed by its freeze-thaw line: the
// temperature contour at the phase-change temperature, appended to the contours' time lines. 1, or 0 with
// the failure in the outcome (the caller then starts a new problem). A missing file fails here: the
// selected steps are those the solver wrote.
int LoadSelectedThermalSteps(vh::contourcore::ResultProblem& problem, float phaseChangeTemperature,
                             bool infiniteElementsShown, StepLoadOutcome& outcome);

// The largest element vector of a step: its components and magnitude.
struct LargestVector {
    float x = 0;
    float y = 0;
    float magnitude = -1e30f;
};

// The gradient file's unit fluxes, averaged over each element's points, into the elements' vector angle
// (degrees, the vertical component scaled by horizontal / vertical scale) and magnitude. 1, or 0 with the
// failure in the outcome.
int ReadThermalElementVectors(vh::contourcore::ResultProblem& problem, const std::string& path,
                              double horizontalScale, double verticalScale, LargestVector& largest,
                              StepLoadOutcome& outcome);

// With exactly one step selected, its element vectors and section totals, when their files exist (the
// vectors-available and fluxes-available flags tell which were read; a missing file is listed in the
// outcome). Otherwise only the flags are cleared. 1, or 0 with the failure in the outcome (the caller then
// starts a new problem).
int LoadSingleStepGradientFluxFiles(vh::contourcore::ResultProblem& problem, double horizontalScale,
                                    double verticalScale, LargestVector& largest, StepLoadOutcome& outcome);

// The integration-point quantities of the thermal block, point by point for each element held.
enum ThermalGaussQuantity {
    kGaussTemperature = 0,
    kGaussConductivity = 1,
    kGaussWeightedConductivity = 2,
    kGaussXUnitFlux = 3,
    kGaussYUnitFlux = 4,
    kGaussXYUnitFlux = 5,
    kGaussXGradient = 6,
    kGaussYGradient = 7,
    kGaussXYGradient = 8,
    kGaussUnfrozenWaterContent = 9,
    kGaussUnfrozenSlope = 10,
    kGaussHeatCapacity = 11,
    kThermalGaussQuantities = 12,
};

// Fills the block about element index e from the gradient and material files of the first selected step,
// unless it holds e already. 1 on success (a missing file is listed in the outcome and its quantities stay
// 0), 0 on a failure (outcome) with the block emptied.
int LoadThermalGaussPointBlock(vh::contourcore::ResultProblem& problem,
                               vh::contourcore::GaussPointBlock& block, int e, StepLoadOutcome& outcome);

// The ten contour quantities (Temperature ... Heat Capacity): where each node's value is, whether it is
// contoured as a logarithm, and the file that carries it.
bool ThermalContourQuantity(int index, vh::contourcore::FieldQuantity& quantity, int& file);
bool IsThermalLogQuantity(int index);

// The node values of contour quantity `index` of the loaded step; 0 when no node takes one, also when the
// file carrying the quantity was not read.
int ComputeThermalNodeValues(vh::contourcore::ResultProblem& problem, int index, bool infiniteElementsShown,
                             float& min, float& max);

}  // namespace vh::thermal
