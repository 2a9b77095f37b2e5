#pragma once
// The DEFINE program's tolerant reader of the thermal data file (.kld): sections in any order, sections it
// does not know passed over, files of versions 2, 3 and 4 with their fix-ups.
#include <string>

#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::thermal {

// String ids of the reader's messages.
constexpr int kThermalProgramCaption = 1031;            // "Kaldor DEFINE"
constexpr int kThermalEarlierFunctionsMessage = 1680;   // a file before version 3 with functions
constexpr int kThermalEarlierNumberingMessage = 61207;  // a file before version 4

// Reads a whole data file into `problem`, which the caller has reset (what the file leaves out keeps the
// new problem's settings). 1, with the older-version messages shown; or 0 with the offending line in
// `line` (the last line read when the file ends early) and the problem as it was. Refused: a cut-off
// file, a line a section needs that is missing or short, a record number outside its count, a count or
// number that cannot index its table, a non-finite number, an analysis kind other than steady-state or
// transient, colours for more materials than the file has.
int ReadThermalDataFile(vh::framework::FileReader& file, std::string& line,
                        vh::definecore::ProblemState& problem);

}  // namespace vh::thermal
