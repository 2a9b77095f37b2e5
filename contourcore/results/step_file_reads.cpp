/*
 * Loads one step's result files into the problem's tables and gathers what went wrong into a
 * single StepLoadOutcome. ReadStepFiles clears the node values, reads the nodal file, then runs
 * the readers of the other files, some on threads, each with an outcome of its own. Those outcomes
 * are merged on the calling thread after the join, in the order of `besides`. The other two
 * functions serve a single file: one opens a point file past its header, one fills the flux
 * sections' totals.
 */
#include "contourcore/results/step_file_reads.h"

#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/paths.h"

namespace vh::contourcore {

int ReadStepFiles(ResultProblem& problem, int step, int flags, int nodalFile, NodalFileReader readNodal,
                  std::span<const StepFileKind> besides, StepLoadOutcome& outcome) {
    const std::string& nodalPath = problem.steps[step].resultPath;
    // Every word is cleared, the flow paths' signed values too: a step without the file that carries a
    // quantity shows none rather than that of the step before.
    try {
        FieldOf(problem).nodeValues.assign(problem.nodes.size(), ResultNodeValues{});
    } catch (const std::bad_alloc&) {
        // With no line and endedEarly left false, ShowStepLoadFailure words this as a memory
        // shortage.
        return FailStepLoad(outcome, nodalFile, nodalPath, false, "");
    }
    for (ResultNode& node : problem.nodes) node.primaryValue = 0;
    FieldOf(problem).stepFilesRead = 0;
    if (flags & nodalFile) {
        const std::string found = vh::FindExistingPath(nodalPath);
        if (found.empty()) {
            outcome.missingFiles.push_back(nodalPath);
        } else {
            // A nodal failure ends the load before the other files are even looked up.
            if (!readNodal(problem, step, found, outcome)) return 0;
            FieldOf(problem).stepFilesRead |= nodalFile;
        }
    }
    struct BesideRead {
        std::string path;  // empty: not asked for
        bool missing = false;
        bool named = true;
        int read = 0;
        StepLoadOutcome outcome;
    };
    // Sized once and not resized afterwards, since the threads hold references to its elements
    // until they are joined.
    std::vector<BesideRead> reads(besides.size());
    for (std::size_t i = 0; i < besides.size(); ++i) {
        const StepFileKind& kind = besides[i];
        if (!(flags & kind.file)) continue;
        std::string path;
        reads[i].named = vh::framework::StepFileBeside(nodalPath, kind.letter, path);
        // The kinds after this one keep an empty path and are not read; those before it still are,
        // and a failure among them is reported first.
        if (!reads[i].named) break;
        reads[i].path = vh::FindExistingPath(path);
        if (reads[i].path.empty()) {
            reads[i].missing = true;
            reads[i].path = path;
        }
    }
    // The large files of a step (a million elements' point rows each) are read at once on threads of their
    // own; what they find is taken below in the files' order, as if read one after another.
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < besides.size(); ++i) {
        BesideRead& r = reads[i];
        if (r.path.empty() || r.missing || !besides[i].alongside) continue;
        try {
            // The reader pointer is copied into the lambda; `r` and `problem` are references and
            // must outlive the thread.
            threads.emplace_back(
                [&r, &problem, read = besides[i].read] { r.read = read(problem, r.path, r.outcome); });
        } catch (const std::system_error&) {
            // Without a thread to be had, the file is read here instead, with the same result.
            r.read = besides[i].read(problem, r.path, r.outcome);
        }
    }
    for (std::size_t i = 0; i < besides.size(); ++i) {
        BesideRead& r = reads[i];
        if (!r.path.empty() && !r.missing && !besides[i].alongside)
            r.read = besides[i].read(problem, r.path, r.outcome);
    }
    // Must come before any return below: destroying a joinable std::thread ends the program, and
    // r.read and r.outcome are settled only now.
    for (std::thread& thread : threads) thread.join();

    // If the second and third files both failed, the second is reported, whichever thread finished
    // first.
    for (std::size_t i = 0; i < besides.size(); ++i) {
        const StepFileKind& kind = besides[i];
        const BesideRead& r = reads[i];
        if (!r.named) return FailStepLoad(outcome, kind.file, nodalPath, true, "");
        if (r.path.empty()) continue;
        if (r.missing) {
            outcome.missingFiles.push_back(r.path);
            continue;
        }
        // Taken before the failure test, so a failed reader's missing files are listed too.
        outcome.missingFiles.insert(outcome.missingFiles.end(), r.outcome.missingFiles.begin(),
                                    r.outcome.missingFiles.end());
        if (!r.read) {
            outcome.failedFile = r.outcome.failedFile;
            outcome.cannotOpen = r.outcome.cannotOpen;
            outcome.failedPath = r.outcome.failedPath;
            outcome.failedLine = r.outcome.failedLine;
            outcome.endedEarly = r.outcome.endedEarly;
            return 0;
        }
        FieldOf(problem).stepFilesRead |= kind.file;
    }
    return 1;
}

int OpenStepPointFile(vh::framework::StepResultInput& in, const std::string& path, int file,
                      StepLoadOutcome& outcome) {
    if (!in.Open(path)) return FailStepLoad(outcome, file, path, true, "");
    if (!in.SkipThroughRule()) {
        // Marks a failure whose line may be empty, which would otherwise be shown as a memory
        // shortage.
        outcome.endedEarly = true;
        return FailStepLoad(outcome, file, path, false, in.Line());
    }
    return 1;
}

int ReadFluxTotalsToSections(ResultProblem& problem, const std::string& path, int file,
                             FluxTotalsReader readTotals, StepLoadOutcome& outcome) {
    std::vector<float> totals;
    try {
        // One slot per flux section; the totals reach the sections only after a complete read, so
        // a failure leaves the old ones standing.
        totals.assign(FieldOf(problem).fluxSections.size(), 0.0f);
    } catch (const std::bad_alloc&) {
        return FailStepLoad(outcome, file, path, false, "");
    }
    std::string failed;
    const vh::framework::ResultFileRead read = readTotals(path, totals, failed);
    if (read != vh::framework::ResultFileRead::Read) {
        outcome.endedEarly = read == vh::framework::ResultFileRead::Malformed;
        return FailStepLoad(outcome, file, path, read == vh::framework::ResultFileRead::CannotOpen, failed);
    }
    for (std::size_t k = 0; k < totals.size(); ++k) FieldOf(problem).fluxSections[k].totalFlux = totals[k];
    return 1;
}

}  // namespace vh::contourcore
