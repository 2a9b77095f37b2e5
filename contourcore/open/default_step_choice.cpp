/*
 * Picks the one step a problem is shown with and stores it as the problem's only chosen step. The
 * product's callbacks read the time steps and name each step's files, and the first candidate
 * whose result file exists on disk wins. The problem is reset only after a step is found, so the
 * search still works on the data just read.
 */
#include "contourcore/open/default_step_choice.h"

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/results/step_load_messages.h"
#include "framework/core/messages.h"
#include "platform/base/paths.h"

using vh::framework::MessageOwner;
using vh::framework::ShowResourceMessageWithText;

namespace vh::contourcore {

namespace {

constexpr int kCannotOpenFileMessage = 1036;  // "Cannot open file."
constexpr int kCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n"

}  // namespace

int ChooseDefaultStep(ResultProblem& problem, const std::string& dataPath, const DefaultStepChoice& product) {
    bool cannotOpen = false;
    std::string failedLine;
    if (!product.readTimeSteps(problem, dataPath, cannotOpen, failedLine)) {
        if (cannotOpen)
            ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + dataPath);
        else
            ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage, failedLine + "\n" + dataPath);
        return 0;
    }
    const std::string& stem = problem.fileNames.resultStems[0];
    StepFileRecord chosen;
    bool found = false;
    // Once a step is found, later calls do nothing, so the order of the calls is the order of
    // preference.
    auto take = [&](int step) {
        StepFileRecord record;
        if (found || !product.stepRecord(dataPath, stem, step, record)) return;
        if (vh::FindExistingPath(record.resultPath).empty()) return;
        chosen = record;
        found = true;
    };
    if (problem.analysisCode == kAnalysisSteadyState) {
        take(kStepSteadyState);
    } else {
        // Step numbers start at 1 and the vector at 0. With steps 1 and 3 of 3 saved, 3 is tried
        // first, then 1, then the initial state.
        for (int j = static_cast<int>(FieldOf(problem).timeSteps.size()); j >= 1 && !found; --j) {
            if (FieldOf(problem).timeSteps[static_cast<std::size_t>(j - 1)].save) take(j);
        }
        take(kStepInitialState);
    }
    if (!found) {
        StepFileRecord record;
        // Asks for the record again only to name the missing file; without a path, the data file
        // is named.
        product.stepRecord(
            dataPath, stem,
            problem.analysisCode == kAnalysisSteadyState ? kStepSteadyState : kStepInitialState, record);
        ShowCannotOpenStepFile(product.primaryFile, record.resultPath.empty() ? dataPath : record.resultPath);
        return 0;
    }
    // The reset puts the old chosen steps back, so the new choice must be assigned after it.
    if (ResetResultProblemKeepingSelection(problem) < 0) return -1;
    problem.steps.assign(1, chosen);
    return 1;
}

}  // namespace vh::contourcore
