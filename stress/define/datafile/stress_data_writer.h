#pragma once
// Writing the stress problem as a data file (.stv).
#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileWriter;
}  // namespace vh::framework

namespace vh::stress {

// String ids of the writer's own refusals.
constexpr int kStressFunctionNumberTooLargeMessage = 1867;  // "%d" node, "%d" function
constexpr int kStressNumbersTooLargeMessage = 1868;         // followed by the line

// Writes the seventeen sections of the problem in the fixed order through the line writer. 1 when every
// line was written; 0 at the first failed line (the line writer has reported it), or before writing
// anything after a message when the problem holds what the file's fixed columns or the readers cannot take
// back (a node function above 99, a count beyond the readers' bounds).
int WriteStressDataFile(vh::framework::FileWriter& file, const vh::definecore::ProblemState& problem);

}  // namespace vh::stress
