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

// Where the programs read the data file differently. The DEFINE program edits what it reads and tells the
// user what it assumed; the CONTOUR program only shows the problem: it reads longer lines, says nothing of
// conversions, keeps the mesh only where the pore pressures or the method use it, and takes a section's
// keyword only as a whole word.
struct SlopeDataReadRules {
    int lineChars = 94;
    bool tellAssumptions = true;  // converted models, earlier functions, the inferred direction
    bool wholeWordKeywords = false;
    bool meshOnlyWhenUsed = false;
    // MATLCOLOR lists every soil; a tension crack names at most a line's points; an old file's soils
    // keep their function numbers in their own fields and take the palette's colour.
    bool displayRules = false;
};

// The CONTOUR program's rules.
SlopeDataReadRules ContourReadRules();

// Reads the open file into `problem`, which the caller has reset. 1, or 0 with the line that could not
// be used in `line` (memory failures are reported here first). Older layouts are converted; a file of
// version 2 with functions, and one whose ANALYSIS line lacks the direction of movement, tell the user
// what was assumed.
int ReadSlopeDataFile(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line);
// The same by the given rules; `version` receives the file's FILEINFO version (2.0 without one).
int ReadSlopeDataFile(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line,
                      const SlopeDataReadRules& rules, float& version);

// Opens problem.dataFilePath (a regular file only) and reads it. 1; else 0 after "Cannot open file." or
// "Cannot read file.  Line:" with the offending line, the problem then reset to a new one for
// `engineeringUnits` (the path kept empty, as a new problem is untitled).
int LoadSlopeDataFile(SlopeProblem& problem, int engineeringUnits);

// The direction of movement from soil line 1: left to right when its first point is at least as high as
// its last, with the message that says which was assumed. Nothing changes without line 1's ends.
void InferDirectionOfMovement(SlopeProblem& problem);

}  // namespace vh::slope
