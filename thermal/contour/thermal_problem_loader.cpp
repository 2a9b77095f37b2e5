/*
 * Carries out each stage of opening a thermal result for the shared open sequence, returning 1 on
 * success and 0 on failure. Reading the data file fills both the problem and the loader's own
 * analysis_, whose phase change temperature the loading of the chosen steps then uses, so the data
 * file has to be read first. The step loads pass a StepLoadOutcome down to the readers and turn a
 * failed one into a message.
 */
#include "thermal/contour/thermal_problem_loader.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/open/default_step_choice.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/step_load_messages.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "platform/base/paths.h"
#include "thermal/contour/thermal_step_results.h"
#include "thermal/contour/thermal_time_steps.h"

using namespace vh::contourcore;

namespace vh::thermal {

namespace {

bool InfiniteElementsContoured() {
    return IsResultViewShown(kResultViewInfiniteContours);
}

}  // namespace

int ThermalProblemLoader::ReadDataForDisplay(ResultProblem& problem, const std::string& path,
                                             std::string& line, bool& cannotOpen) {
    // The two failures are told apart here: cannotOpen is set when no file is found or it will not
    // open, while otherwise `line` names where reading stopped.
    cannotOpen = false;
    const std::string found = vh::FindExistingPath(path);
    if (found.empty()) {
        cannotOpen = true;
        return 0;
    }
    // The reader writes the analysis only when it meets an ANALYSIS section, so without this reset
    // a file lacking one would keep the previous problem's freezing point. A path that is not
    // found returns earlier and leaves the old analysis in place.
    analysis_ = ThermalAnalysis{};
    if (!ReadThermalDataForDisplay(problem, FieldOf(problem).edges, analysis_, found, line, &cannotOpen))
        return 0;
    ThermalTimeStepsOutcome steps;
    if (!ReadThermalTimeSteps(problem, found, steps)) {
        cannotOpen = steps.cannotOpen;
        line = steps.failedLine;
        return 0;
    }
    return 1;
}

int ThermalProblemLoader::LoadSelectedSteps(ResultProblem& problem) {
    // Cleared ahead of the file check, so a failed load leaves no lines of the earlier steps.
    g_contours.timeLines.clear();
    for (const StepFileRecord& step : problem.steps) {
        // Every chosen step is one the solver wrote: a file gone since is named before anything is read.
        if (vh::FindExistingPath(step.resultPath).empty()) {
            ShowCannotOpenStepFile(kStepTemperatureFile, step.resultPath);
            return 0;
        }
    }
    StepLoadOutcome outcome;
    if (!LoadSelectedThermalSteps(problem, analysis_.phaseChangeTemperature, InfiniteElementsContoured(),
                                  outcome)) {
        return ShowStepLoadFailure(outcome);
    }
    return 1;
}

int ThermalProblemLoader::LoadSingleStepVectorFluxFiles(ResultProblem& problem) {
    LargestVector largest;
    StepLoadOutcome outcome;
    if (!LoadSingleStepGradientFluxFiles(problem, vh::framework::g_horizontalScale,
                                         vh::framework::g_verticalScale, largest, outcome)) {
        return ShowStepLoadFailure(outcome);
    }
    // A negative magnitude is stored as zero: -1 becomes 0, 2.5 stays 2.5.
    if (problem.vectorsAvailable)
        RememberLargestVector(std::max(largest.magnitude, 0.0f), largest.x, largest.y);
    return 1;
}

int ThermalProblemLoader::LoadStep(ResultProblem& problem, int step) {
    StepLoadOutcome outcome;
    if (!LoadThermalStep(problem, step,
                         kStepTemperatureFile | kStepGradientFile | kStepMaterialFile | kStepFluxFile,
                         outcome)) {
        return ShowStepLoadFailure(outcome);
    }
    // A load can succeed with some files absent; they are reported, and the step still counts as
    // loaded.
    ShowMissingStepFiles(outcome);
    return 1;
}

int ThermalProblemLoader::GenerateStepContours(ResultProblem& problem) {
    // The qualification is needed: unqualified, the name would find this one-argument member
    // instead of the shared function.
    return vh::contourcore::GenerateStepContours(problem, ComputeThermalNodeValues);
}

int ThermalProblemLoader::ChooseStepsWithoutDialog(ResultProblem& problem) {
    DefaultStepChoice choice;
    choice.readTimeSteps = [](ResultProblem& p, const std::string& dataPath, bool& cannotOpen,
                              std::string& failedLine) {
        ThermalTimeStepsOutcome outcome;
        const bool read = ReadThermalTimeSteps(p, dataPath, outcome);
        cannotOpen = outcome.cannotOpen;
        failedLine = outcome.failedLine;
        return read;
    };
    choice.stepRecord = [](const std::string& dataPath, const std::string& stem, int step,
                           StepFileRecord& record) {
        const std::string path = StepResultPath(dataPath, stem, step);
        // An empty path means no record for this step, and `record` stays untouched.
        if (path.empty()) return false;
        record = StepFileRecord{path, 0.0f, step};
        return true;
    };
    choice.primaryFile = kStepTemperatureFile;
    return ChooseDefaultStep(problem, vh::framework::g_dataFilePath, choice);
}

}  // namespace vh::thermal
