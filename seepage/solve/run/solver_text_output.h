#pragma once
// The seepage solver's output files: the solvers' output file with the seepage write message.
#include "solvecore/output_file.h"

namespace vh::seepage {

// Message ids shared by the solver's output files.
constexpr int kMsgCannotWriteToBuffer = 1193;

class SolverTextOutput : public vh::solvecore::OutputFile {
  public:
    // cannotOpenId: the file cannot be created or reopened; cannotCloseId: it cannot be closed.
    SolverTextOutput(vh::linalg::RunChannel& channel, int cannotOpenId, int cannotCloseId)
        : OutputFile(channel, cannotOpenId, cannotCloseId, kMsgCannotWriteToBuffer) {}
};

}  // namespace vh::seepage
