// The calculation thread's work: the analysis of the problem, then the result files of a run that did not
// complete removed, the lock released and the end of the run told to the interface.
#include <filesystem>
#include <system_error>

#include "programs/bravik2/bravik2_traits.h"
#include "slope/solve/data_file_reader.h"
#include "slope/solve/porepressure/seepage_head_file.h"
#include "slope/solve/porepressure/stress_result_files.h"
#include "slope/solve/solver_problem.h"
#include "solvecore/run_channel.h"
#include "solvecore/run_lock.h"
#include "solvecore/solver_shell.h"

namespace bravik2 {

namespace {

constexpr int kMsgNoFactorMethods = 2047;

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

// Reads the problem and the results of other programs that its options name, as every run begins. The
// search of the trial surfaces and the factor-of-safety methods are not built in yet: the run says so and
// fails, rather than leave empty result files behind as if it had found something.
SlopeRunEnd AnalyseSlope(const SlopeRunRequest& request, const std::atomic<bool>& active, BoardProgress&,
                         vh::slope::SlopeMessageSink& messages) {
    vh::slope::SlopeSolverProblem problem;
    problem.dataFilePath = request.dataPath;
    vh::slope::ResetSolverProblem(problem);
    if (!vh::slope::ReadSlopeDataFile(problem, vh::slope::kReadProblem, messages)) return SlopeRunEnd::Failed;
    if (!active.load()) return SlopeRunEnd::Failed;
    if (problem.poreOption == 7 && !vh::slope::LoadSeepageHeadFile(problem, request.headPath, messages))
        return SlopeRunEnd::Failed;
    if (problem.poreOption == 8 && !vh::slope::LoadStressPorePressureFile(problem, request.pwpPath, messages))
        return SlopeRunEnd::Failed;
    if (!vh::slope::LoadStressFile(problem, request.stressPath, messages)) return SlopeRunEnd::Failed;
    if (!active.load()) return SlopeRunEnd::Failed;
    messages.ShowMessage(kMsgNoFactorMethods);
    return SlopeRunEnd::Failed;
}

int Bravik2Traits::RunBody() {
    vh::solvecore::SolverRunChannel& channel = RunChannel();
    channel.RunStarted();
    BoardProgress progress(vh::solvecore::RunProgress());
    ChannelMessages messages(channel);
    const SlopeRunEnd end = analysis_(request_, channel.active, progress, messages);
    switch (end) {
        case SlopeRunEnd::Completed:
        case SlopeRunEnd::NoCriticalSurface:
            break;
        case SlopeRunEnd::FailedInTrials:
            RemoveFile(request_.proPath);
            break;
        case SlopeRunEnd::Failed:
            for (const std::string* path : {&request_.facPath, &request_.frcPath, &request_.proPath})
                RemoveFile(*path);
            break;
    }
    vh::solvecore::ReleaseRunLock();
    // A search that found no surface with a solution has nothing to show: a batch run fails.
    const int result = end == SlopeRunEnd::Completed ? 1 : 0;
    channel.RunEnded(result);
    return result;
}

}  // namespace bravik2
