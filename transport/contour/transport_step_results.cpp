/*
 * Reads the solver's result files of a step into the tables the display draws from: node values,
 * element masses and vectors, particle paths and integration-point blocks.
 * LoadTransportSelectedSteps traces a line for the chosen steps and can leave the last one's first
 * file ready for LoadTransportStep, which adds further files as flags ask for them. Point files
 * share one row reader that checks the mesh order before values are averaged to nodes or copied to
 * a block. The bits in stepFilesRead and the stamps in display.stepFiles describe the same files
 * and must change together.
 */
#include "transport/contour/transport_step_results.h"

#include <cmath>
#include <iterator>
#include <new>
#include <span>
#include <vector>

#include "contourcore/fieldcontours/element_contours.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/node_value_averaging.h"
#include "contourcore/results/point_groups_to_block.h"
#include "contourcore/results/point_groups_to_nodes.h"
#include "contourcore/results/point_row_sequence.h"
#include "fe/interpolation.h"
#include "framework/core/data_file_path.h"
#include "framework/core/step_result_input.h"
#include "platform/base/paths.h"
#include "transport/files/transport_result_readers.h"

using namespace vh::contourcore;

namespace vh::transport {

namespace {

constexpr double kPi = 3.14159265358979323846;

// In plan view x and y span the plan, so the height is z; in the other views y points up.
float Elevation(const ResultProblem& problem, const ResultNode& node) {
    return problem.analysisView == kViewPlan ? node.z : node.y;
}

// The next point row of `in` of at least `required` reals as the shared group reader takes it, in the
// order the solver writes them (a file cut after its head, or with rows lost or doubled, is no file of the
// mesh); reals the row does not hold are 0. Each row taken goes through `take` first, which may complete it.
template <typename Take>
auto PointRows(TransportResultInput& in, TransportResultKind kind, const std::vector<ResultElement>& elements,
               int required, Take take) {
    // The reader keeps its place in the mesh inside the lambda, so each reader serves one pass
    // over one file. The input is held by reference and must outlive it.
    return [&in, kind, required, take, sequence = PointRowSequence(elements)](PointRow& row) mutable {
        TransportPointRow values;
        int got = NextTransportPointRow(in, kind, values, required);
        // From here on 1 is a row, 0 the end and -1 an error. The end counts only where the
        // sequence allows it, so a file cut in the middle of the mesh fails instead of leaving the
        // remaining elements without values.
        if (got == 0 && !sequence.MayEnd()) got = -1;
        // The order is checked before `take` runs, because the mass reader's `take` uses the
        // element number as an index without testing it.
        if (got == 1 && !sequence.Take(values.element, values.point)) got = -1;
        if (got == 1) take(values);
        row.element = values.element;
        row.point = values.point;
        for (int q = 0; q < 6; ++q) row.values[q] = static_cast<float>(values.reals[q]);
        return got;
    };
}

// For files whose rows need nothing completed or added up on the way.
auto PointRows(TransportResultInput& in, TransportResultKind kind, const std::vector<ResultElement>& elements,
               int required) {
    return PointRows(in, kind, elements, required, [](TransportPointRow&) {});
}

// Opens a point file through the rule over its rows.
int OpenPointFile(TransportResultInput& in, const std::string& path, TransportResultKind kind, int file,
                  TransportFileHead& head, StepLoadOutcome& outcome) {
    // A malformed file may have no failed line to show. Setting endedEarly for it matters, because
    // ShowTransportStepLoadFailure takes an outcome with neither as a shortage of memory.
    std::string failed;
    const ResultFileRead read = OpenTransportResultFile(in, path, kind, head, failed);
    if (read == ResultFileRead::Read) return 1;
    outcome.endedEarly = read == ResultFileRead::Malformed;
    return FailStepLoad(outcome, file, path, read == ResultFileRead::CannotOpen, failed);
}

// Velocities and dispersion coefficients vary over decades: they are averaged as logarithms of their
// magnitudes, a point of none taking the mean of the element's others.
void LogMagnitudes(const float* values, int count, float* out) {
    // The sign is dropped before the logarithm, so the node values made from these carry no
    // direction.
    for (int p = 0; p < count; ++p) out[p] = LogOrMarker(std::fabs(values[p]));
    ReplaceLogMarkers(out, count);
}

// Undoes the logarithm taken before averaging, so both must use base 10. Point values 0.01 and 1
// average as -2 and 0 to -1 and come back as 0.1, where their plain mean would be 0.505.
float PowerOfTen(float logarithm) {
    return std::pow(10.0f, logarithm);
}

// An entry's position is the quantity index held in g_contours.settings.quantity, so the order
// must match the list the user chooses from. The file named in each entry is the one read before
// that quantity is contoured. Concentration has no slot among the node values, hence -1: it is
// kept in the node's primaryValue.
constexpr ContourQuantitySource kConcentrationQuantities[] = {
    {-1, false, kStepConcentrationFile},              // Concentration
    {kNodeTotalHead, false, kStepConcentrationFile},  // Total Head
    {kNodePressure, false, kStepConcentrationFile},
    {kNodePressureHead, false, kStepConcentrationFile},
    {kNodeTotalMass, false, kStepMassFile},
    {kNodeFluidMass, false, kStepMassFile},
    {kNodeSolidMass, false, kStepMassFile},
    {kNodeAdsorption, false, kStepMassFile},
    {kNodePecletX, false, kStepPecletCourantFile},
    {kNodePecletY, false, kStepPecletCourantFile},
    {kNodeCourantX, false, kStepPecletCourantFile},
    {kNodeCourantY, false, kStepPecletCourantFile},
    {kNodeVelocityX, true, kStepDispersionFile},
    {kNodeVelocityY, true, kStepDispersionFile},
    {kNodeVelocityXY, true, kStepDispersionFile},
    {kNodeWaterContent, false, kStepDispersionFile},
    {kNodeDispersionXX, true, kStepDispersionFile},
    {kNodeDispersionYY, true, kStepDispersionFile},
    {kNodeDispersionXY, true, kStepDispersionFile},
};

// The particle display's quantities, all of its particle velocity file (its names from string 340).
constexpr ContourQuantitySource kParticleQuantities[] = {
    {kNodeTotalHead, false, kStepParticleVelocityFile},    {kNodePressure, false, kStepParticleVelocityFile},
    {kNodePressureHead, false, kStepParticleVelocityFile}, {kNodeCourantX, false, kStepParticleVelocityFile},
    {kNodeCourantY, false, kStepParticleVelocityFile},     {kNodeVelocityX, true, kStepParticleVelocityFile},
    {kNodeVelocityY, true, kStepParticleVelocityFile},     {kNodeVelocityXY, true, kStepParticleVelocityFile},
    {kNodeWaterContent, false, kStepParticleVelocityFile},
};

// The span refers to a constant table, so it stays valid after the return. An index means
// something only together with its kind: 4 is the total mass in one table and a Courant number in
// the other.
std::span<const ContourQuantitySource> QuantitiesOf(TransportDisplayKind kind) {
    if (kind == TransportDisplayKind::Particle) return kParticleQuantities;
    return kConcentrationQuantities;
}

// False when memory runs short.
bool ClearStepValues(ResultProblem& problem, TransportDisplay& display) {
    // The concentration is kept in the node itself, so clearing nodeValues alone would leave the
    // previous step's.
    for (ResultNode& node : problem.nodes) node.primaryValue = 0;
    try {
        FieldOf(problem).nodeValues.assign(problem.nodes.size(), ResultNodeValues{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The table keeps its present size, so this needs no new memory and can stand outside the try.
    // The size itself is set by LoadTransportSelectedSteps and the mass reader.
    display.elementMasses.assign(display.elementMasses.size(), ElementMassTotals{});
    display.systemMass[0] = display.systemMass[1] = display.systemMass[2] = 0;
    return true;
}

// The file of `letter` beside the step's file, when it exists; a missing one is listed in the outcome.
std::string ExistingBeside(const std::string& stepPath, char letter, StepLoadOutcome& outcome) {
    // An empty result has two causes: no name could be formed from the step's path, or the named
    // file does not exist. Only the second is listed as missing. Callers treat both as a file to
    // leave out, not as a failure.
    std::string path;
    if (!vh::framework::StepFileBeside(stepPath, letter, path)) return {};
    const std::string found = vh::FindExistingPath(path);
    if (found.empty()) outcome.missingFiles.push_back(path);
    return found;
}

// The element vectors from the first two reals of each point of a dispersion or particle-velocity file.
int ReadElementVectors(ResultProblem& problem, const std::string& path, TransportResultKind kind, int file,
                       double horizontalScale, double verticalScale, TransportLargestVector& largest,
                       StepLoadOutcome& outcome) {
    // Gives each element one vector, the plain mean of the first two reals over its points. The
    // old vectors are cleared once the file has opened, so none of another step remains.
    TransportResultInput in;
    TransportFileHead head;
    if (!OpenPointFile(in, path, kind, file, head, outcome)) return 0;
    for (ResultElement& element : problem.elements) element.vectorAngle = element.vectorMagnitude = 0;
    largest = TransportLargestVector{};
    // Stretches the vertical component so that the angle fits the drawing when the two scales
    // differ. With a horizontal scale of 200 and a vertical one of 100 the ratio is 2, and a mean
    // of (1, 1) gets about 63.4 degrees instead of 45. A vertical scale of 0 counts as no
    // distortion.
    const double scale = verticalScale != 0 ? horizontalScale / verticalScale : 1.0;
    const int read = ReadElementPointGroups(
        problem.elements, 2, PointRows(in, kind, problem.elements, 2),
        [&](std::size_t slot, const ElementPointValues& points) {
            double sumX = 0, sumY = 0;
            for (int p = 0; p < points.pointCount; ++p)
                sumX += points.values[0][p], sumY += points.values[1][p];
            const double meanX = sumX / points.pointCount, meanY = sumY / points.pointCount;
            ResultElement& element = problem.elements[slot];
            if (meanY != 0) {
                element.vectorAngle = static_cast<float>(std::atan2(meanY * scale, meanX) * 180.0 / kPi);
            } else {
                // A mean with no vertical part is set directly to 0 or 180 degrees. A negative
                // zero would otherwise give -180, and an element without flow gets 0.
                element.vectorAngle = meanX >= 0 ? 0.0f : 180.0f;
            }
            // The magnitude comes from the unscaled means: the scale ratio turns the arrow but
            // does not change the speed it stands for.
            element.vectorMagnitude = static_cast<float>(std::hypot(meanX, meanY));
            // Only a strictly larger vector replaces the one held, so the first of several equal
            // ones stays. Its components are kept too, for the vector scale the caller sets.
            if (element.vectorMagnitude > largest.magnitude) {
                largest = {static_cast<float>(meanX), static_cast<float>(meanY), element.vectorMagnitude};
            }
            return true;
        });
    // Elements read before the error keep their new vectors, but LoadTransportSingleStepFiles then
    // returns with vectorsAvailable still 0.
    if (read != 1) return FailStepLoad(outcome, file, path, false, in.Line());
    return 1;
}

}  // namespace

// The whole file is read into `values` before any node is touched, so a file that fails leaves the
// nodes as they were.
int ReadConcentrationFileToNodes(ResultProblem& problem, int step, const std::string& path,
                                 StepLoadOutcome& outcome) {
    TransportConcentrationValues values;
    std::string failed;
    const ResultFileRead read =
        ReadTransportConcentrationFile(path, static_cast<int>(problem.nodes.size()), values, failed);
    if (read != ResultFileRead::Read) {
        outcome.endedEarly = read == ResultFileRead::Malformed;
        return FailStepLoad(outcome, kStepConcentrationFile, path, read == ResultFileRead::CannotOpen,
                            failed);
    }
    // The step's time is known only from its file, so it is stored in the step's record here. An
    // index outside the list skips only this; the nodes are still filled.
    if (step >= 0 && static_cast<std::size_t>(step) < problem.steps.size())
        problem.steps[static_cast<std::size_t>(step)].elapsedTime = values.elapsedTime;
    std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    // Rows and nodes are matched by position in the table, not by node number.
    for (std::size_t i = 0; i < problem.nodes.size() && i < nodeValues.size(); ++i) {
        ResultNode& node = problem.nodes[i];
        const auto& row = values.nodes[i];
        float* v = nodeValues[i].values;
        node.primaryValue = row[kColumnConcentration];
        v[kNodeBoundaryMassFlux] = row[kColumnMassFlux];
        v[kNodeSumBoundaryMassFlux] = row[kColumnSumMass];
        v[kNodeBoundaryWaterFlux] = row[kColumnWaterFlux];
        v[kNodeTotalHead] = row[kColumnTotalHead];
        // Only a whole row states the heads of the step: an initial state's holds its concentration alone.
        if (values.whole[i]) {
            // The pressure is derived from the pressure head, so the head must be set first. A
            // total head of 12 at elevation 5 gives a pressure head of 7 and, with a unit weight
            // of 9.81, a pressure of 68.67. For a row that is not whole both keep the zeros left
            // by the clearing.
            v[kNodePressureHead] = row[kColumnTotalHead] - Elevation(problem, node);
            v[kNodePressure] = v[kNodePressureHead] * problem.unitWeightOfWater;
        }
    }
    return 1;
}

// Rows need only two reals here, because the file may give one number for both directions. The
// short form is widened as each row is taken, so grouping and averaging see a single layout of
// four.
int ReadPecletCourantFileToNodes(ResultProblem& problem, const std::string& path, StepLoadOutcome& outcome) {
    TransportResultInput in;
    TransportFileHead head;
    if (!OpenPointFile(in, path, TransportResultKind::PecletCourant, kStepPecletCourantFile, head, outcome))
        return 0;
    NodeValueAverager averager;
    const int read = AveragePointGroupsToNodes(
        problem, 4, 4, averager,
        PointRows(in, TransportResultKind::PecletCourant, problem.elements, 2,
                  [](TransportPointRow& row) {
                      // A row of two values holds one Peclet and one Courant number for both directions.
                      if (row.realCount < 4) {
                          // Both numbers are copied out first, since the next line overwrites the
                          // second real. A row of 2 and 0.5 becomes 2, 2, 0.5, 0.5.
                          const double peclet = row.reals[0], courant = row.reals[1];
                          row.reals[0] = row.reals[1] = peclet;
                          row.reals[2] = row.reals[3] = courant;
                      }
                  }),
        [](const ResultElement&, const ElementPointValues& points, ElementPointValues& out) {
            for (int q = 0; q < 4; ++q)
                for (int p = 0; p < points.pointCount; ++p) out.values[q][p] = points.values[q][p];
        });
    // Node values are written only after the whole file has been read, so an error returns here
    // with the nodes untouched.
    if (read != 1) return FailStepLoad(outcome, kStepPecletCourantFile, path, false, in.Line());
    // The four means are stored by offset from kNodePecletX, so the constants for Peclet x and y
    // and Courant x and y must stay consecutive and in this order.
    ApplyNodeMeans(problem, averager, 4, [](float* v, const float* mean) {
        // A negative mean number is no number of the flow.
        for (int q = 0; q < 4; ++q) v[kNodePecletX + q] = mean[q] < 0 ? 0.0f : mean[q];
    });
    return 1;
}

// One pass over the file does two jobs. As each row is taken its masses are added to its element's
// sums, which the Mass Accumulation rows show, and the same rows are then averaged to the nodes
// for contouring.
int ReadMassFileToNodes(ResultProblem& problem, TransportDisplay& display, const std::string& path,
                        StepLoadOutcome& outcome) {
    TransportResultInput in;
    TransportFileHead head;
    if (!OpenPointFile(in, path, TransportResultKind::Mass, kStepMassFile, head, outcome)) return 0;
    // Starting from zeros keeps a second read of the file from adding to the first one's sums. The
    // size must be that of the element table, since the sums below are indexed by element.
    try {
        display.elementMasses.assign(problem.elements.size(), ElementMassTotals{});
    } catch (const std::bad_alloc&) {
        // With no failed line and endedEarly not set, this failure is shown to the user as a
        // shortage of memory.
        return FailStepLoad(outcome, kStepMassFile, path, false, "");
    }
    NodeValueAverager averager;
    // Rows: concentration, total, fluid and solid mass, slope of the adsorption function, adsorption.
    const int read = AveragePointGroupsToNodes(
        problem, 6, 5, averager,
        PointRows(in, TransportResultKind::Mass, problem.elements, 6,
                  [&](TransportPointRow& row) {
                      // The sequence has placed the row's element in the table.
                      ElementMassTotals& sums =
                          display.elementMasses[static_cast<std::size_t>(row.element - 1)];
                      // The first real is the concentration, so the masses start at index 1. The
                      // point values are added as they stand, without weights.
                      sums.total += static_cast<float>(row.reals[1]);
                      sums.fluid += static_cast<float>(row.reals[2]);
                      sums.solid += static_cast<float>(row.reals[3]);
                  }),
        [](const ResultElement&, const ElementPointValues& points, ElementPointValues& out) {
            // Shifted by one to pass over the concentration, which the nodes take from the
            // concentration file. Output 0 is thus the total mass from real 1, and output 3 the
            // adsorption slope from real 4.
            for (int q = 0; q < 5; ++q)
                for (int p = 0; p < points.pointCount; ++p) out.values[q][p] = points.values[q + 1][p];
        });
    if (read != 1) {
        // The sums were built up while reading, so those of a broken file are dropped instead of
        // being shown as the masses of part of the mesh.
        display.elementMasses.assign(display.elementMasses.size(), ElementMassTotals{});
        return FailStepLoad(outcome, kStepMassFile, path, false, in.Line());
    }
    // Taken from the head only once all rows are read. MassAccumulationRows relies on this order:
    // total, in fluids, on solids.
    display.systemMass[0] = head.totalMass;
    display.systemMass[1] = head.fluidMass;
    display.systemMass[2] = head.solidMass;
    ApplyNodeMeans(problem, averager, 5, [](float* v, const float* mean) {
        v[kNodeTotalMass] = mean[0];
        v[kNodeFluidMass] = mean[1];
        v[kNodeSolidMass] = mean[2];
        v[kNodeAdsorptionSlope] = mean[3];
        v[kNodeAdsorption] = mean[4];
    });
    return 1;
}

// All six reals are required in each row. Five of them are averaged as logarithms, while the water
// content is averaged as it stands.
int ReadDispersionFileToNodes(ResultProblem& problem, const std::string& path, StepLoadOutcome& outcome) {
    TransportResultInput in;
    TransportFileHead head;
    if (!OpenPointFile(in, path, TransportResultKind::Dispersion, kStepDispersionFile, head, outcome))
        return 0;
    NodeValueAverager averager;
    // Rows: velocity x and y, water content, Dxx, Dyy, Dxy.
    const int read = AveragePointGroupsToNodes(
        problem, 6, 6, averager, PointRows(in, TransportResultKind::Dispersion, problem.elements, 6),
        [](const ResultElement&, const ElementPointValues& points, ElementPointValues& out) {
            const int n = points.pointCount;
            // The two velocities and the three dispersion coefficients; index 2, the water
            // content, is left to the next line.
            for (int q : {0, 1, 3, 4, 5}) LogMagnitudes(points.values[q], n, out.values[q]);
            for (int p = 0; p < n; ++p) out.values[2][p] = points.values[2][p];
        });
    if (read != 1) return FailStepLoad(outcome, kStepDispersionFile, path, false, in.Line());
    ApplyNodeMeans(problem, averager, 6, [](float* v, const float* mean) {
        // A power of ten is never negative, so the nodes hold magnitudes. The direction of flow is
        // kept only by the element vectors, which are averaged with their signs.
        v[kNodeVelocityX] = PowerOfTen(mean[0]);
        v[kNodeVelocityY] = PowerOfTen(mean[1]);
        // Combined from the two averaged components, not averaged itself: 3 and 4 give 5.
        v[kNodeVelocityXY] = std::hypot(v[kNodeVelocityX], v[kNodeVelocityY]);
        v[kNodeWaterContent] = mean[2];
        v[kNodeDispersionXX] = PowerOfTen(mean[3]);
        v[kNodeDispersionYY] = PowerOfTen(mean[4]);
        v[kNodeDispersionXY] = PowerOfTen(mean[5]);
    });
    return 1;
}

// This file states the pressure and no head, so the heads are worked out in the opposite direction
// from the concentration file: pressure, then pressure head, then total head. Rows may stop after
// the two velocities, and the water content and pressure then count as 0.
int ReadParticleVelocityFileToNodes(ResultProblem& problem, const std::string& path,
                                    StepLoadOutcome& outcome) {
    TransportResultInput in;
    TransportFileHead head;
    if (!OpenPointFile(in, path, TransportResultKind::ParticleProperty, kStepParticleVelocityFile, head,
                       outcome)) {
        return 0;
    }
    NodeValueAverager averager;
    // Rows: velocity x and y, water content, pore-water pressure (reals a row lacks are 0).
    const int read = AveragePointGroupsToNodes(
        problem, 4, 4, averager, PointRows(in, TransportResultKind::ParticleProperty, problem.elements, 2),
        [](const ResultElement&, const ElementPointValues& points, ElementPointValues& out) {
            const int n = points.pointCount;
            for (int q : {0, 1}) LogMagnitudes(points.values[q], n, out.values[q]);
            for (int q : {2, 3})
                for (int p = 0; p < n; ++p) out.values[q][p] = points.values[q][p];
        });
    if (read != 1) return FailStepLoad(outcome, kStepParticleVelocityFile, path, false, in.Line());
    const float unitWeight = problem.unitWeightOfWater;
    std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    // The loop is written out here because the total head needs the node's elevation, which the
    // callback of ApplyNodeMeans is not given.
    for (std::size_t i = 0; i < problem.nodes.size() && i < nodeValues.size(); ++i) {
        float mean[4];
        bool any = true;
        // Stops at the first quantity without a mean, and the test below then skips the node. A
        // value of `mean` that was not filled is therefore never used, and the node keeps what it
        // had.
        for (int q = 0; q < 4 && any; ++q) any = averager.Mean(i, q, mean[q]);
        const ResultNode& node = problem.nodes[i];
        if (!any || node.number == 0) continue;
        float* v = nodeValues[i].values;
        v[kNodeVelocityX] = PowerOfTen(mean[0]);
        v[kNodeVelocityY] = PowerOfTen(mean[1]);
        v[kNodeVelocityXY] = std::hypot(v[kNodeVelocityX], v[kNodeVelocityY]);
        v[kNodeWaterContent] = mean[2];
        v[kNodePressure] = mean[3];
        // A pressure of 49.05 with a unit weight of 9.81 gives a pressure head of 5, and at
        // elevation 3 a total head of 8. With a unit weight of 0 the pressure head is 0 and the
        // total head equals the elevation.
        v[kNodePressureHead] = unitWeight != 0 ? mean[3] / unitWeight : 0.0f;
        v[kNodeTotalHead] = v[kNodePressureHead] + Elevation(problem, node);
    }
    return 1;
}

namespace {

// Whether every file of the list still stands as it was read.
bool StillAsRead(const std::vector<TransportStepFileStamp>& files) {
    // An empty list counts as unchanged, which is the case for a step of which no file has been
    // read yet.
    for (const TransportStepFileStamp& f : files) {
        if (!vh::SameFileFingerprint(f.stamp, vh::TakeFileStamp(f.path))) return false;
    }
    return true;
}

// Reads the file of `kind` at `found` by `read`, its stamp taken before it is read (a file written while it
// is read is read again next time) and kept with the step's files.
template <typename Read>
int ReadStamped(TransportDisplay& display, ResultProblem& problem, int kind, const std::string& found,
                Read read) {
    // `kind` is a single bit of the step's file flags. The bit and the stamp are recorded only
    // after a successful read, so a file that failed is tried again the next time it is asked for.
    TransportStepFileStamp file{kind, found, vh::TakeFileStamp(found)};
    if (!read()) return 0;
    FieldOf(problem).stepFilesRead |= kind;
    display.stepFiles.push_back(std::move(file));
    return 1;
}

}  // namespace

// Brings the tables to `step` with the files in `flags`, reading only those not there yet. It
// compares with loadedStep but does not set it. A step outside the list gives 0 with the outcome
// untouched. Missing files beside the step's own are listed in the outcome and do not fail the
// load.
int LoadTransportStep(ResultProblem& problem, TransportDisplay& display, int step, int flags,
                      StepLoadOutcome& outcome) {
    if (step < 0 || static_cast<std::size_t>(step) >= problem.steps.size()) return 0;
    const std::string& path = problem.steps[static_cast<std::size_t>(step)].resultPath;
    // The files left by the selected steps' load are offered to one call only: the offer is
    // withdrawn here, whichever step is asked for.
    const bool ahead = display.aheadStep == step;
    display.aheadStep = -1;
    bool afresh = step != FieldOf(problem).loadedStep;
    if (!afresh) {
        // The loaded step keeps what it has read and adds the files asked for that it has not, unless the
        // solver has written the step again since.
        flags &= ~FieldOf(problem).stepFilesRead;
        // With nothing left to read the stamps are not compared. They matter when another file is
        // about to join those already read, because files of two solver runs must not be mixed in
        // one set of tables.
        if (flags == 0) return 1;
        if (!StillAsRead(display.stepFiles)) {
            // A fresh start clears all values, so the files read before are asked for again with
            // the new one. If the concentration file has changed when the mass file is wanted,
            // both are read.
            flags |= FieldOf(problem).stepFilesRead;
            afresh = true;
        }
    }
    if (afresh) {
        FieldOf(problem).stepFilesRead = 0;
        display.stepFiles.clear();
        // Taking over the earlier read must skip the clearing, which would wipe the very values
        // being kept. If a file has changed since, the other branch clears the tables and all the
        // flagged files are read.
        if (ahead && StillAsRead(display.aheadFiles)) {
            // The selected steps' load left this step's first files in the tables as this load would.
            for (const TransportStepFileStamp& f : display.aheadFiles)
                FieldOf(problem).stepFilesRead |= f.file;
            // Moved only after the loop has taken the bits from the list, and the files it covers
            // then drop out of the flags.
            display.stepFiles = std::move(display.aheadFiles);
            flags &= ~FieldOf(problem).stepFilesRead;
        } else if (!ClearStepValues(problem, display)) {
            return FailStepLoad(outcome, kStepConcentrationFile, path, false, "");
        }
    }
    display.aheadFiles.clear();
    if (display.kind == TransportDisplayKind::Particle) {
        if (flags & kStepParticleVelocityFile) {
            // A missing file leaves its bit unset, so it is looked for again at the next request,
            // and the load still succeeds.
            const std::string found = ExistingBeside(path, 'a', outcome);
            if (!found.empty() && !ReadStamped(display, problem, kStepParticleVelocityFile, found, [&] {
                    return ReadParticleVelocityFileToNodes(problem, found, outcome);
                }))
                return 0;
        }
        return 1;
    }
    if (flags & kStepConcentrationFile) {
        // The concentration file is the step itself, so its absence is a failure, unlike that of
        // the files beside it.
        const std::string found = vh::FindExistingPath(path);
        if (found.empty()) return FailStepLoad(outcome, kStepConcentrationFile, path, true, "");
        if (!ReadStamped(display, problem, kStepConcentrationFile, found,
                         [&] { return ReadConcentrationFileToNodes(problem, step, found, outcome); }))
            return 0;
    }
    struct Beside {
        int file;
        char letter;
    };
    // Each of these files is optional, and one that is missing is passed over. One that exists but
    // cannot be read ends the load, while the files read before it keep their bits and stamps.
    for (const Beside& beside : {Beside{kStepPecletCourantFile, 'n'}, Beside{kStepMassFile, 'b'},
                                 Beside{kStepDispersionFile, 'k'}}) {
        if (!(flags & beside.file)) continue;
        const std::string found = ExistingBeside(path, beside.letter, outcome);
        if (found.empty()) continue;
        const int read = ReadStamped(display, problem, beside.file, found, [&] {
            if (beside.file == kStepPecletCourantFile)
                return ReadPecletCourantFileToNodes(problem, found, outcome);
            if (beside.file == kStepMassFile) return ReadMassFileToNodes(problem, display, found, outcome);
            return ReadDispersionFileToNodes(problem, found, outcome);
        });
        if (!read) return 0;
    }
    return 1;
}

std::vector<std::string> MissingTransportStepFiles(const ResultProblem& problem,
                                                   const TransportDisplay& display, int step) {
    // Runs the lookup on an outcome of its own, only to collect names, and reads no file. The
    // concentration file is not looked for, since the step's load already fails without it.
    if (step < 0 || static_cast<std::size_t>(step) >= problem.steps.size()) return {};
    const std::string& path = problem.steps[static_cast<std::size_t>(step)].resultPath;
    std::string letters = "a";
    if (display.kind != TransportDisplayKind::Particle) {
        // The solver writes no mass-flux file for a problem without flux sections: there is none to miss.
        letters = FieldOf(problem).fluxSections.empty() ? "nbk" : "nbkq";
    }
    StepLoadOutcome outcome;
    for (const char letter : letters) ExistingBeside(path, letter, outcome);
    return outcome.missingFiles;
}

// Lists the steps in the order of time, because the caller appends each file's points to the paths
// in this order. Steps without a file are passed over: with files for the initial state and steps
// 1, 2 and 4, choosing 4 gives those four entries.
std::vector<int> ParticlePathSteps(const std::string& dataPath, int timeSteps, int chosen) {
    std::vector<int> steps;
    if (!vh::FindExistingPath(TransportInitialFileName(dataPath, 'p')).empty())
        steps.push_back(kStepInitialState);
    for (int step = 1; step <= chosen && step <= timeSteps; ++step) {
        if (!vh::FindExistingPath(TransportStepFileName(dataPath, 'p', step)).empty()) steps.push_back(step);
    }
    return steps;
}

namespace {

// The line of one level of the node values of `quantity` appended to the time lines.
int AppendLevelLine(ResultProblem& problem, FieldQuantity quantity, float level, bool infiniteElementsShown) {
    // The range is asked for only because the call returns it. The quantity's node values must be
    // computed before the contour is traced, since the tracer is given the mesh and the level but
    // no quantity.
    float min = 0, max = 0;
    ComputeFieldNodeValues(problem.nodes, FieldOf(problem).nodeValues, problem.elements, problem.materials,
                           infiniteElementsShown, quantity, min, max);
    const ContourMesh mesh{problem.nodes, problem.elements, problem.materials, infiniteElementsShown};
    return GenerateSingleLevelContour(mesh, level);
}

// Builds the paths from the start up to the last chosen step, piece by piece from the steps'
// files, and adds the water table when a single step is chosen.
int LoadParticlePaths(ResultProblem& problem, TransportDisplay& display, bool infiniteElementsShown,
                      StepLoadOutcome& outcome) {
    const StepFileRecord chosen = problem.steps.back();
    const std::string& dataPath = vh::framework::g_dataFilePath;
    std::vector<int> steps =
        ParticlePathSteps(dataPath, static_cast<int>(FieldOf(problem).timeSteps.size()), chosen.stepNumber);
    // The chosen step is added even when its file was not found. Reading it then fails with a
    // message; otherwise shorter paths would be shown as if they reached that step. The empty test
    // must come first, since back() needs an element.
    if (steps.empty() || steps.back() != chosen.stepNumber) steps.push_back(chosen.stepNumber);
    try {
        // Emptied before reading because the files' points are appended: a second load would
        // otherwise repeat each path.
        display.paths.assign(static_cast<std::size_t>(display.particleCount), {});
        display.particleSteps.clear();
        for (int step : steps) {
            const std::string path = step == kStepInitialState ? TransportInitialFileName(dataPath, 'p')
                                                               : TransportStepFileName(dataPath, 'p', step);
            TransportParticleStep read;
            std::string failed;
            const ResultFileRead result =
                ReadTransportParticleFile(path, display.particleCount, read, failed);
            if (result != ResultFileRead::Read) {
                outcome.endedEarly = result == ResultFileRead::Malformed;
                return FailStepLoad(outcome, kStepParticleFile, path, result == ResultFileRead::CannotOpen,
                                    failed);
            }
            for (std::size_t p = 0; p < read.paths.size(); ++p)
                display.paths[p].insert(display.paths[p].end(), read.paths[p].begin(), read.paths[p].end());
            display.particleSteps.push_back({step, read.elapsedTime});
        }
    } catch (const std::bad_alloc&) {
        // Running short halfway can leave some particles with more steps than others, so the paths
        // are dropped as a whole.
        display.paths.clear();
        return FailStepLoad(outcome, kStepParticleFile, chosen.resultPath, false, "");
    }
    display.pathsLoaded = true;
    // A band between particles the problem no longer has is dropped.
    std::erase_if(display.shadingRegions, [&](const ParticleShadingRegion& r) {
        return r.firstParticle < 1 || r.firstParticle > display.particleCount || r.secondParticle < 1 ||
               r.secondParticle > display.particleCount;
    });
    // The last file read is that of the chosen step, so its time becomes the time of the step's
    // record.
    if (!display.particleSteps.empty())
        problem.steps.back().elapsedTime = display.particleSteps.back().elapsedTime;
    // The water table of the one step shown, from its pressures; the paths of several steps chosen are
    // grown to the last of them and shown without.
    if (problem.steps.size() != 1) return 1;
    // Marks the tables as holding no step, so the call below starts afresh even if step 0 was
    // loaded before the choice changed.
    FieldOf(problem).loadedStep = -1;
    if (!LoadTransportStep(problem, display, 0, kStepParticleVelocityFile, outcome)) return 0;
    // Copied because LoadTransportSelectedSteps clears stepFiles at its end. The copy lets the
    // next load of this step reuse the velocity values already in the tables.
    display.aheadFiles = display.stepFiles;
    // The water table is the line of zero pressure.
    if (!AppendLevelLine(problem, FieldQuantity{kNodePressure, false}, 0.0f, infiniteElementsShown))
        return FailStepLoad(outcome, kStepParticleVelocityFile, chosen.resultPath, false, "");
    return 1;
}

}  // namespace

// Prepares the display for a new choice of steps: one traced line per step for concentrations, or
// the paths for particles. It ends with no step marked as loaded, so LoadTransportStep must follow
// before the tables count as holding one.
int LoadTransportSelectedSteps(ResultProblem& problem, TransportDisplay& display, bool infiniteElementsShown,
                               StepLoadOutcome& outcome) {
    try {
        // The sizes are set here for the whole load, because the later clearing resets the element
        // masses at the size it finds.
        FieldOf(problem).nodeValues.assign(problem.nodes.size(), ResultNodeValues{});
        display.elementMasses.assign(problem.elements.size(), ElementMassTotals{});
    } catch (const std::bad_alloc&) {
        return FailStepLoad(outcome, kStepConcentrationFile, "", false, "");
    }
    // Lines are appended to this list step by step, so those of the previous choice must go first.
    g_contours.timeLines.clear();
    // The tables are about to be overwritten, so an earlier offer no longer holds. It is renewed
    // only at the end, so a failure on the way leaves none.
    display.aheadStep = -1;
    display.aheadFiles.clear();
    if (problem.steps.empty()) return 1;
    int read = 1;
    if (display.kind == TransportDisplayKind::Particle) {
        read = LoadParticlePaths(problem, display, infiniteElementsShown, outcome);
    } else {
        const bool several = problem.steps.size() > 1;
        for (std::size_t s = 0; s < problem.steps.size() && read; ++s) {
            const std::string& path = problem.steps[s].resultPath;
            // Each step's values start from none, as a load of that step alone would find them.
            if (!ClearStepValues(problem, display))
                return FailStepLoad(outcome, kStepConcentrationFile, path, false, "");
            // The stamp is taken before the file is read, so a change made during the read shows
            // up later. Each pass replaces the entry, which leaves the last step's, the one whose
            // values stay in the tables.
            display.aheadFiles = {{kStepConcentrationFile, path, vh::TakeFileStamp(path)}};
            if (!ReadConcentrationFileToNodes(problem, static_cast<int>(s), path, outcome)) return 0;
            // Several steps are compared by the concentration contour at one value; one step shows its water
            // table.
            const FieldQuantity quantity = several ? FieldQuantity{} : FieldQuantity{kNodePressure, false};
            if (!AppendLevelLine(problem, quantity, several ? display.valueToContour : 0.0f,
                                 infiniteElementsShown)) {
                return FailStepLoad(outcome, kStepConcentrationFile, path, false, "");
            }
        }
    }
    // The last step read is in the tables as far as its first file: the next load of that step reads the
    // rest, and that file again only if it changed since.
    FieldOf(problem).loadedStep = -1;
    // Cleared along with loadedStep, so that the next load starts afresh and finds its files only
    // through the ahead list.
    FieldOf(problem).stepFilesRead = 0;
    display.stepFiles.clear();
    // The index of the last chosen step: 2 when three are chosen. Without files to offer it stays
    // -1 and the next load reads everything it is asked for.
    if (read && !display.aheadFiles.empty()) display.aheadStep = static_cast<int>(problem.steps.size()) - 1;
    return read;
}

int LoadTransportSingleStepFiles(ResultProblem& problem, TransportDisplay& display, double horizontalScale,
                                 double verticalScale, TransportLargestVector& largest,
                                 StepLoadOutcome& outcome) {
    // Both are withdrawn first, so several chosen steps, a missing file or a failure leave no
    // vectors or fluxes of an earlier choice marked as available.
    problem.vectorsAvailable = 0;
    problem.fluxesAvailable = 0;
    if (problem.steps.size() != 1) return 1;
    const std::string& stepPath = problem.steps[0].resultPath;
    if (display.kind == TransportDisplayKind::Particle) {
        const std::string velocities = ExistingBeside(stepPath, 'a', outcome);
        // Without the file there are no vectors to show, but that is no failure: its name is in
        // the outcome's list.
        if (velocities.empty()) return 1;
        if (!ReadElementVectors(problem, velocities, TransportResultKind::ParticleProperty,
                                kStepParticleVelocityFile, horizontalScale, verticalScale, largest,
                                outcome)) {
            return 0;
        }
        problem.vectorsAvailable = 1;
        return 1;
    }
    // The solver writes no mass-flux file for a problem without flux sections: there is none to miss.
    std::string fluxes;
    if (!FieldOf(problem).fluxSections.empty()) fluxes = ExistingBeside(stepPath, 'q', outcome);
    if (!fluxes.empty()) {
        std::string failed;
        const ResultFileRead read = ReadTransportFluxFile(
            fluxes, static_cast<int>(FieldOf(problem).fluxSections.size()), display.sectionFluxes, failed);
        if (read != ResultFileRead::Read) {
            outcome.endedEarly = read == ResultFileRead::Malformed;
            return FailStepLoad(outcome, kStepFluxFile, fluxes, read == ResultFileRead::CannotOpen, failed);
        }
        // Set only after the file has been read whole. A later failure in the dispersion file
        // returns 0 but leaves this set.
        problem.fluxesAvailable = 1;
    }
    // The first two reals of a dispersion row are the velocity components, so the vectors come
    // from this file.
    const std::string dispersion = ExistingBeside(stepPath, 'k', outcome);
    if (!dispersion.empty()) {
        if (!ReadElementVectors(problem, dispersion, TransportResultKind::Dispersion, kStepDispersionFile,
                                horizontalScale, verticalScale, largest, outcome)) {
            return 0;
        }
        problem.vectorsAvailable = 1;
    }
    return 1;
}

// Interpolates the nodes' elevations to integration point `point`, counted from 1, using the
// element's shape functions. At the centre of a four-node element each weight is 0.25, so corners
// at 0, 0, 4 and 4 give 2. A point outside the element's count gives 0.
float ElevationAtPoint(const ResultProblem& problem, const ResultElement& element, int point) {
    const int count = element.integrationOrder;
    if (point < 1 || point > count || count > vh::fe::kMaxIntegrationPoints) return 0;
    vh::fe::IntegrationPoint points[vh::fe::kMaxIntegrationPoints];
    vh::fe::GetIntegrationPoints(points, count);
    float n[8];
    vh::fe::ComputeShapeFunctions(n, points[point - 1].s, points[point - 1].t, element.nodes);
    double elevation = 0;
    for (int k = 0; k < 8; ++k) {
        const std::int32_t node = element.nodes[k];
        // An entry that names no node of the table adds nothing to the sum.
        if (node < 1 || static_cast<std::size_t>(node) > problem.nodes.size()) continue;
        elevation += double{n[k]} * Elevation(problem, problem.nodes[static_cast<std::size_t>(node - 1)]);
    }
    return static_cast<float>(elevation);
}

namespace {

// The rows of a point file, each group of an element in the block handed to `take`.
template <typename Take>
int ReadBlockRows(ResultProblem& problem, const std::string& path, TransportResultKind kind, int file,
                  int required, const GaussPointBlock& block, StepLoadOutcome& outcome, Take take) {
    // Six values are asked for whatever the file kind, and reals a row lacks arrive as 0. `take`
    // does the writing into the block, so each caller decides where a file's columns go.
    TransportResultInput in;
    TransportFileHead head;
    if (!OpenPointFile(in, path, kind, file, head, outcome)) return 0;
    const int read =
        ReadPointGroupsIntoBlock(problem, 6, block, PointRows(in, kind, problem.elements, required), take);
    return read == 1 ? 1 : FailStepLoad(outcome, file, path, false, in.Line());
}

}  // namespace

// Provides the integration-point values of element `e`, from the last chosen step, by filling a
// block for a range of elements. Later requests within that range are answered without reading.
// Each file is optional: a missing one is listed in the outcome and its quantities are not filled.
int LoadTransportGaussPointBlock(ResultProblem& problem, const TransportDisplay& display,
                                 GaussPointBlock& block, int e, StepLoadOutcome& outcome) {
    if (block.Holds(e)) return 1;
    if (problem.steps.empty() || e < 0 || static_cast<std::size_t>(e) >= problem.elements.size()) return 0;
    const std::string& stepPath = problem.steps.back().resultPath;
    int first = 0, last = 0;
    ChooseGaussPointBlock(e, static_cast<int>(problem.elements.size()), first, last);
    if (!block.Allocate(first, last, kTransportGaussQuantities))
        return FailStepLoad(outcome, kStepMassFile, stepPath, false, "");
    // A block filled only in part must not remain, or the test at the top would answer later
    // requests from it.
    const auto fail = [&block] {
        block.Clear();
        return 0;
    };
    const float unitWeight = problem.unitWeightOfWater;
    if (display.kind == TransportDisplayKind::Particle) {
        const std::string path = ExistingBeside(stepPath, 'a', outcome);
        if (!path.empty() &&
            !ReadBlockRows(problem, path, TransportResultKind::ParticleProperty, kStepParticleVelocityFile, 2,
                           block, outcome, [&](int slot, const ElementPointValues& points) {
                               const ResultElement& element =
                                   problem.elements[static_cast<std::size_t>(slot)];
                               // Points count from 0 in the block but from 1 in ElevationAtPoint,
                               // hence the added 1 below.
                               for (int p = 0; p < points.pointCount; ++p) {
                                   const float vx = points.values[0][p], vy = points.values[1][p];
                                   const float pressure = points.values[3][p];
                                   // The same rule as for the nodes: without a unit weight the
                                   // pressure head is 0, and the total head is the elevation
                                   // alone.
                                   const float head = unitWeight != 0 ? pressure / unitWeight : 0.0f;
                                   block.At(slot, kGaussVelocityX, p) = vx;
                                   block.At(slot, kGaussVelocityY, p) = vy;
                                   block.At(slot, kGaussVelocityXY, p) = std::hypot(vx, vy);
                                   block.At(slot, kGaussWaterContent, p) = points.values[2][p];
                                   block.At(slot, kGaussPressure, p) = pressure;
                                   block.At(slot, kGaussPressureHead, p) = head;
                                   // The head at the point itself: its own elevation.
                                   block.At(slot, kGaussTotalHead, p) =
                                       head + ElevationAtPoint(problem, element, p + 1);
                               }
                           })) {
            return fail();
        }
        return 1;
    }
    const std::string peclet = ExistingBeside(stepPath, 'n', outcome);
    if (!peclet.empty() &&
        !ReadBlockRows(problem, peclet, TransportResultKind::PecletCourant, kStepPecletCourantFile, 2, block,
                       outcome, [&](int slot, const ElementPointValues& points) {
                           for (int p = 0; p < points.pointCount; ++p)
                               for (int q = 0; q < 4; ++q)
                                   block.At(slot, kGaussPecletX + q, p) = points.values[q][p];
                       })) {
        return fail();
    }
    const std::string masses = ExistingBeside(stepPath, 'b', outcome);
    if (!masses.empty() && !ReadBlockRows(problem, masses, TransportResultKind::Mass, kStepMassFile, 6, block,
                                          outcome, [&](int slot, const ElementPointValues& points) {
                                              // All six columns are kept in file order from
                                              // kGaussConcentration on, so those constants must
                                              // stay consecutive. Unlike the node reader this
                                              // keeps the row's concentration, because the
                                              // concentration file has values at nodes only.
                                              for (int p = 0; p < points.pointCount; ++p)
                                                  for (int q = 0; q < 6; ++q)
                                                      block.At(slot, kGaussConcentration + q, p) =
                                                          points.values[q][p];
                                          })) {
        return fail();
    }
    const std::string dispersion = ExistingBeside(stepPath, 'k', outcome);
    if (!dispersion.empty() &&
        !ReadBlockRows(problem, dispersion, TransportResultKind::Dispersion, kStepDispersionFile, 6, block,
                       outcome, [&](int slot, const ElementPointValues& points) {
                           for (int p = 0; p < points.pointCount; ++p) {
                               // At the points the components keep their signs, since nothing is
                               // averaged here; the node values of the same quantities are
                               // magnitudes.
                               const float vx = points.values[0][p], vy = points.values[1][p];
                               block.At(slot, kGaussVelocityX, p) = vx;
                               block.At(slot, kGaussVelocityY, p) = vy;
                               block.At(slot, kGaussVelocityXY, p) = std::hypot(vx, vy);
                               block.At(slot, kGaussWaterContent, p) = points.values[2][p];
                               // Reals 3, 4 and 5 go to the xx, yy and xy coefficients, which must
                               // be consecutive from kGaussDispersionXX; real 2 before them is the
                               // water content.
                               for (int q = 0; q < 3; ++q)
                                   block.At(slot, kGaussDispersionXX + q, p) = points.values[3 + q][p];
                           }
                       })) {
        return fail();
    }
    return 1;
}

void ShowSectionFluxes(ResultProblem& problem, const TransportDisplay& display, int kind) {
    // Each section has five fluxes, chosen by 0 to 4; a kind outside that range falls back to the
    // first.
    if (kind < 0 || kind > 4) kind = 0;
    std::vector<FluxSectionRecord>& sections = FieldOf(problem).fluxSections;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // Sections beyond those read get 0, so no value of an earlier step stays: with three
        // sections and fluxes for two, the third shows 0.
        sections[s].totalFlux = s < display.sectionFluxes.size()
                                    ? display.sectionFluxes[s][static_cast<std::size_t>(kind)]
                                    : 0.0f;
    }
}

// Gives 19 for concentrations and 9 for particles. The loader uses it to reset an index kept from
// the other kind: 12 is valid for the first but becomes 0 for the second.
int TransportContourQuantityCount(TransportDisplayKind kind) {
    return static_cast<int>(QuantitiesOf(kind).size());
}

bool IsTransportLogQuantity(TransportDisplayKind kind, int index) {
    return IsLogContourQuantity(QuantitiesOf(kind), index);
}

int TransportQuantityFile(TransportDisplayKind kind, int index) {
    const std::span<const ContourQuantitySource> table = QuantitiesOf(kind);
    // An unknown index names no file. As a set of flags 0 asks for nothing, so a loaded step stays
    // as it is.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return 0;
    return table[static_cast<std::size_t>(index)].file;
}

// The index is looked up in the concentration table whatever the display's kind, so the caller
// must choose between this and the particle function by that kind, as GenerateStepContours does.
int ComputeConcentrationNodeValues(ResultProblem& problem, int index, bool infiniteElementsShown, float& min,
                                   float& max) {
    return ComputeContourQuantityNodeValues(problem, kConcentrationQuantities, index, infiniteElementsShown,
                                            min, max);
}

int ComputeParticleNodeValues(ResultProblem& problem, int index, bool infiniteElementsShown, float& min,
                              float& max) {
    return ComputeContourQuantityNodeValues(problem, kParticleQuantities, index, infiniteElementsShown, min,
                                            max);
}

}  // namespace vh::transport
