#pragma once
// Writing the transport problem as a data file (.mrn).
#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileWriter;
}  // namespace vh::framework

namespace vh::transport {

// String ids of the writer's own refusals.
constexpr int kTransportFunctionNumberTooLargeMessage = 1867;  // "%d" node, "%d" function
constexpr int kTransportNumbersTooLargeMessage = 1868;         // followed by the line

// Writes every section of the problem in the fixed order through the line writer. 1 when every line was
// written; 0 at the first failed line (the line writer has reported it), or before writing anything after
// a message when the problem holds what the file's fixed columns or the readers cannot take back (a node
// boundary function above 99, a count beyond the readers' bounds).
int WriteTransportDataFile(vh::framework::FileWriter& file, const vh::definecore::ProblemState& problem);

}  // namespace vh::transport
