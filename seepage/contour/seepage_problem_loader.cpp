/*
 * Loads a seepage problem for display in stages: the data file with its time steps, the head files
 * of the selected steps with their water tables, the velocity and flux files of a lone step, and
 * the full set of files for one step. Three members carry a read from one stage to a later one, so
 * that a large file need not be parsed twice: the checked data tables, the last step's heads and
 * the averaged velocities. They are dropped once used or when their stage starts over.
 */
#include "seepage/contour/seepage_problem_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldcontours/element_contours.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/open/default_step_choice.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/field_node_values.h"
#include "contourcore/results/step_load_messages.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "platform/base/paths.h"
#include "seepage/contour/seepage_point_rows.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/contour/seepage_time_steps.h"
#include "seepage/files/result_file_readers.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

void ShowCannotOpen(int file, const std::string& path) {
    ShowCannotOpenStepFile(file, path);
}

int ShowStepFailure(const StepLoadOutcome& outcome) {
    return ShowStepLoadFailure(outcome);
}

bool InfiniteElementsContoured() {
    return IsResultViewShown(kResultViewInfiniteContours);
}

// The step's water table: the zero line of its pressures, one line set per step in step order.
int AppendWaterTable(ResultProblem& problem) {
    float min = 0, max = 0;
    const FieldQuantity pressure{kWordPressure, false};
    // A step whose pressures give no node values still takes an empty set, so the index of a line
    // set remains the index of its step.
    if (!ComputeFieldNodeValues(problem.nodes, FieldOf(problem).nodeValues, problem.elements,
                                problem.materials, InfiniteElementsContoured(), pressure, min, max)) {
        g_contours.timeLines.emplace_back();
        return 1;
    }
    const ContourMesh mesh{problem.nodes, problem.elements, problem.materials, InfiniteElementsContoured()};
    return GenerateSingleLevelContour(mesh, 0.0f);
}

// The element vectors of the velocity file: per element the mean of its points' velocities, drawn at the
// angle the drawing's scales give it; the largest magnitude scales every arrow. The same pass averages the
// file over the nodes for the step's load into `means`, left empty when that average would have refused
// the file or memory ran short (the load then reads the file and fails as it would have).
int ReadElementVectors(ResultProblem& problem, const std::string& path, StepLoadOutcome& outcome,
                       SeepageVelocityMeans& means) {
    means = SeepageVelocityMeans{};
    SeepageResultInput in;
    if (!OpenSeepagePointFile(in, path, kStepVelocityFile, SeepageResultKind::Velocity, outcome)) return 0;
    outcome.failedFile = kStepVelocityFile;
    outcome.failedPath = path;
    bool averaging = StartSeepageVelocityMeans(problem, path, means);
    SeepagePointRows rows(in, problem.elements);
    for (ResultElement& e : problem.elements) e.vectorAngle = e.vectorMagnitude = 0;
    // Starts below any magnitude so that the first element replaces it even at zero speed; with an
    // empty element table it stays negative and is raised to 0 when stored.
    float largest = -1e30f;
    double largestX = 0, largestY = 0;
    using vh::framework::g_horizontalScale;
    using vh::framework::g_verticalScale;
    // Turns the angle from problem units into drawing units. With a horizontal scale of 200 and a
    // vertical one of 100 the aspect is 2, and a mean velocity of (1, 1) is drawn at atan2(2, 1),
    // about 63.4 degrees, while its magnitude stays 1.414.
    const double aspect = g_verticalScale != 0 ? static_cast<double>(g_horizontalScale) / g_verticalScale : 1;
    const int read = ReadElementPointGroups(
        problem.elements, 4, [&](PointRow& row) { return rows.Next(row, 4); },
        [&](std::size_t slot, const ElementPointValues& points) {
            // Once a group is refused the averaging stops for good, but the vectors go on being
            // read; the partial average is discarded after the loop.
            if (averaging) averaging = AddSeepageVelocityGroup(problem, means, slot, points);
            double sx = 0, sy = 0;
            for (int p = 0; p < points.pointCount; ++p) {
                sx += points.values[0][p];
                sy += points.values[1][p];
            }
            const double mx = points.pointCount > 0 ? sx / points.pointCount : 0;
            const double my = points.pointCount > 0 ? sy / points.pointCount : 0;
            ResultElement& e = problem.elements[slot];
            // Horizontal flow is settled without the arctangent: (3, 0) gives 0, (-3, 0) gives
            // 180, and a zero mean gives 0.
            e.vectorAngle = my != 0   ? static_cast<float>(std::atan2(my * aspect, mx) * 180.0 / M_PI)
                            : mx >= 0 ? 0.0f
                                      : 180.0f;
            e.vectorMagnitude = static_cast<float>(std::hypot(mx, my));
            if (e.vectorMagnitude > largest) {
                largest = e.vectorMagnitude;
                largestX = mx;
                largestY = my;
            }
            return true;
        });
    if (read != 1) {
        outcome.failedLine = in.Line();
        means = SeepageVelocityMeans{};
        return 0;
    }
    if (!averaging) means = SeepageVelocityMeans{};
    RememberLargestVector(std::max(largest, 0.0f), largestX, largestY);
    return 1;
}

// Values are compared exactly, without a tolerance: the slightest difference makes
// ReadDataForDisplay read the time steps again.
bool SameAnalysisAndSteps(const ResultProblem& a, const ResultProblem& b) {
    const std::vector<TimeStepRecord>& aSteps = FieldOf(a).timeSteps;
    const std::vector<TimeStepRecord>& bSteps = FieldOf(b).timeSteps;
    if (a.analysisCode != b.analysisCode || a.analysisView != b.analysisView ||
        a.unitWeightOfWater != b.unitWeightOfWater || aSteps.size() != bSteps.size())
        return false;
    for (std::size_t i = 0; i < aSteps.size(); ++i) {
        const TimeStepRecord &x = aSteps[i], &y = bSteps[i];
        if (x.increment != y.increment || x.elapsedTime != y.elapsedTime || x.save != y.save) return false;
    }
    return true;
}

}  // namespace

// The head file's name is the data path up to its last period, then `headStem`, then the step in
// at least two digits: "dam.dat", ".h" and step 7 give "dam.h07", step 100 gives "dam.h100". A
// period in a folder name or at the start of the file name does not count as an extension.
bool SeepageStepRecord(const std::string& dataPath, const std::string& headStem, int step,
                       StepFileRecord& record) {
    const std::size_t nameAt = vh::FileNameOffset(dataPath);
    const std::size_t period = dataPath.rfind('.');
    if (period == std::string::npos || period <= nameAt) return false;
    char digits[16];
    if (step == kStepInitialState)
        std::snprintf(digits, sizeof digits, "in");
    else
        std::snprintf(digits, sizeof digits, "%02d", step);
    record.resultPath = dataPath.substr(0, period) + headStem + digits;
    record.stepNumber = step;
    record.elapsedTime = 0;
    return true;
}

// Tries the tables kept by CheckDataFileForOpen first and reads the file when they cannot be
// taken. On 0, `cannotOpen` tells a file that could not be opened from one with an unreadable
// line, which is then in `line`.
int SeepageProblemLoader::ReadDataForDisplay(ResultProblem& problem, const std::string& path,
                                             std::string& line, bool& cannotOpen) {
    velocityAhead_ = SeepageVelocityMeans{};
    cannotOpen = false;
    const std::string found = vh::FindExistingPath(path);
    if (found.empty()) {
        cannotOpen = true;
        return 0;
    }
    // The analysis and time steps the steps were chosen with are those the file gives, unless it names a
    // companion file, which may have changed since.
    const ResultProblem& ahead = readAhead_.tables;
    // Must be settled before the tables are taken: TakeSeepageDataRead empties `readAhead_`, and
    // `ahead` refers into it.
    const bool stepsAsRead =
        readAhead_.timeStepsRead && SameAnalysisAndSteps(ahead, problem) &&
        (ahead.analysisCode == kAnalysisSteadyState || ahead.analysisCode == kAnalysisTransient);
    if (TakeSeepageDataRead(readAhead_, found, problem, FieldOf(problem).edges)) {
        if (stepsAsRead) return 1;
    } else {
        ForgetReadAhead();
        if (!ReadSeepageDataForDisplay(problem, FieldOf(problem).edges, found, line)) {
            cannotOpen = line.empty();
            return 0;
        }
    }
    // The analysis kind, view and unit weight of water come with the time steps.
    TimeStepsOutcome steps;
    if (!ReadSeepageTimeSteps(problem, found, steps)) {
        cannotOpen = steps.cannotOpen;
        line = steps.failedLine;
        return 0;
    }
    return 1;
}

void SeepageProblemLoader::ForgetReadAhead() {
    readAhead_ = SeepageDataRead{};
    headsAhead_ = SeepageHeadsRead{};
}

// The kept tables are matched by path text as well as by file stamp, so `path` should be spelled
// as FindExistingPath gives it; under another spelling the file is read a second time.
int SeepageProblemLoader::CheckDataFileForOpen(const std::string& path, const ResultProblem& steps,
                                               std::string& failedLine) {
    ForgetReadAhead();
    if (!ReadSeepageDataToKeep(path, readAhead_, failedLine)) return 0;
    ResultProblem& kept = readAhead_.tables;
    kept.analysisCode = steps.analysisCode;
    kept.analysisView = steps.analysisView;
    kept.unitWeightOfWater = steps.unitWeightOfWater;
    FieldOf(kept).timeSteps = FieldOf(steps).timeSteps;
    // Set last, once the analysis and time steps are in the kept tables: it is what lets
    // ReadDataForDisplay skip reading them again.
    readAhead_.timeStepsRead = true;
    return 1;
}

// Each water table is computed from the node values just read, so a step must be contoured before
// the next head file is read. With three steps, the first two are read plainly and the third is
// also kept in `headsAhead_` for LoadStep. The first failure ends the loop with 0.
int SeepageProblemLoader::LoadSelectedSteps(ResultProblem& problem) {
    headsAhead_ = SeepageHeadsRead{};
    g_contours.timeLines.clear();
    for (std::size_t i = 0; i < problem.steps.size(); ++i) {
        const std::string& path = problem.steps[i].resultPath;
        const std::string found = vh::FindExistingPath(path);
        if (found.empty()) {
            ShowCannotOpen(kStepHeadFile, path);
            return 0;
        }
        StepLoadOutcome outcome;
        // The last step is the one loaded next.
        const int read =
            i + 1 == problem.steps.size()
                ? ReadSeepageHeadFileKeeping(problem, static_cast<int>(i), found, outcome, headsAhead_)
                : ReadSeepageHeadFileToNodes(problem, static_cast<int>(i), found, outcome);
        if (!read) return ShowStepFailure(outcome);
        if (!AppendWaterTable(problem)) return 0;
    }
    return 1;
}

// With no step or several chosen, both flags stay 0 and the answer is still 1. A velocity or flux
// file that does not exist leaves its flag at 0 without failing, whereas one that exists but
// cannot be read gives 0.
int SeepageProblemLoader::LoadSingleStepVectorFluxFiles(ResultProblem& problem) {
    velocityAhead_ = SeepageVelocityMeans{};
    problem.vectorsAvailable = 0;
    problem.fluxesAvailable = 0;
    if (problem.steps.size() != 1) return 1;
    const std::string& head = problem.steps.front().resultPath;
    std::string velocities, fluxes;
    if (!SeepageStepFileName(head, 'v', velocities)) {
        ShowCannotOpen(kStepVelocityFile, head);
        return 0;
    }
    if (!SeepageStepFileName(head, 'f', fluxes)) {
        ShowCannotOpen(kStepFluxFile, head);
        return 0;
    }
    StepLoadOutcome outcome;
    const std::string velocityFound = vh::FindExistingPath(velocities);
    if (!velocityFound.empty()) {
        if (!ReadElementVectors(problem, velocityFound, outcome, velocityAhead_))
            return ShowStepFailure(outcome);
        problem.vectorsAvailable = 1;
    }
    const std::string fluxFound = vh::FindExistingPath(fluxes);
    if (!fluxFound.empty()) {
        if (!ReadSeepageFluxFileToSections(problem, fluxFound, outcome)) return ShowStepFailure(outcome);
        problem.fluxesAvailable = 1;
    }
    return 1;
}

// Both kept reads are passed on to spare reading those files again, and dropped afterwards whether
// or not the load succeeded, so that a later step cannot receive them. Missing files are reported
// after a successful load and do not change its answer.
int SeepageProblemLoader::LoadStep(ResultProblem& problem, int step) {
    StepLoadOutcome outcome;
    const int loaded =
        LoadSeepageStep(problem, step, kStepHeadFile | kStepVelocityFile | kStepMaterialFile | kStepFluxFile,
                        outcome, &velocityAhead_, &headsAhead_);
    velocityAhead_ = SeepageVelocityMeans{};
    headsAhead_ = SeepageHeadsRead{};
    if (!loaded) return ShowStepFailure(outcome);
    ShowMissingStepFiles(outcome);
    return 1;
}

int SeepageProblemLoader::GenerateStepContours(ResultProblem& problem) {
    return vh::contourcore::GenerateStepContours(problem, ComputeSeepageNodeValues);
}

// Gives the shared default choice the seepage way of reading time steps and of naming a step's
// head file, with the head file as the primary one.
int SeepageProblemLoader::ChooseStepsWithoutDialog(ResultProblem& problem) {
    DefaultStepChoice choice;
    choice.readTimeSteps = [](ResultProblem& p, const std::string& dataPath, bool& cannotOpen,
                              std::string& failedLine) {
        TimeStepsOutcome outcome;
        const bool read = ReadSeepageTimeSteps(p, dataPath, outcome);
        cannotOpen = outcome.cannotOpen;
        failedLine = outcome.failedLine;
        return read;
    };
    choice.stepRecord = SeepageStepRecord;
    choice.primaryFile = kStepHeadFile;
    return ChooseDefaultStep(problem, vh::framework::g_dataFilePath, choice);
}

int ShowSeepageStepFailure(const StepLoadOutcome& outcome) {
    return ShowStepLoadFailure(outcome);
}

}  // namespace vh::seepage
