#pragma once
// Pore pressures at the mesh nodes from the seepage program's head file (pore-water option 7): the file
// of a solved problem whose mesh is the slope data file's NODE and ELEMENT sections.
#include <string>

#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// Reads the heads of `headFilePath` into problem.nodePorePressures: (head - node y) x unit weight of
// water, each row at the node its number names. Returns 1, or 0 after one message: no path, file missing
// or not to be opened, a row that does not read or names a node again (named in the message), a file of
// another kind (its column titles named), or a file of another mesh.
int LoadSeepageHeadFile(SlopeSolverProblem& problem, const std::string& headFilePath,
                        SlopeMessageSink& messages);

}  // namespace vh::slope
