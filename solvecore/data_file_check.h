#pragma once
// A path that cannot hold a problem is refused before it is read: missing, a folder or some other thing
// than a regular file (a pipe would hang the reader), or empty. Each solver says which of its messages
// tells the user.
#include <string>

namespace vh::solvecore {

struct DataFileRefusals {
    int missing = 1075;    // "File does not exist."
    int notAFile = 1020;   // "Cannot open Data file."
    int emptyFile = 1053;  // "Missing line in data file. ..."
};

// The message that refuses the path, 0 when it may be read.
int DataFileRefusal(const std::string& path, const DataFileRefusals& refusals = {});

}  // namespace vh::solvecore
