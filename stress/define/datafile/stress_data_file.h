#pragma once
// Saving and opening the stress data file, by path.
#include <string>

#include "definecore/problem/problem_state.h"

namespace vh::stress {

constexpr int kStressCannotOpenFileMessage = 1036;
constexpr int kStressCannotWriteMessage = 1865;
constexpr int kStressCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n", followed by the line

// Writes the problem to `path` through a temporary file beside it that replaces the old file only once
// every line is on disk. Clears the modified flag on success. 1, or 0 after a message.
int SaveStressDataFile(const std::string& path, vh::definecore::ProblemState& problem);

// Reads `path` into the problem, which the caller has reset. 1, or 0 after "Cannot open file." or after
// "Cannot read file.  Line:" with the offending line; the problem is then as it was.
int LoadStressDataFile(const std::string& path, vh::definecore::ProblemState& problem);

}  // namespace vh::stress
