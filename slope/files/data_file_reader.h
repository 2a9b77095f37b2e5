#pragma once
// Reading a slope data file (.brv) of any version from 2.0 into a slope problem, as the DEFINE program
// opens it: every number that becomes an index, a count or a size is checked, and a file that cannot be
// taken leaves its offending line for the message.
#include <string>

#include "slope/files/slope_problem.h"

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

// Reads the open file into `problem`, which the caller has reset. 1, or 0 with the line that could not
// be used in `line` (memory failures are reported here first). Older layouts are converted; a file of
// version 2 with functions, and one whose ANALYSIS line lacks the direction of movement, tell the user
// what was assumed.
int ReadSlopeDataFile(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line);

// Opens problem.dataFilePath (a regular file only) and reads it. 1; else 0 after "Cannot open file." or
// "Cannot read file.  Line:" with the offending line, the problem then reset to a new one for
// `engineeringUnits` (the path kept empty, as a new problem is untitled).
int LoadSlopeDataFile(SlopeProblem& problem, int engineeringUnits);

// The direction of movement from soil line 1: left to right when its first point is at least as high as
// its last, with the message that says which was assumed. Nothing changes without line 1's ends.
void InferDirectionOfMovement(SlopeProblem& problem);

}  // namespace vh::slope
