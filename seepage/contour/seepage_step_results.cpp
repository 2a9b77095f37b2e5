/*
 * Turns the result files of a seepage step into node values for contouring. LoadSeepageStep checks
 * whether the node values still stand for the wanted files, then reads what it must, heads first.
 * Heads go straight into the nodes and give the pressures; velocity and material rows are averaged
 * at the nodes and become result words only after the whole file was read. The contour functions
 * at the end pick those words through one table. LoadSeepageGaussPointBlock is a separate path
 * that keeps integration-point values of a range of elements, unaveraged.
 */
#include "seepage/contour/seepage_step_results.h"

#include <cmath>
#include <new>
#include <utility>

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "contourcore/results/node_value_averaging.h"
#include "contourcore/results/point_groups_to_block.h"
#include "contourcore/results/point_groups_to_nodes.h"
#include "contourcore/results/step_file_reads.h"
#include "contourcore/results/vector_file_values.h"
#include "framework/core/step_result_input.h"
#include "platform/base/paths.h"
#include "seepage/contour/seepage_point_rows.h"
#include "seepage/files/result_file_readers.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

// The vector file's words and block quantities stand in the shared order.
static_assert(kWordYVelocity == kWordXVelocity + 1 && kWordXVelocitySigned == kWordXVelocity + 2 &&
              kWordYVelocitySigned == kWordXVelocity + 3 && kWordXYVelocity == kWordXVelocity + 4 &&
              kWordXGradient == kWordXVelocity + 5 && kWordYGradient == kWordXVelocity + 6 &&
              kWordXYGradient == kWordXVelocity + 7);
// StoreVectorBlockValues is handed only kGaussXVelocity, so the other five places must follow from
// it. The block has no signed velocities, which is why its order differs from that of the node
// words.
static_assert(kGaussYVelocity == kGaussXVelocity + 1 && kGaussXYVelocity == kGaussXVelocity + 2 &&
              kGaussXGradient == kGaussXVelocity + 3 && kGaussYGradient == kGaussXVelocity + 4 &&
              kGaussXYGradient == kGaussXVelocity + 5);

// Reads the point rows of a velocity or material file element by element, averaging `quantities` values
// per point (made from the row by `prepare`) over the nodes of every element of a shown material.
template <typename Prepare>
int AverageFileToNodes(ResultProblem& problem, const std::string& path, int file, SeepageResultKind kind,
                       int quantities, NodeValueAverager& averager, StepLoadOutcome& outcome,
                       Prepare prepare) {
    SeepageResultInput in;
    if (!OpenSeepagePointFile(in, path, file, kind, outcome)) return 0;
    // Running out of memory is no fault of a line in the file, so the failure carries an empty
    // line.
    if (!averager.Start(problem.nodes.size(), quantities))
        return FailStepLoad(outcome, file, path, false, "");
    // The rows are drawn from the same input that is asked for its line below, so a failure
    // reports the line where reading stopped.
    SeepagePointRows rows(in, problem.elements);
    const int read = AddPointGroupsToNodes(
        problem, 4, averager, [&](PointRow& row) { return rows.Next(row, 4); }, prepare);
    if (read != 1) return FailStepLoad(outcome, file, path, false, in.Line());
    return 1;
}

// The position in this table is the contour index the callers use, and it is not the word number:
// index 6 is the x gradient, which lies in word 8. Each row gives the word, whether it is
// contoured as a logarithm, and the file that must have been read. The -1 of the first row stands
// for the total head, which ApplyHeads puts in the node's primaryValue and not in a word.
constexpr ContourQuantitySource kContourQuantities[] = {
    {-1, false, kStepHeadFile},
    {kWordPressure, false, kStepHeadFile},
    {kWordPressureHead, false, kStepHeadFile},
    {kWordXVelocity, true, kStepVelocityFile},
    {kWordYVelocity, true, kStepVelocityFile},
    {kWordXYVelocity, true, kStepVelocityFile},
    {kWordXGradient, false, kStepVelocityFile},
    {kWordYGradient, false, kStepVelocityFile},
    {kWordXYGradient, false, kStepVelocityFile},
    {kWordXConductivity, true, kStepMaterialFile},
    {kWordYConductivity, true, kStepMaterialFile},
    {kWordWaterContent, false, kStepMaterialFile},
};

}  // namespace

// The material file gives one conductivity per point. It serves as Kx, and this ratio times it is
// Ky: K = 2e-6 with a ratio of 0.5 gives Ky = 1e-6.
float SeepageConductivityRatio(const ResultMaterial& material) {
    return material.reals[0];
}

bool SeepageStepFileName(const std::string& headPath, char letter, std::string& name) {
    return vh::framework::StepFileBeside(headPath, letter, name);
}

// Works in two passes: the first marks the nodes of elements with a contoured material, the second
// computes from primaryValue, so the heads must be in the nodes before the call. A node shared by
// a contoured and an uncontoured element counts as covered.
void ComputeNodalPressures(ResultProblem& problem) {
    std::vector<ResultNodeValues>& values = FieldOf(problem).nodeValues;
    std::vector<char> covered(problem.nodes.size(), 0);
    for (const ResultElement& element : problem.elements) {
        const ResultMaterial* material = ElementMaterial(element, problem.materials);
        if (material == nullptr || material->model == 0) continue;
        for (const std::int32_t n : element.nodes) {
            // Node numbers in an element count from 1, the tables from 0. A number of zero or
            // less, or beyond the node table, is passed over.
            if (n >= 1 && static_cast<std::size_t>(n) <= covered.size()) covered[n - 1] = 1;
        }
    }
    const bool plan = problem.analysisView == kViewPlan;
    for (std::size_t i = 0; i < problem.nodes.size() && i < values.size(); ++i) {
        // Uncovered nodes are written too, with 0, so that no pressure of an earlier step is left
        // in them.
        float pressureHead = 0;
        if (covered[i]) {
            const ResultNode& node = problem.nodes[i];
            // A total head of 12 at y = 4.5 gives a pressure head of 7.5, and with a unit weight
            // of 9.81 a pressure of 73.575. A node above its head gets a negative value: head 3 at
            // y = 5 gives -2.
            pressureHead = node.primaryValue - (plan ? node.z : node.y);
        }
        values[i].values[kWordPressureHead] = pressureHead;
        values[i].values[kWordPressure] = pressureHead * problem.unitWeightOfWater;
    }
}

namespace {

// Shared by a fresh read and by heads kept from an earlier one, so both leave the same values. The
// heads and fluxes are indexed by node position, so they must hold an entry for each node of the
// problem.
void ApplyHeads(ResultProblem& problem, int step, const SeepageHeadValues& heads) {
    if (step >= 0 && static_cast<std::size_t>(step) < problem.steps.size()) {
        problem.steps[step].elapsedTime = heads.elapsedTime;
    }
    std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    for (std::size_t i = 0; i < problem.nodes.size() && i < nodeValues.size(); ++i) {
        problem.nodes[i].primaryValue = heads.heads[i];
        nodeValues[i].values[kWordNodalFlux] = heads.fluxes[i];
    }
    // Has to come last, as the pressures are computed from the heads just stored.
    ComputeNodalPressures(problem);
}

}  // namespace

int ReadSeepageHeadFileKeeping(ResultProblem& problem, int step, const std::string& path,
                               StepLoadOutcome& outcome, SeepageHeadsRead& kept) {
    kept = SeepageHeadsRead{};
    // The stamp is taken before the read: if the file is rewritten meanwhile, the later comparison
    // sees a different stamp and the kept values are not used.
    kept.stamp = vh::TakeFileStamp(path);
    std::string failed;
    const ResultFileRead read =
        ReadSeepageHeadFile(path, static_cast<int>(problem.nodes.size()), kept.values, failed);
    if (read != ResultFileRead::Read) {
        kept = SeepageHeadsRead{};
        return FailStepLoad(outcome, kStepHeadFile, path, read == ResultFileRead::CannotOpen, failed);
    }
    // The path is set only after a good read, since HeadsStillHeld takes an empty path to mean
    // that nothing is kept. A failed read also leaves the nodes as they were, because ApplyHeads
    // has not run yet.
    kept.path = path;
    ApplyHeads(problem, step, kept.values);
    return 1;
}

int ReadSeepageHeadFileToNodes(ResultProblem& problem, int step, const std::string& path,
                               StepLoadOutcome& outcome) {
    // The kept values are dropped on return; this form exists with the signature that
    // ReadStepFiles is given for the head file.
    SeepageHeadsRead heads;
    return ReadSeepageHeadFileKeeping(problem, step, path, outcome, heads);
}

namespace {

// Used both when the velocity file is read and when groups are added one by one, so the two ways
// average the same quantities.
void PrepareVelocityPoints(const ResultElement&, const ElementPointValues& points, ElementPointValues& out) {
    PrepareVectorPointValues(points, out);
}

void ApplyVelocityMeans(ResultProblem& problem, const NodeValueAverager& averager) {
    ApplyNodeMeans(problem, averager, kVectorNodeQuantities,
                   [](float* w, const float* mean) { SetVectorNodeWords(w, mean, kWordXVelocity); });
}

}  // namespace

int ReadSeepageVelocityFileToNodes(ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome) {
    NodeValueAverager averager;
    const int read = AverageFileToNodes(problem, path, kStepVelocityFile, SeepageResultKind::Velocity,
                                        kVectorNodeQuantities, averager, outcome, PrepareVelocityPoints);
    // The words are written only after the last row was taken, so a file that fails halfway leaves
    // the velocity words unchanged.
    if (read != 1) return 0;
    ApplyVelocityMeans(problem, averager);
    return 1;
}

// Must succeed before the first AddSeepageVelocityGroup. The path has to be the one
// FindExistingPath gives, because VelocitiesStillHeld compares it with that, and the stamp is
// taken before the groups are added so that a later change of the file shows.
bool StartSeepageVelocityMeans(const ResultProblem& problem, const std::string& path,
                               SeepageVelocityMeans& means) {
    means.path = path;
    means.stamp = vh::TakeFileStamp(path);
    return means.averager.Start(problem.nodes.size(), kVectorNodeQuantities);
}

bool AddSeepageVelocityGroup(const ResultProblem& problem, SeepageVelocityMeans& means, std::size_t slot,
                             const ElementPointValues& points) {
    return AddPointGroupToNodes(problem, means.averager, slot, points, PrepareVelocityPoints);
}

int ReadSeepageMaterialFileToNodes(ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome) {
    // Rows: pressure, conductivity, slope of the water-content function, water content. Per point: log Kx,
    // log Ky (Kx times the material's ratio), water content, slope.
    NodeValueAverager averager;
    const int read = AverageFileToNodes(
        problem, path, kStepMaterialFile, SeepageResultKind::Material, 4, averager, outcome,
        [&](const ResultElement& element, const ElementPointValues& points, ElementPointValues& out) {
            const ResultMaterial* material = ElementMaterial(element, problem.materials);
            // Without a material the ratio is 0, so Ky has no logarithm and is left to the marker
            // handling below.
            const float ratio = material != nullptr ? SeepageConductivityRatio(*material) : 0.0f;
            for (int p = 0; p < points.pointCount; ++p) {
                out.values[0][p] = LogOrMarker(points.values[1][p]);
                out.values[1][p] = LogOrMarker(points.values[1][p] * ratio);
                // The file has the slope before the water content; the two change places here, and
                // the means below are picked up in this new order.
                out.values[2][p] = points.values[3][p];
                out.values[3][p] = points.values[2][p];
            }
            // Waits until the loop has filled all points, since it works on the element's whole
            // row of logarithms at once.
            ReplaceLogMarkers(out.values[0], points.pointCount);
            ReplaceLogMarkers(out.values[1], points.pointCount);
        });
    if (read != 1) return 0;
    ApplyNodeMeans(problem, averager, 4, [](float* w, const float* mean) {
        // The mean was taken of logarithms, so raising 10 to it gives a geometric mean: 1e-4 and
        // 1e-6 average to -5 and give 1e-5, where a plain mean would give 5.05e-5.
        w[kWordXConductivity] = std::pow(10.0f, mean[0]);
        w[kWordYConductivity] = std::pow(10.0f, mean[1]);
        w[kWordWaterContent] = mean[2];
        w[kWordWaterContentSlope] = mean[3];
    });
    return 1;
}

int ReadSeepageFluxFileToSections(ResultProblem& problem, const std::string& path, StepLoadOutcome& outcome) {
    return ReadFluxTotalsToSections(problem, path, kStepFluxFile, ReadSeepageFluxTotals, outcome);
}

namespace {

// A stamp of each file of `flags` in the order head, velocity, material, flux; not valid for a file that
// does not exist. False when the files' names cannot be made (the load then fails on its own).
bool StampStepFiles(const std::string& headPath, int flags, std::vector<vh::FileFingerprint>& stamps) {
    // The stamps carry no file names, so this fixed order is what tells them apart: flags for head
    // and material give two stamps, the head's first.
    const std::pair<int, char> kinds[] = {
        {kStepHeadFile, 'h'}, {kStepVelocityFile, 'v'}, {kStepMaterialFile, 'm'}, {kStepFluxFile, 'f'}};
    for (const auto& [file, letter] : kinds) {
        if (!(flags & file)) continue;
        std::string path = headPath;
        if (file != kStepHeadFile && !SeepageStepFileName(headPath, letter, path)) return false;
        const std::string found = vh::FindExistingPath(path);
        // A missing file still takes its place in the list, so the stamps after it do not shift.
        stamps.push_back(found.empty() ? vh::FileFingerprint{} : vh::TakeFileStamp(found));
    }
    return true;
}

// Whether the heads were read from the head file as it stands now.
bool HeadsStillHeld(const SeepageHeadsRead& heads, const std::string& headPath) {
    if (heads.path.empty()) return false;
    const std::string found = vh::FindExistingPath(headPath);
    return !found.empty() && found == heads.path &&
           vh::SameFileFingerprint(heads.stamp, vh::TakeFileStamp(found));
}

// Whether the means were taken from the velocity file beside the head file as it stands now.
bool VelocitiesStillHeld(const SeepageVelocityMeans& velocities, const std::string& headPath) {
    std::string path;
    if (velocities.path.empty() || !SeepageStepFileName(headPath, 'v', path)) return false;
    const std::string found = vh::FindExistingPath(path);
    return !found.empty() && found == velocities.path &&
           vh::SameFileFingerprint(velocities.stamp, vh::TakeFileStamp(found));
}

}  // namespace

// Goes from the cheapest way to the dearest: the step is already loaded, its values are still held
// from the last load, or its files are read, with kept heads and velocities standing in where
// their files are unchanged.
int LoadSeepageStep(ResultProblem& problem, int step, int flags, StepLoadOutcome& outcome,
                    const SeepageVelocityMeans* velocities, const SeepageHeadsRead* heads) {
    if (step < 0 || static_cast<std::size_t>(step) >= problem.steps.size()) return 0;
    // Decided by the step alone; the flags are not compared here.
    if (step == FieldOf(problem).loadedStep) return 1;
    const std::string& headPath = problem.steps[step].resultPath;
    std::vector<vh::FileFingerprint> stamps;
    // Stamped before any reading, so a file rewritten during the load will not match its stamp the
    // next time.
    const bool stamped = StampStepFiles(headPath, flags, stamps);
    if (stamped && LoadedStepStillHeld(problem, headPath, flags, stamps)) {
        const LoadedStepRecord& kept = FieldOf(problem).loadedStepRecord;
        // Which files were read is restored along with the held values, because a contour quantity
        // is shown only when its file was read.
        FieldOf(problem).stepFilesRead = kept.filesRead;
        if (kept.filesRead & kStepHeadFile) problem.steps[step].elapsedTime = kept.elapsedTime;
        outcome.missingFiles.insert(outcome.missingFiles.end(), kept.missingFiles.begin(),
                                    kept.missingFiles.end());
        return 1;
    }
    // The old record goes before any node value changes; otherwise a load that fails partway could
    // later pass for the step held before.
    ForgetLoadedStep(problem);
    // The outcome may arrive with entries of its own. With two there already and one added by this
    // load, only the third is remembered for the step.
    const std::size_t missingBefore = outcome.missingFiles.size();
    static constexpr StepFileKind kBesides[] = {
        {kStepVelocityFile, 'v', ReadSeepageVelocityFileToNodes, true},
        {kStepMaterialFile, 'm', ReadSeepageMaterialFileToNodes, true},
        {kStepFluxFile, 'f', ReadSeepageFluxFileToSections}};
    const bool velocitiesHeld =
        velocities != nullptr && (flags & kStepVelocityFile) && VelocitiesStillHeld(*velocities, headPath);
    const bool headsHeld = heads != nullptr && (flags & kStepHeadFile) && HeadsStillHeld(*heads, headPath);
    // Files with kept values are taken out of the read: flags for head and velocity with the heads
    // held leave only the velocity file to read.
    int reading = flags;
    if (velocitiesHeld) reading &= ~kStepVelocityFile;
    if (headsHeld) reading &= ~kStepHeadFile;
    const int read =
        ReadStepFiles(problem, step, reading, kStepHeadFile, ReadSeepageHeadFileToNodes, kBesides, outcome);
    // The head file comes before every other: read, its values would stand whatever failed after it.
    if (headsHeld && (read == 1 || outcome.failedFile != kStepHeadFile)) {
        ApplyHeads(problem, step, heads->values);
        // ReadStepFiles was not asked for this file, so its bit is added by hand.
        FieldOf(problem).stepFilesRead |= kStepHeadFile;
    }
    // The velocity file comes first of the files beside the head file: read, its words would stand
    // whatever failed after it, and not when the head file failed.
    if (velocitiesHeld && (read == 1 || outcome.failedFile != kStepHeadFile)) {
        ApplyVelocityMeans(problem, velocities->averager);
        FieldOf(problem).stepFilesRead |= kStepVelocityFile;
    }
    // Kept values applied above stay in the nodes after a failure, but the step is not remembered,
    // so the next load does not rely on them.
    if (!read) return 0;
    if (stamped) {
        RememberLoadedStep(problem, headPath, flags, std::move(stamps),
                           std::vector<std::string>(outcome.missingFiles.begin() + missingBefore,
                                                    outcome.missingFiles.end()),
                           problem.steps[step].elapsedTime);
    }
    return 1;
}

namespace {

// The rows of a velocity or material file, each group of an element in the block handed to `take`.
template <typename Take>
int ReadBlockRows(ResultProblem& problem, const std::string& path, int file, SeepageResultKind kind,
                  const GaussPointBlock& block, StepLoadOutcome& outcome, Take take) {
    // The same rows as for the nodes, but the values go into the block point by point, with no
    // averaging.
    SeepageResultInput in;
    if (!OpenSeepagePointFile(in, path, file, kind, outcome)) return 0;
    SeepagePointRows rows(in, problem.elements);
    const int read = ReadPointGroupsIntoBlock(
        problem, 4, block, [&](PointRow& row) { return rows.Next(row, 4); }, take);
    return read == 1 ? 1 : FailStepLoad(outcome, file, path, false, in.Line());
}

}  // namespace

int LoadSeepageGaussPointBlock(ResultProblem& problem, GaussPointBlock& block, int e,
                               StepLoadOutcome& outcome) {
    if (block.Holds(e)) return 1;
    if (problem.steps.empty() || e < 0 || static_cast<std::size_t>(e) >= problem.elements.size()) return 0;
    int first = 0, last = 0;
    // The range is chosen around e, so later requests for elements inside it are answered by the
    // Holds check without reading.
    ChooseGaussPointBlock(e, static_cast<int>(problem.elements.size()), first, last);
    if (!block.Allocate(first, last, kSeepageGaussQuantities)) {
        return FailStepLoad(outcome, kStepMaterialFile, problem.steps[0].resultPath, false, "");
    }
    const std::string& headPath = problem.steps[0].resultPath;
    std::string velocityPath, materialPath;
    if (!SeepageStepFileName(headPath, 'v', velocityPath) ||
        !SeepageStepFileName(headPath, 'm', materialPath)) {
        // On this and the later failures the block is emptied, so a half-filled one is not taken
        // for loaded at the next request.
        block.Clear();
        return FailStepLoad(outcome, kStepVelocityFile, headPath, true, "");
    }
    const std::string velocities = vh::FindExistingPath(velocityPath);
    // A missing file is only listed; the other file is still read into the block.
    if (velocities.empty()) outcome.missingFiles.push_back(velocityPath);
    if (!velocities.empty() &&
        !ReadBlockRows(problem, velocities, kStepVelocityFile, SeepageResultKind::Velocity, block, outcome,
                       [&](int slot, const ElementPointValues& points) {
                           StoreVectorBlockValues(block, slot, points, kGaussXVelocity);
                       })) {
        block.Clear();
        return 0;
    }
    const std::string materials = vh::FindExistingPath(materialPath);
    if (materials.empty()) outcome.missingFiles.push_back(materialPath);
    if (!materials.empty() &&
        !ReadBlockRows(problem, materials, kStepMaterialFile, SeepageResultKind::Material, block, outcome,
                       [&](int slot, const ElementPointValues& points) {
                           // The slot is the element's index in the whole problem, not its offset
                           // within the block.
                           const ResultMaterial* material =
                               ElementMaterial(problem.elements[slot], problem.materials);
                           const float ratio =
                               material != nullptr ? SeepageConductivityRatio(*material) : 0.0f;
                           for (int p = 0; p < points.pointCount; ++p) {
                               block.At(slot, kGaussPressure, p) = points.values[0][p];
                               block.At(slot, kGaussXConductivity, p) = points.values[1][p];
                               // Conductivities stay plain here: the logarithms of the node path
                               // serve averaging, and nothing is averaged in the block.
                               block.At(slot, kGaussYConductivity, p) = points.values[1][p] * ratio;
                               block.At(slot, kGaussWaterContentSlope, p) = points.values[2][p];
                               block.At(slot, kGaussWaterContent, p) = points.values[3][p];
                           }
                       })) {
        block.Clear();
        return 0;
    }
    return 1;
}

bool SeepageContourQuantity(int index, FieldQuantity& quantity, int& file) {
    return ContourQuantityOf(kContourQuantities, index, quantity, file);
}

// By the table these are indices 3 to 5, the velocities, and 9 and 10, the conductivities.
bool IsSeepageLogQuantity(int index) {
    return IsLogContourQuantity(kContourQuantities, index);
}

// Works on what the last load left in the nodes, so the step has to be loaded with the file that
// the quantity's table row names.
int ComputeSeepageNodeValues(ResultProblem& problem, int index, bool infiniteElementsShown, float& min,
                             float& max) {
    return ComputeContourQuantityNodeValues(problem, kContourQuantities, index, infiniteElementsShown, min,
                                            max);
}

}  // namespace vh::seepage
