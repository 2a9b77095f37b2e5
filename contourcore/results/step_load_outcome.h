#pragma once
// What a CONTOUR program's step load found wrong, for the message its shell shows.
#include <string>
#include <vector>

namespace vh::contourcore {

// The file that failed (a bit of the product's file kinds, 0 none), whether it could not be opened or was
// read up to a line it could not take, that line; and the step's files that do not exist, whose
// quantities are then not shown.
struct StepLoadOutcome {
    int failedFile = 0;
    bool cannotOpen = false;
    std::string failedPath;
    std::string failedLine;
    // The file ended before the line that failed (an empty file): a failure without a line that is not
    // one of memory.
    bool endedEarly = false;
    std::vector<std::string> missingFiles;
};

// Records the failed file, whether it could not be opened and the line it could not take; 0, what a step
// load returns on a failure.
inline int FailStepLoad(StepLoadOutcome& outcome, int file, const std::string& path, bool cannotOpen,
                        const std::string& line) {
    outcome.failedFile = file;
    outcome.failedPath = path;
    outcome.cannotOpen = cannotOpen;
    outcome.failedLine = line;
    return 0;
}

}  // namespace vh::contourcore
