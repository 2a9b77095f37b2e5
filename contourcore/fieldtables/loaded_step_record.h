#pragma once
// What the last step load read and left in the problem's tables, kept beside them so that loading the
// same step again reads nothing while its files, and the tables its values were worked out over, are
// unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file_fingerprint.h"

namespace vh::contourcore {

struct LoadedStepRecord {
    bool valid = false;
    std::string stepPath;                    // the step's result path
    int flags = 0;                           // the files asked for (product bits)
    std::vector<vh::FileFingerprint> files;  // a stamp per file asked for, in the product's order; not
                                             // valid for one that did not exist
    std::vector<std::string> missingFiles;   // as the load listed them
    int filesRead = 0;                       // the problem's stepFilesRead after the load
    float elapsedTime = 0;                   // of the step, when its head file was read
    std::uint64_t tables = 0;                // hash of the tables the values were worked out over
    std::uint64_t values = 0;                // hash of the values the load left
};

}  // namespace vh::contourcore
