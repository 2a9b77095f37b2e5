/*
 * Reads a stress problem for display, checks and loads its chosen steps, and supplies the
 * contouring with node values. Reading the data file only reports a failure through its arguments,
 * while the step functions show it through ShowStressStepLoadFailure and return its 0. LoadStep
 * fills the node fields and tables_, from which GenerateStepContours then works, so the load comes
 * first. Results are 1 for success and 0 for failure.
 */
#include "stress/contour/stress_problem_loader.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/open/default_step_choice.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "platform/base/paths.h"
#include "stress/contour/stress_data_reading.h"
#include "stress/contour/stress_quantities.h"
#include "stress/contour/stress_time_steps.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

// "Cannot open displacement file." ... "Cannot open property file." and "Cannot read displacement file.
// Line:\n" ... "Cannot read property file.  Line:\n", by the file's kind in load-flag order.
constexpr int kMsgCannotOpen[5] = {1948, 1043, 1044, 1949, 1046};
// Must keep the same order as kMsgCannotOpen, since one index from FileIndex picks from either.
constexpr int kMsgCannotRead[5] = {1105, 1106, 1107, 1950, 1951};
constexpr int kMsgNotEnoughMemory = 1138;

// Turns a load flag, a single bit, into its position: 1 gives 0, 4 gives 2, 16 gives 4. The
// shifting stops at 4, so a larger flag cannot index past the five messages, and 0 gives the
// first.
int FileIndex(int file) {
    int index = 0;
    while (file > 1 && index < 4) file >>= 1, ++index;
    return index;
}

// The module's state: the tables the contouring takes its node values from, which it asks through a plain
// function of the problem.
struct StressContourModule {
    // Not owned. It is null until the first GenerateStepContours, and ContourNodeValues then
    // returns 0. The loader whose tables it points to must outlive any contouring.
    StressResultTables* contoured = nullptr;
};
StressContourModule g_module;

int ContourNodeValues(ResultProblem& problem, int index, bool infiniteElementsShown, float& min, float& max) {
    if (g_module.contoured == nullptr) return 0;
    return ComputeStressNodeValues(problem, *g_module.contoured, index, infiniteElementsShown, min, max);
}

}  // namespace

// The order of the tests matters: a file that cannot be opened has no failed line either, and
// would otherwise be reported as lack of memory. That message is left for a failure with neither a
// line nor an early end of file.
int ShowStressStepLoadFailure(const StepLoadOutcome& outcome) {
    using vh::framework::MessageOwner;
    using vh::framework::ShowResourceMessageWithText;
    const int index = FileIndex(outcome.failedFile);
    if (outcome.cannotOpen) {
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotOpen[index], "\n" + outcome.failedPath);
    } else if (outcome.failedLine.empty() && !outcome.endedEarly) {
        ShowResourceMessageWithText(MessageOwner(), kMsgNotEnoughMemory, "");
    } else {
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotRead[index],
                                    outcome.failedLine + "\n" + outcome.failedPath);
    }
    return 0;
}

// An empty search result counts as a file that cannot be opened. The time steps are read after the
// data, so when they fail the problem and tables_ have already been filled; the caller gets the
// steps' own line and open state.
int StressProblemLoader::ReadDataForDisplay(ResultProblem& problem, const std::string& path,
                                            std::string& line, bool& cannotOpen) {
    cannotOpen = false;
    const std::string found = vh::FindExistingPath(path);
    if (found.empty()) {
        cannotOpen = true;
        return 0;
    }
    if (!ReadStressDataForDisplay(problem, tables_, found, line, &cannotOpen)) return 0;
    StressTimeStepsOutcome steps;
    if (!ReadStressTimeSteps(problem, found, steps)) {
        cannotOpen = steps.cannotOpen;
        line = steps.failedLine;
        return 0;
    }
    return 1;
}

// Settings are changed before the files are checked, so with several steps the contour levels and
// flags stay cleared even when a file turns out to be missing. The first missing file ends the
// check with one message.
int StressProblemLoader::LoadSelectedSteps(ResultProblem& problem) {
    g_contours.timeLines.clear();
    if (problem.steps.size() > 1) {
        // Several steps serve the graphs against time: no step's contours or displacement are drawn.
        g_contours.settings.levelCount = 0;
        for (const ResultViewFlag flag :
             {kResultViewVectors, kResultViewContourLines, kResultViewContourShading})
            g_resultSettings.viewFlags[flag] = 0;
    }
    for (const StepFileRecord& step : problem.steps) {
        // Every chosen step is one the solver wrote: a file gone since is named before anything is read.
        if (vh::FindExistingPath(step.resultPath).empty()) {
            StepLoadOutcome outcome;
            FailStepLoad(outcome, kStressStressFile, step.resultPath, true, "");
            return ShowStressStepLoadFailure(outcome);
        }
    }
    return 1;
}

// Clears both marks without reading a file. LoadStep sets vectorsAvailable later, so calling this
// after it would take the vectors away again.
int StressProblemLoader::LoadSingleStepVectorFluxFiles(ResultProblem& problem) {
    problem.vectorsAvailable = 0;
    problem.fluxesAvailable = 0;
    return 1;
}

int StressProblemLoader::LoadStep(ResultProblem& problem, int step) {
    StepLoadOutcome outcome;
    // Cleared before the read, so that the earlier step does not still count as loaded while its
    // values are being replaced.
    FieldOf(problem).loadedStep = -1;
    // The displacement is drawn at the length Draw Displacement keeps with the vectors' settings.
    const VectorSettings& vectors = g_resultSettings.vectors;
    tables_.displacement.lengthUnit = vectors.lengthUnit;
    tables_.displacement.maxLength = vectors.maxArrowLength;
    if (!LoadStressStep(problem, tables_, step, kAllStressFiles, vh::framework::g_horizontalScale,
                        vh::framework::g_verticalScale, outcome)) {
        return ShowStressStepLoadFailure(outcome);
    }
    // Vectors need both a single chosen step and a displacement file that was read. With two steps
    // the result is 0 even if the file was there.
    problem.vectorsAvailable =
        problem.steps.size() == 1 && (FieldOf(problem).stepFilesRead & kStressDisplacementFile) ? 1 : 0;
    const StressDisplacementSettings& d = tables_.displacement;
    RememberLargestVector(d.maxDisplacement, d.largestX, d.largestY);
    return 1;
}

int StressProblemLoader::GenerateStepContours(ResultProblem& problem) {
    // Set on every call, since ContourNodeValues is passed as a plain function and has no other
    // way to reach this loader's tables.
    g_module.contoured = &tables_;
    return vh::contourcore::GenerateStepContours(problem, ContourNodeValues);
}

int StressProblemLoader::ChooseStepsWithoutDialog(ResultProblem& problem) {
    DefaultStepChoice choice;
    choice.readTimeSteps = [](ResultProblem& p, const std::string& dataPath, bool& cannotOpen,
                              std::string& failedLine) {
        StressTimeStepsOutcome outcome;
        const bool read = ReadStressTimeSteps(p, dataPath, outcome);
        cannotOpen = outcome.cannotOpen;
        failedLine = outcome.failedLine;
        return read;
    };
    // An empty path means that the step has no stress file name, and the step is refused. The
    // reference step is reset before the choice is made, so an earlier one does not carry over.
    choice.stepRecord = [](const std::string& dataPath, const std::string&, int step,
                           StepFileRecord& record) {
        const std::string path = StressResultPath(dataPath, StressResultKind::Stress, step);
        if (path.empty()) return false;
        record = StepFileRecord{path, 0.0f, step};
        return true;
    };
    choice.primaryFile = kStressStressFile;
    problem.referenceStep = kNoReferenceStep;
    return ChooseDefaultStep(problem, vh::framework::g_dataFilePath, choice);
}

}  // namespace vh::stress
