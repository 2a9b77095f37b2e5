#include "contourcore/results/step_file_reads.h"

#include <new>

#include "platform/base/paths.h"

namespace vh::contourcore {

int ReadStepFiles(ResultProblem& problem, int step, int flags, int nodalFile, NodalFileReader readNodal,
                  std::span<const StepFileKind> besides, StepLoadOutcome& outcome) {
    const std::string& nodalPath = problem.steps[step].resultPath;
    // Every word is cleared, the flow paths' signed values too: a step without the file that carries a
    // quantity shows none rather than that of the step before.
    try {
        problem.nodeValues.assign(problem.nodes.size(), ResultNodeValues{});
    } catch (const std::bad_alloc&) {
        return FailStepLoad(outcome, nodalFile, nodalPath, false, "");
    }
    for (ResultNode& node : problem.nodes) node.primaryValue = 0;
    problem.stepFilesRead = 0;
    if (flags & nodalFile) {
        const std::string found = vh::FindExistingPath(nodalPath);
        if (found.empty()) {
            outcome.missingFiles.push_back(nodalPath);
        } else {
            if (!readNodal(problem, step, found, outcome)) return 0;
            problem.stepFilesRead |= nodalFile;
        }
    }
    for (const StepFileKind& kind : besides) {
        if (!(flags & kind.file)) continue;
        std::string path;
        if (!vh::framework::StepFileBeside(nodalPath, kind.letter, path))
            return FailStepLoad(outcome, kind.file, nodalPath, true, "");
        const std::string found = vh::FindExistingPath(path);
        if (found.empty()) {
            outcome.missingFiles.push_back(path);
            continue;
        }
        if (!kind.read(problem, found, outcome)) return 0;
        problem.stepFilesRead |= kind.file;
    }
    return 1;
}

int OpenStepPointFile(vh::framework::StepResultInput& in, const std::string& path, int file,
                      StepLoadOutcome& outcome) {
    if (!in.Open(path)) return FailStepLoad(outcome, file, path, true, "");
    if (!in.SkipThroughRule()) return FailStepLoad(outcome, file, path, false, in.Line());
    return 1;
}

int ReadFluxTotalsToSections(ResultProblem& problem, const std::string& path, int file,
                             FluxTotalsReader readTotals, StepLoadOutcome& outcome) {
    std::vector<float> totals;
    try {
        totals.assign(problem.fluxSections.size(), 0.0f);
    } catch (const std::bad_alloc&) {
        return FailStepLoad(outcome, file, path, false, "");
    }
    std::string failed;
    const vh::framework::ResultFileRead read = readTotals(path, totals, failed);
    if (read != vh::framework::ResultFileRead::Read) {
        return FailStepLoad(outcome, file, path, read == vh::framework::ResultFileRead::CannotOpen, failed);
    }
    for (std::size_t k = 0; k < totals.size(); ++k) problem.fluxSections[k].totalFlux = totals[k];
    return 1;
}

}  // namespace vh::contourcore
