#pragma once
// How a solver reads its command line. The seepage and thermal solvers take a data-file path and, when a
// master program started them, the master's session; the slope and transport solvers take the whole tail
// as one path. Either way one pair of surrounding quotes goes and the path is cut to the length of a path.
#include <string>

#include "platform/ipc/session_id.h"

namespace vh::solvecore {

enum class CommandLinePolicy {
    PathAndMaster,  // argument 1 the data file, argument 2 the master's session
    WholeTail,      // every argument, joined by blanks, is the data file
};

struct SolverCommandLine {
    bool hasPath = false;  // a data file was named (an empty one included)
    std::string path;
    vh::SessionId master = 0;
};

SolverCommandLine ParseSolverCommandLine(CommandLinePolicy policy, int argc, char** argv);

}  // namespace vh::solvecore
