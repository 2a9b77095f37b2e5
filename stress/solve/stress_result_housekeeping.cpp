/*
 * Ties the shared result-file routines to a stress problem by handing them its base path, its
 * result letters and its time table.
 */
#include "stress/solve/stress_result_housekeeping.h"

#include <vector>

#include "framework/core/data_file_name.h"
#include "solvecore/result_housekeeping.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

int DeleteOldStressResultFiles(const StressJob& job) {
    const StressProblem& p = job.problem;
    int dot = 0, length = 0;
    // The name is checked before anything is deleted, because the base path used to find the old
    // files comes from it. The position and length it yields are not used further.
    if (!vh::framework::FindFileExtension(p.dataFilePath, dot, length, kMsgInvalidDataFileName, nullptr)) {
        job.Message(kMsgInvalidDataFileName);
        return 0;
    }
    // The result names a file that could not be deleted; an empty one means that none was left.
    const std::string kept = vh::solvecore::DeleteEarlierOutputs(
        vh::framework::PathWithoutExtension(p.dataFilePath),
        {kStressResultLetters, job.run.startStep, false, false}, kStrDeletingOldOutputs,
        [&job](std::string_view line) { job.channel.PanelLine(line); });
    if (kept.empty()) return 1;
    job.Message(kMsgCannotDeleteOldOutput, kept);
    return 0;
}

int FindLastSavedStressStep(const StressProblem& problem, char letter) {
    // Entry 0 belongs to step 1, the order of the time table.
    std::vector<float> elapsed;
    elapsed.reserve(problem.timeSteps.size());
    for (const TimeStepRecord& step : problem.timeSteps) elapsed.push_back(step.elapsedTime);
    return vh::solvecore::FindLastSavedStep(vh::framework::PathWithoutExtension(problem.dataFilePath), letter,
                                            elapsed);
}

bool IsOwnStressResultFile(const StressProblem& problem, const std::string& file) {
    return !file.empty() && vh::framework::IsFileOfProblem(file, problem.dataFilePath);
}

}  // namespace vh::stress
