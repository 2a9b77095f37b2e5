#include "thermal/contour/thermal_problem_loader.h"

#include "contourcore/contours/contour_generation.h"
#include "contourcore/contours/contour_refresh.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/step_load_messages.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "platform/base/paths.h"
#include "thermal/contour/thermal_step_results.h"
#include "thermal/contour/thermal_time_steps.h"

using namespace vh::contourcore;
using vh::framework::MessageOwner;
using vh::framework::ShowResourceMessageWithText;

namespace vh::thermal {

namespace {

constexpr int kCannotOpenFileMessage = 1036;  // "Cannot open file."
constexpr int kCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n"

bool InfiniteElementsContoured() {
    return IsResultViewShown(kResultViewInfiniteContours);
}

}  // namespace

int ThermalProblemLoader::ReadDataForDisplay(ResultProblem& problem, const std::string& path,
                                             std::string& line, bool& cannotOpen) {
    cannotOpen = false;
    const std::string found = vh::FindExistingPath(path);
    if (found.empty()) {
        cannotOpen = true;
        return 0;
    }
    analysis_ = ThermalAnalysis{};
    if (!ReadThermalDataForDisplay(problem, problem.edges, analysis_, found, line)) {
        cannotOpen = line.empty();
        return 0;
    }
    ThermalTimeStepsOutcome steps;
    if (!ReadThermalTimeSteps(problem, found, steps)) {
        cannotOpen = steps.cannotOpen;
        line = steps.failedLine;
        return 0;
    }
    return 1;
}

int ThermalProblemLoader::LoadSelectedSteps(ResultProblem& problem) {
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
    ShowMissingStepFiles(outcome);
    return 1;
}

int ThermalProblemLoader::GenerateStepContours(ResultProblem& problem) {
    return vh::contourcore::GenerateStepContours(problem, ComputeThermalNodeValues);
}

int ThermalProblemLoader::ChooseStepsWithoutDialog(ResultProblem& problem) {
    const std::string dataPath = vh::framework::g_dataFilePath;
    ThermalTimeStepsOutcome outcome;
    if (!ReadThermalTimeSteps(problem, dataPath, outcome)) {
        if (outcome.cannotOpen)
            ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + dataPath);
        else
            ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage, outcome.failedLine);
        return 0;
    }
    const std::string& stem = problem.fileNames.resultStems[0];
    StepFileRecord chosen;
    bool found = false;
    auto take = [&](int step) {
        if (found) return;
        const std::string path = StepResultPath(dataPath, stem, step);
        if (path.empty() || vh::FindExistingPath(path).empty()) return;
        chosen = StepFileRecord{path, 0.0f, step};
        found = true;
    };
    if (problem.analysisCode == kAnalysisSteadyState) {
        take(kStepSteadyState);
    } else {
        for (int j = static_cast<int>(problem.timeSteps.size()); j >= 1 && !found; --j) {
            if (problem.timeSteps[static_cast<std::size_t>(j - 1)].save) take(j);
        }
        take(kStepInitialState);
    }
    if (!found) {
        const std::string path = StepResultPath(
            dataPath, stem,
            problem.analysisCode == kAnalysisSteadyState ? kStepSteadyState : kStepInitialState);
        ShowCannotOpenStepFile(kStepTemperatureFile, path.empty() ? dataPath : path);
        return 0;
    }
    if (ResetResultProblemKeepingSelection(problem) < 0) return -1;
    problem.steps.assign(1, chosen);
    return 1;
}

}  // namespace vh::thermal
