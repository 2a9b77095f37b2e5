#pragma once
// Loading a step that is already in the tables reads nothing: a step loader records what it read
// (RememberLoadedStep) and, asked for a step again, first checks whether the tables still hold exactly
// that (LoadedStepStillHeld): the same step and files asked for, each file of the same size and
// modification time, and the problem's tables and loaded values unchanged since. A file that changed,
// appeared or vanished, a table read again or a material hidden since, and the step is read again.
#include <cstdint>
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "platform/base/file_fingerprint.h"

namespace vh::contourcore {

// The tables a step's values are worked out over: nodes (number and position), elements, materials,
// flux sections, the view and the unit weight of water.
std::uint64_t HashStepTables(const ResultProblem& problem);
// What a step load leaves: the nodes' primary values, their result words and the flux sections' totals.
std::uint64_t HashStepValues(const ResultProblem& problem);

// Whether the record holds the step of `stepPath` loaded with `flags` from files of these stamps, and the
// tables and values are still as the load left them.
bool LoadedStepStillHeld(const ResultProblem& problem, const std::string& stepPath, int flags,
                         const std::vector<vh::FileFingerprint>& stamps);

// After a load that succeeded: the stamps were taken before the files were read, so a file written while
// it was being read is read again next time.
void RememberLoadedStep(ResultProblem& problem, const std::string& stepPath, int flags,
                        std::vector<vh::FileFingerprint> stamps, std::vector<std::string> missingFiles,
                        float elapsedTime);

// The next load reads its files whatever they are.
void ForgetLoadedStep(ResultProblem& problem);

}  // namespace vh::contourcore
