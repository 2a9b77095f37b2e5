#pragma once
// Saving and opening the seepage data file by path.
#include <string>

namespace vh::seepage {

constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotWriteMessage = 1865;
constexpr int kCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n", followed by the line

// Writes the current problem to `path` through a temporary file beside it that replaces the old file only
// once every line is on disk, so a failed save leaves the previous file as it was. Clears g_modified on
// success. 1, or 0 after a message.
int SaveSeepageDataFile(const std::string& path);

// Reads `path` into the current problem, which the caller has reset. 1, or 0 after "Cannot open file."
// or after "Cannot read file.  Line:" with the offending line; the problem is then what it was before.
int LoadSeepageDataFile(const std::string& path);

}  // namespace vh::seepage
