#pragma once
// The DEFINE program's reader of the stress data file (.stv): sections in any order, sections it does not
// know passed over, files of earlier versions brought to the current codes.
#include <string>

#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::stress {

// String ids of the reader's messages.
constexpr int kStressProgramCaption = 1031;              // "Strova DEFINE"
constexpr int kStressEarlierFunctionsMessage = 1680;     // a file before version 3 with functions
constexpr int kStressVolumeChangeMessage = 61207;        // analysis type 2, now consolidation
constexpr int kStressUndrainedEffectiveMessage = 61209;  // parameter type 3, now total
constexpr int kStressEarlierNumberingMessage = 61211;    // a file before version 4

// Reads a whole data file into `problem`, which the caller has reset (what the file leaves out keeps the
// new problem's settings). 1, with the older-version messages shown; or 0 with the offending line in `line`
// (the last line read when the file ends early) and the problem as it was. Refused: an empty file, a file
// cut off, a line a section needs that is missing or short, rows numbered out of their order, twice, below
// 1 or beyond their count, a count or number that cannot index its table (materials and functions beyond
// 255), a node or function a record names that the file does not hold, a boundary function of the wrong
// kind for the node direction or side pressure that uses it, a code outside its range, a number that is
// not finite, colours for more materials than the file has.
int ReadStressDataFile(vh::framework::FileReader& file, std::string& line,
                       vh::definecore::ProblemState& problem);

}  // namespace vh::stress
