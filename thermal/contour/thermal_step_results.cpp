/*
 * Turns the solver's result files of thermal steps into values ready for display: node
 * temperatures and result words, element vectors, section totals and a block of integration-point
 * values. The gradient and material files share one path: OpenStepPointFile opens them, PointRows
 * checks the order of their rows, and a shared group reader hands each element's points to a
 * lambda that picks or combines the quantities. Failures are recorded in the StepLoadOutcome and
 * end the call with 0. LoadSelectedThermalSteps runs through the temperature files alone and
 * leaves no step marked as loaded, so LoadThermalStep has to follow it before the other result
 * words mean anything. The contour functions at the end look their quantities up in
 * kContourQuantities.
 */
#include "thermal/contour/thermal_step_results.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "contourcore/fieldcontours/element_contours.h"
#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/node_value_averaging.h"
#include "contourcore/results/point_groups_to_block.h"
#include "contourcore/results/point_groups_to_nodes.h"
#include "contourcore/results/point_row_sequence.h"
#include "contourcore/results/step_file_reads.h"
#include "contourcore/results/vector_file_values.h"
#include "framework/core/step_result_input.h"
#include "platform/base/paths.h"
#include "thermal/files/thermal_result_readers.h"

using namespace vh::contourcore;

namespace vh::thermal {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The gradient file's words and block quantities stand in the shared order of a vector file.
static_assert(kWordYUnitFlux == kWordXUnitFlux + 1 && kWordXUnitFluxSigned == kWordXUnitFlux + 2 &&
              kWordYUnitFluxSigned == kWordXUnitFlux + 3 && kWordXYUnitFlux == kWordXUnitFlux + 4 &&
              kWordXGradient == kWordXUnitFlux + 5 && kWordYGradient == kWordXUnitFlux + 6 &&
              kWordXYGradient == kWordXUnitFlux + 7);
// The block has no signed fluxes between the unit fluxes and the gradients, so the x gradient
// stands 3 after the x unit flux here but 5 after it among the node words. StoreVectorBlockValues
// is told only where the x unit flux is, so the other five have to follow it in this order.
static_assert(kGaussYUnitFlux == kGaussXUnitFlux + 1 && kGaussXYUnitFlux == kGaussXUnitFlux + 2 &&
              kGaussXGradient == kGaussXUnitFlux + 3 && kGaussYGradient == kGaussXUnitFlux + 4 &&
              kGaussXYGradient == kGaussXUnitFlux + 5);

// The factor the weighted conductivity and its integration-point value take from the element's material:
// its first working word, which nothing reading a thermal problem sets.
float WeightOf(const ResultElement& element, const std::vector<ResultMaterial>& materials) {
    // An element whose material is not found gets weight 0, so its weighted values become 0
    // instead of stopping the load.
    const ResultMaterial* material = ElementMaterial(element, materials);
    return material != nullptr ? static_cast<float>(material->working[0]) : 0.0f;
}

// The next point row of `in` of at least `required` values as the shared group reader takes it, in the
// order the solver writes them (a file cut after its head, or with rows lost, is no file of the mesh);
// values the row does not hold are 0.
auto PointRows(ThermalResultInput& in, const std::vector<ResultElement>& elements, int required) {
    // The row source holds `in` by reference, so the input must outlive it, while the sequence is
    // its own and moves on with each row. Make a new source for each opened file; a used one would
    // expect the rows to go on from where the last file stopped.
    return [&in, required, sequence = PointRowSequence(elements)](PointRow& row) mutable {
        ThermalPointRow values;
        int got = NextThermalPointRow(in, values, required);
        // The end of the file (0) counts only where the sequence may end; anywhere else it becomes
        // -1, the same result as a bad row, so a shortened file fails instead of leaving some
        // elements without values.
        if (got == 0 && !sequence.MayEnd()) got = -1;
        if (got == 1 && !sequence.Take(values.element, values.point)) got = -1;
        row.element = values.element;
        row.point = values.point;
        for (int q = 0; q < kThermalMaterialValues; ++q) row.values[q] = values.values[q];
        return got;
    };
}

// Each row gives the node word, whether it is contoured as a logarithm, and the flag of the file
// that carries it. The temperature has -1 because it is the node's primary value and no result
// word. Callers choose by index, so moving a row changes what an index shows. Conductivity is not
// marked as logarithmic although its node mean is taken from logarithms, since its word already
// holds the value raised back.
constexpr ContourQuantitySource kContourQuantities[] = {
    {-1, false, kStepTemperatureFile},
    {kWordXUnitFlux, true, kStepGradientFile},
    {kWordYUnitFlux, true, kStepGradientFile},
    {kWordXYUnitFlux, true, kStepGradientFile},
    {kWordXGradient, false, kStepGradientFile},
    {kWordYGradient, false, kStepGradientFile},
    {kWordXYGradient, false, kStepGradientFile},
    {kWordConductivity, false, kStepMaterialFile},
    {kWordUnfrozenWaterContent, false, kStepMaterialFile},
    {kWordHeatCapacity, false, kStepMaterialFile},
};

}  // namespace

// Reads the whole file into a local record first, so a file that fails leaves the node
// temperatures, the heat fluxes and the step's elapsed time as they were.
int ReadThermalTemperatureFileToNodes(ResultProblem& problem, int step, const std::string& path,
                                      StepLoadOutcome& outcome) {
    ThermalTemperatureValues temperatures;
    std::string failed;
    const ResultFileRead read =
        ReadThermalTemperatureFile(path, static_cast<int>(problem.nodes.size()), temperatures, failed);
    if (read != ResultFileRead::Read) {
        // Only a malformed file counts as ended early; one that cannot be opened is told apart by
        // the flag passed to FailStepLoad.
        outcome.endedEarly = read == ResultFileRead::Malformed;
        return FailStepLoad(outcome, kStepTemperatureFile, path, read == ResultFileRead::CannotOpen, failed);
    }
    // A step index outside the table only loses the elapsed time; the nodes still get their
    // values.
    if (step >= 0 && static_cast<std::size_t>(step) < problem.steps.size()) {
        problem.steps[step].elapsedTime = temperatures.elapsedTime;
    }
    std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
        problem.nodes[i].primaryValue = temperatures.temperatures[i];
        // The result words may be fewer than the nodes when they have not been sized yet. The
        // temperature is then still stored and only the heat flux is dropped.
        if (i < nodeValues.size()) {
            nodeValues[i].values[kWordNodalHeatFlux] = temperatures.heatFluxes[i];
        }
    }
    return 1;
}

// Each element's points are prepared by PrepareVectorPointValues and gathered per node in the
// averager. The means reach the result words only after the file was read to its end.
int ReadThermalGradientFileToNodes(ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome) {
    ThermalResultInput in;
    if (!OpenStepPointFile(in, path, kStepGradientFile, outcome)) return 0;
    NodeValueAverager averager;
    const int read =
        AveragePointGroupsToNodes(problem, kThermalGradientValues, kVectorNodeQuantities, averager,
                                  PointRows(in, problem.elements, kThermalGradientValues),
                                  [](const ResultElement&, const ElementPointValues& points,
                                     ElementPointValues& out) { PrepareVectorPointValues(points, out); });
    if (read != 1) return FailStepLoad(outcome, kStepGradientFile, path, false, in.Line());
    // Only the first word is passed on; the static_assert on the node words guarantees that the
    // others stand where SetVectorNodeWords puts them.
    ApplyNodeMeans(problem, averager, kVectorNodeQuantities,
                   [](float* w, const float* mean) { SetVectorNodeWords(w, mean, kWordXUnitFlux); });
    return 1;
}

// Conductivity is averaged through its logarithm, which suits values many powers of ten apart. For
// two equal shares of 0.01 and 1 the logarithms are -2 and 0, their mean is -1 and the node gets
// 0.1, where a plain mean would give 0.505. Water content, slope and heat capacity are averaged as
// they are.
int ReadThermalMaterialFileToNodes(ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome) {
    ThermalResultInput in;
    if (!OpenStepPointFile(in, path, kStepMaterialFile, outcome)) return 0;
    // Rows: temperature, conductivity, slope of the unfrozen water content, unfrozen water content, heat
    // capacity. Per point: log k, log k times the material's weight, water content, slope, heat capacity.
    NodeValueAverager averager;
    const int read = AveragePointGroupsToNodes(
        problem, kThermalMaterialValues, 5, averager, PointRows(in, problem.elements, kThermalMaterialValues),
        [&](const ResultElement& element, const ElementPointValues& points, ElementPointValues& out) {
            const float weight = WeightOf(element, problem.materials);
            for (int p = 0; p < points.pointCount; ++p) out.values[0][p] = LogOrMarker(points.values[1][p]);
            // The markers have to be replaced once the group's logarithms are all in place and
            // before the next loop, which multiplies them by the weight and would carry a marker
            // into the weighted values.
            ReplaceLogMarkers(out.values[0], points.pointCount);
            for (int p = 0; p < points.pointCount; ++p) {
                out.values[1][p] = out.values[0][p] * weight;
                // The file has the slope before the water content, while the averaged quantities
                // have them the other way round, so indexes 2 and 3 cross over here. The means are
                // stored below in the averaged order.
                out.values[2][p] = points.values[3][p];
                out.values[3][p] = points.values[2][p];
                out.values[4][p] = points.values[4][p];
            }
        });
    if (read != 1) return FailStepLoad(outcome, kStepMaterialFile, path, false, in.Line());
    ApplyNodeMeans(problem, averager, 5, [](float* w, const float* mean) {
        w[kWordConductivity] = std::pow(10.0f, mean[0]);
        w[kWordWeightedConductivity] = std::pow(10.0f, mean[1]);
        w[kWordUnfrozenWaterContent] = mean[2];
        w[kWordUnfrozenSlope] = mean[3];
        w[kWordHeatCapacity] = mean[4];
    });
    return 1;
}

// Section totals need no averaging over points, so the shared reader does the work and is given
// only the thermal file's own parser and flag.
int ReadThermalFluxFileToSections(ResultProblem& problem, const std::string& path, StepLoadOutcome& outcome) {
    return ReadFluxTotalsToSections(problem, path, kStepFluxFile, ReadThermalFluxTotals, outcome);
}

// The temperature file leads and the other files are read beside it as the flags ask. The outcome
// says nothing about a step index out of range; only the 0 tells.
int LoadThermalStep(ResultProblem& problem, int step, int flags, StepLoadOutcome& outcome) {
    if (step < 0 || static_cast<std::size_t>(step) >= problem.steps.size()) return 0;
    // The flags are not looked at for a step already loaded. To read further files of the same
    // step, loadedStep has to be reset first.
    if (step == FieldOf(problem).loadedStep) return 1;
    // The solver writes no heat-flux file for a problem without flux sections: there is none to miss.
    if (FieldOf(problem).fluxSections.empty()) flags &= ~kStepFluxFile;
    // Each row ties a file's flag to the letter that names it beside the temperature file and to
    // its reader. The letters are the same ones given to StepFileBeside further down, so change
    // them together.
    static constexpr StepFileKind kBesides[] = {{kStepGradientFile, 'g', ReadThermalGradientFileToNodes},
                                                {kStepMaterialFile, 'r', ReadThermalMaterialFileToNodes},
                                                {kStepFluxFile, 'j', ReadThermalFluxFileToSections}};
    const int read = ReadStepFiles(problem, step, flags, kStepTemperatureFile,
                                   ReadThermalTemperatureFileToNodes, kBesides, outcome);
    // The initial state's gradient, material and heat-flux files are copies the solver makes only of those
    // of a run started from given initial files: a run from the data file's temperatures writes the .tin
    // alone, and their absence is no loss to name.
    if (problem.steps[step].stepNumber == kStepInitialState) {
        // The temperature file stays on the list when it is missing, because the solver writes it
        // for the initial state in every case. The paths are compared as exact text.
        const std::string& temperatures = problem.steps[step].resultPath;
        std::erase_if(outcome.missingFiles, [&](const std::string& path) { return path != temperatures; });
    }
    return read;
}

// The node temperatures are overwritten by each step, so a step's freeze-thaw line has to be
// generated before the next file is read.
int LoadSelectedThermalSteps(ResultProblem& problem, float phaseChangeTemperature, bool infiniteElementsShown,
                             StepLoadOutcome& outcome) {
    try {
        // Gives every node a zeroed set of result words, so nothing of an earlier step stays
        // behind and the temperature reader has room for the heat fluxes.
        FieldOf(problem).nodeValues.assign(problem.nodes.size(), ResultNodeValues{});
    } catch (const std::bad_alloc&) {
        return FailStepLoad(outcome, kStepTemperatureFile, "", false, "");
    }
    const ContourMesh mesh{problem.nodes, problem.elements, problem.materials, infiniteElementsShown};
    for (std::size_t s = 0; s < problem.steps.size(); ++s) {
        if (!ReadThermalTemperatureFileToNodes(problem, static_cast<int>(s), problem.steps[s].resultPath,
                                               outcome)) {
            return 0;
        }
        // The range is asked for only because the call returns it; the contour level is the
        // phase-change temperature, whatever the range.
        float min = 0, max = 0;
        ComputeFieldNodeValues(problem.nodes, FieldOf(problem).nodeValues, problem.elements,
                               problem.materials, infiniteElementsShown, FieldQuantity{}, min, max);
        if (!GenerateSingleLevelContour(mesh, phaseChangeTemperature)) {
            return FailStepLoad(outcome, kStepTemperatureFile, problem.steps[s].resultPath, false, "");
        }
    }
    // The last step read is in the tables, but only as far as its temperatures: the next load reads it.
    FieldOf(problem).loadedStep = -1;
    // Cleared together with loadedStep, so that no gradient, material or flux file counts as read.
    // The -1 matches no step that LoadThermalStep accepts, so its shortcut for a loaded step
    // cannot apply.
    FieldOf(problem).stepFilesRead = 0;
    return 1;
}

// Averages the x and y unit fluxes of each element's points into one vector and keeps the largest
// seen on the way.
int ReadThermalElementVectors(ResultProblem& problem, const std::string& path, double horizontalScale,
                              double verticalScale, LargestVector& largest, StepLoadOutcome& outcome) {
    ThermalResultInput in;
    if (!OpenStepPointFile(in, path, kStepGradientFile, outcome)) return 0;
    // Elements are cleared first, so one that gets no vector from this file does not keep that of
    // an earlier step.
    for (ResultElement& element : problem.elements) element.vectorAngle = element.vectorMagnitude = 0;
    largest = LargestVector{};
    // The angle is that of the vector as drawn, with the scales' ratio applied to its vertical
    // part. With scales 200 and 100 the factor is 2, so means of 1 and 1 give atan2(2, 1), about
    // 63.4 degrees instead of 45. The magnitude stays unscaled at about 1.414. A vertical scale of
    // 0 leaves the direction undistorted.
    const double scale = verticalScale != 0 ? horizontalScale / verticalScale : 1.0;
    const int read = ReadElementPointGroups(
        problem.elements, 2, PointRows(in, problem.elements, kThermalGradientValues),
        [&](std::size_t slot, const ElementPointValues& points) {
            double sumX = 0, sumY = 0;
            for (int p = 0; p < points.pointCount; ++p)
                sumX += points.values[0][p], sumY += points.values[1][p];
            const double meanX = sumX / points.pointCount, meanY = sumY / points.pointCount;
            ResultElement& element = problem.elements[slot];
            // A level vector gets exactly 0 or 180 degrees. Without this case a negative zero in
            // meanY could turn a leftward vector to -180. A vector of no length gets 0.
            if (meanY != 0) {
                element.vectorAngle = static_cast<float>(std::atan2(meanY * scale, meanX) * 180.0 / kPi);
            } else {
                element.vectorAngle = meanX >= 0 ? 0.0f : 180.0f;
            }
            element.vectorMagnitude = static_cast<float>(std::hypot(meanX, meanY));
            // The starting magnitude of -1e30 lets even a zero vector become the largest, and of
            // equal ones the first is kept.
            if (element.vectorMagnitude > largest.magnitude) {
                largest.magnitude = element.vectorMagnitude;
                largest.x = static_cast<float>(meanX);
                largest.y = static_cast<float>(meanY);
            }
            return true;
        });
    if (read != 1) return FailStepLoad(outcome, kStepGradientFile, path, false, in.Line());
    return 1;
}

int LoadSingleStepGradientFluxFiles(ResultProblem& problem, double horizontalScale, double verticalScale,
                                    LargestVector& largest, StepLoadOutcome& outcome) {
    // The flags are cleared before the number of steps is looked at, so a selection of several
    // steps does not go on showing the vectors and totals of an earlier single one.
    problem.vectorsAvailable = 0;
    problem.fluxesAvailable = 0;
    if (problem.steps.size() != 1) return 1;
    const std::string& temperaturePath = problem.steps[0].resultPath;
    std::string gradientPath, fluxPath;
    if (!vh::framework::StepFileBeside(temperaturePath, 'g', gradientPath)) {
        return FailStepLoad(outcome, kStepGradientFile, temperaturePath, true, "");
    }
    if (!vh::framework::StepFileBeside(temperaturePath, 'j', fluxPath)) {
        return FailStepLoad(outcome, kStepFluxFile, temperaturePath, true, "");
    }
    // An empty result means the file does not exist, which is listed and not treated as a failure.
    // `largest` then keeps what the caller put in it.
    const std::string gradients = vh::FindExistingPath(gradientPath);
    if (gradients.empty()) {
        outcome.missingFiles.push_back(gradientPath);
    } else {
        if (!ReadThermalElementVectors(problem, gradients, horizontalScale, verticalScale, largest,
                                       outcome)) {
            return 0;
        }
        // Set only after the whole file was read, so the flag never announces vectors from a
        // failed read.
        problem.vectorsAvailable = 1;
    }
    const std::string fluxes = vh::FindExistingPath(fluxPath);
    if (fluxes.empty()) {
        // A missing flux file is worth naming only when the problem has flux sections, the same
        // rule as in LoadThermalStep.
        if (!FieldOf(problem).fluxSections.empty()) outcome.missingFiles.push_back(fluxPath);
    } else {
        if (!ReadThermalFluxFileToSections(problem, fluxes, outcome)) return 0;
        problem.fluxesAvailable = 1;
    }
    return 1;
}

namespace {

// The rows of a gradient or material file, each group of an element in the block handed to `take`.
template <typename Take>
int ReadBlockRows(ResultProblem& problem, const std::string& path, int file, int required,
                  const GaussPointBlock& block, StepLoadOutcome& outcome, Take take) {
    ThermalResultInput in;
    if (!OpenStepPointFile(in, path, file, outcome)) return 0;
    // Groups are as wide as a material row for both files; `required` only decides how short a row
    // may be, and PointRows fills the rest with 0.
    const int read = ReadPointGroupsIntoBlock(problem, kThermalMaterialValues, block,
                                              PointRows(in, problem.elements, required), take);
    return read == 1 ? 1 : FailStepLoad(outcome, file, path, false, in.Line());
}

}  // namespace

int LoadThermalGaussPointBlock(ResultProblem& problem, GaussPointBlock& block, int e,
                               StepLoadOutcome& outcome) {
    // Only the element index is asked about, so the caller has to empty the block when the first
    // selected step changes.
    if (block.Holds(e)) return 1;
    if (problem.steps.empty() || e < 0 || static_cast<std::size_t>(e) >= problem.elements.size()) return 0;
    const std::string& temperaturePath = problem.steps[0].resultPath;
    std::string gradientPath, materialPath;
    if (!vh::framework::StepFileBeside(temperaturePath, 'g', gradientPath) ||
        !vh::framework::StepFileBeside(temperaturePath, 'r', materialPath)) {
        block.Clear();
        return FailStepLoad(outcome, kStepGradientFile, temperaturePath, true, "");
    }
    int first = 0, last = 0;
    // Chooses a run of elements around e, so that looking at neighbouring elements next often
    // needs no further reading.
    ChooseGaussPointBlock(e, static_cast<int>(problem.elements.size()), first, last);
    if (!block.Allocate(first, last, kThermalGaussQuantities)) {
        return FailStepLoad(outcome, kStepMaterialFile, temperaturePath, false, "");
    }
    const std::string gradients = vh::FindExistingPath(gradientPath);
    if (gradients.empty()) outcome.missingFiles.push_back(gradientPath);
    if (!gradients.empty() && !ReadBlockRows(problem, gradients, kStepGradientFile, kThermalGradientValues,
                                             block, outcome, [&](int slot, const ElementPointValues& points) {
                                                 StoreVectorBlockValues(block, slot, points, kGaussXUnitFlux);
                                             })) {
        // Emptying the block matters here: left half filled, it could still hold e, and the next
        // call would return 1 without reading anything.
        block.Clear();
        return 0;
    }
    const std::string materials = vh::FindExistingPath(materialPath);
    if (materials.empty()) outcome.missingFiles.push_back(materialPath);
    // A row without its heat capacity shows 0 for it.
    if (!materials.empty() &&
        !ReadBlockRows(problem, materials, kStepMaterialFile, kThermalMaterialValues - 1, block, outcome,
                       [&](int slot, const ElementPointValues& points) {
                           // The slot is the element's index in the whole problem, not its place
                           // within the block; the same number serves problem.elements and
                           // block.At.
                           const float weight = WeightOf(problem.elements[slot], problem.materials);
                           // These are the file's own point values, with no averaging or
                           // logarithms. The temperature here is that of the integration point
                           // from the material file, not the node temperature.
                           for (int p = 0; p < points.pointCount; ++p) {
                               block.At(slot, kGaussTemperature, p) = points.values[0][p];
                               block.At(slot, kGaussConductivity, p) = points.values[1][p];
                               block.At(slot, kGaussWeightedConductivity, p) = points.values[1][p] * weight;
                               block.At(slot, kGaussUnfrozenSlope, p) = points.values[2][p];
                               block.At(slot, kGaussUnfrozenWaterContent, p) = points.values[3][p];
                               block.At(slot, kGaussHeatCapacity, p) = points.values[4][p];
                           }
                       })) {
        block.Clear();
        return 0;
    }
    return 1;
}

bool ThermalContourQuantity(int index, FieldQuantity& quantity, int& file) {
    return ContourQuantityOf(kContourQuantities, index, quantity, file);
}

bool IsThermalLogQuantity(int index) {
    return IsLogContourQuantity(kContourQuantities, index);
}

// Uses the same table as the two lookups above, so value, logarithm flag and file agree for an
// index. The step has to be loaded first.
int ComputeThermalNodeValues(ResultProblem& problem, int index, bool infiniteElementsShown, float& min,
                             float& max) {
    return ComputeContourQuantityNodeValues(problem, kContourQuantities, index, infiniteElementsShown, min,
                                            max);
}

}  // namespace vh::thermal
